// The audio kit's output on SDL_mixer: one mixer channel per voice, chosen by the kit.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/backend/sdl/SdlDevices.h"

namespace Engine {

namespace {

class SdlAudioDevice final : public AudioDevice {
public:
    ~SdlAudioDevice() override { Close(); }

    bool Open(bool headless) override {
        if (m_Open) return true;
        const char* env = SDL_getenv("SDL_AUDIODRIVER");
        const bool chosen = env && *env;
        if (headless && !chosen) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        m_Open = TryOpen();
        if (!m_Open) {
            // No usable output (no sound card, or a driver named that is not there): keep going
            // on the dummy driver so the game still runs.
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            m_Open = TryOpen();
        }
        if (m_Open) {
            Mix_Init(MIX_INIT_OGG);
            m_Channels = Mix_AllocateChannels(32);
            Mix_QuerySpec(&m_Frequency, &m_Format, &m_OutChannels);
            const char* d = SDL_GetCurrentAudioDriver();
            m_Driver = d ? d : "";
        } else {
            m_Error = SDL_GetError();
        }
        return m_Open;
    }

    bool isOpen() const override { return m_Open; }
    std::string driverName() const override { return m_Open ? m_Driver : "none (" + m_Error + ")"; }

    void Close() override {
        if (!m_Open) return;
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_Open = false;
    }

    std::shared_ptr<void> Decode(const std::vector<uint8_t>& bytes, double& seconds, std::string& error) override {
        seconds = 0;
        if (!m_Open) {
            error = "the audio device is not open";
            return nullptr;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            error = Mix_GetError();
            return nullptr;
        }
        const double frameBytes = static_cast<double>(SDL_AUDIO_BITSIZE(m_Format) / 8) * m_OutChannels;
        seconds = chunk->alen / (frameBytes * m_Frequency);
        return std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    }

    void Play(int channel, const std::shared_ptr<void>& samples, bool loop) override {
        if (!m_Open || !samples) return;
        if (channel >= m_Channels) m_Channels = Mix_AllocateChannels(std::max(channel + 1, m_Channels * 2));
        Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(samples.get()), loop ? -1 : 0);
    }
    void SetGain(int channel, float gain) override {
        if (!m_Open || channel >= m_Channels) return;
        Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    }
    void Pause(int channel) override {
        if (m_Open && channel < m_Channels) Mix_Pause(channel);
    }
    void Resume(int channel) override {
        if (m_Open && channel < m_Channels) Mix_Resume(channel);
    }
    void Stop(int channel) override {
        if (m_Open && channel < m_Channels) Mix_HaltChannel(channel);
    }

private:
    static bool TryOpen() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    }

    bool m_Open = false;
    int m_Channels = 0;
    int m_Frequency = 44100;
    Uint16 m_Format = AUDIO_S16SYS;
    int m_OutChannels = 2;
    std::string m_Driver;
    std::string m_Error;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateSdlAudioDevice() { return std::make_unique<SdlAudioDevice>(); }

}  // namespace Engine
