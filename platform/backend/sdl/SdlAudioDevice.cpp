// The audio kit's output on SDL_mixer: one mixer channel per voice, chosen by the kit. Clips
// decoded whole play as mixer chunks; streamed clips (OGG Vorbis) are decoded piece by piece as
// the mixer pulls them, through its music hook, which mixes every playing stream.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/backend/sdl/SdlDevices.h"
#include "platform/engine/Log.h"

namespace Engine {

namespace {

// While it lives, the ALSA library keeps its own error lines to itself: SDL asks it for a
// sound card, and on a machine without one it writes a line per configuration step it tried to
// stderr. The library is looked up at run time (SDL loads it the same way), so nothing changes
// where it is not installed.
class QuietAlsa {
public:
    QuietAlsa() {
        m_Lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (m_Lib) m_Set = reinterpret_cast<SetHandler>(dlsym(m_Lib, "snd_lib_error_set_handler"));
        if (m_Set) m_Set(&Ignore);
    }
    ~QuietAlsa() {
        if (m_Set) m_Set(nullptr);  // its default handler again
        if (m_Lib) dlclose(m_Lib);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using Handler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
    using SetHandler = int (*)(Handler);
    static void Ignore(const char*, int, const char*, int, const char*, ...) {}
    void* m_Lib = nullptr;
    SetHandler m_Set = nullptr;
};

// The output format the mixer was opened with.
struct OutputSpec {
    int frequency = 44100;
    Uint16 format = AUDIO_S16SYS;
    int channels = 2;
    int frameBytes() const { return static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels; }
};

// A streamed clip: its encoded bytes, shared by every reader of it.
struct OggClip {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
};

// Reads an OGG Vorbis clip from memory in pieces and converts them to the output format, the way
// SDL_mixer decodes a whole clip (vorbisfile's 16-bit samples through an SDL audio stream), so
// the samples are the same as that decode's.
class OggReader final : public AudioStreamReader {
public:
    OggReader(std::shared_ptr<const OggClip> clip, bool loop) : m_Clip(std::move(clip)), m_Loop(loop) {}
    ~OggReader() override {
        if (m_Convert) SDL_FreeAudioStream(m_Convert);
        if (m_FileOpen) ov_clear(&m_File);
    }
    OggReader(const OggReader&) = delete;
    OggReader& operator=(const OggReader&) = delete;

    // False, with error() set, when the bytes are not an OGG Vorbis stream.
    bool Open(const OutputSpec& out) {
        const ov_callbacks callbacks{&ReadBytes, &SeekBytes, nullptr, &TellBytes};
        const int r = ov_open_callbacks(this, &m_File, nullptr, 0, callbacks);
        if (r != 0) return Fail("not an OGG Vorbis stream (" + std::to_string(r) + ")");
        m_FileOpen = true;
        const vorbis_info* info = ov_info(&m_File, -1);
        if (!info || info->channels < 1 || info->rate < 1) return Fail("no usable stream header");
        m_Convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels), static_cast<int>(info->rate),
                                       out.format, static_cast<Uint8>(out.channels), out.frequency);
        if (!m_Convert) return Fail(SDL_GetError());
        m_Rate = info->rate;
        m_FrameBytes = out.frameBytes();
        return true;
    }
    // Length in seconds (0 when the stream does not say).
    double seconds() {
        const ogg_int64_t frames = ov_pcm_total(&m_File, -1);
        return frames > 0 ? static_cast<double>(frames) / static_cast<double>(m_Rate) : 0.0;
    }

    int Read(uint8_t* out, int bytes) override {
        bytes -= bytes % m_FrameBytes;  // whole frames only
        int done = 0;
        while (done < bytes && !m_Ended) {
            const int got = SDL_AudioStreamGet(m_Convert, out + done, bytes - done);
            if (got < 0) {
                Fail(SDL_GetError());
                break;
            }
            if (got > 0) {
                done += got;
                m_PassBytes += got;
                continue;
            }
            if (m_Flushed) {  // this pass is over
                if (!m_Loop || m_PassBytes == 0) {
                    m_Ended = true;
                    break;
                }
                if (const int r = ov_pcm_seek(&m_File, 0); r != 0) {
                    Fail("cannot go back to the start (" + std::to_string(r) + ")");
                    break;
                }
                SDL_AudioStreamClear(m_Convert);
                m_Flushed = false;
                m_PassBytes = 0;
                continue;
            }
            char pcm[4096];
            int section = 0;
            const long n =
                ov_read(&m_File, pcm, static_cast<int>(sizeof pcm), SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
            if (n == OV_HOLE) continue;  // a gap in the data; decoding carries on after it
            if (n < 0) {
                Fail("the stream is damaged (" + std::to_string(n) + ")");
                break;
            }
            if (n == 0) {
                SDL_AudioStreamFlush(m_Convert);
                m_Flushed = true;
                continue;
            }
            if (SDL_AudioStreamPut(m_Convert, pcm, static_cast<int>(n)) != 0) {
                Fail(SDL_GetError());
                break;
            }
        }
        return done;
    }
    bool ended() const override { return m_Ended; }
    const std::string& error() const override { return m_Error; }

private:
    bool Fail(const std::string& why) {
        m_Error = why;
        m_Ended = true;
        return false;
    }
    const std::vector<uint8_t>& bytes() const { return *m_Clip->bytes; }
    static size_t ReadBytes(void* to, size_t size, size_t count, void* self) {
        auto* r = static_cast<OggReader*>(self);
        if (size == 0) return 0;
        const size_t left = r->bytes().size() - r->m_Pos;
        const size_t n = std::min(count, left / size);
        std::memcpy(to, r->bytes().data() + r->m_Pos, n * size);
        r->m_Pos += n * size;
        return n;
    }
    static int SeekBytes(void* self, ogg_int64_t offset, int whence) {
        auto* r = static_cast<OggReader*>(self);
        const auto size = static_cast<ogg_int64_t>(r->bytes().size());
        ogg_int64_t base = 0;
        if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(r->m_Pos);
        if (whence == SEEK_END) base = size;
        const ogg_int64_t to = base + offset;
        if (to < 0 || to > size) return -1;
        r->m_Pos = static_cast<size_t>(to);
        return 0;
    }
    static long TellBytes(void* self) { return static_cast<long>(static_cast<OggReader*>(self)->m_Pos); }

    std::shared_ptr<const OggClip> m_Clip;
    bool m_Loop;
    size_t m_Pos = 0;
    OggVorbis_File m_File{};
    bool m_FileOpen = false;
    long m_Rate = 1;
    int m_FrameBytes = 4;
    SDL_AudioStream* m_Convert = nullptr;
    bool m_Flushed = false;  // the decoder is at the end; the converter holds the rest
    long long m_PassBytes = 0;
    bool m_Ended = false;
    std::string m_Error;
};

class SdlAudioDevice final : public AudioDevice {
public:
    ~SdlAudioDevice() override { Close(); }

    bool Open(bool headless) override {
        if (m_Open) return true;
        const char* env = SDL_getenv("SDL_AUDIODRIVER");
        const bool chosen = env && *env;
        if (headless && !chosen) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        {
            QuietAlsa quiet;
            m_Open = TryOpen();
        }
        if (!m_Open) {
            // No usable output (no sound card, or a driver named that is not there): keep going
            // on the dummy driver so the game still runs, and say so once.
            const std::string why = SDL_GetError();
            Debug::LogWarning("Audio: no sound output (" + (why.empty() ? std::string("no sound card") : why) +
                              "); the game plays without sound");
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            m_Open = TryOpen();
        }
        if (m_Open) {
            Mix_Init(MIX_INIT_OGG);
            m_Channels = Mix_AllocateChannels(32);
            Mix_QuerySpec(&m_Spec.frequency, &m_Spec.format, &m_Spec.channels);
            Mix_HookMusic(&MixStreams, this);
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
        Mix_HookMusic(nullptr, nullptr);
        std::map<int, Stream> streams;
        {
            std::lock_guard lock(m_StreamsMutex);
            streams.swap(m_Streams);
        }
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
        seconds = chunk->alen / (static_cast<double>(m_Spec.frameBytes()) * m_Spec.frequency);
        return std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    }

    std::shared_ptr<void> OpenStream(const std::shared_ptr<const std::vector<uint8_t>>& bytes, double& seconds,
                                     std::string& error) override {
        seconds = 0;
        if (!m_Open || !bytes) {
            error = "the audio device is not open";
            return nullptr;
        }
        auto clip = std::make_shared<OggClip>(OggClip{bytes});
        OggReader probe(clip, false);
        if (!probe.Open(m_Spec)) {
            error = probe.error();
            return nullptr;
        }
        seconds = probe.seconds();
        return clip;
    }

    std::unique_ptr<AudioStreamReader> ReadStream(const std::shared_ptr<void>& stream, bool loop) override {
        return NewReader(stream, loop);
    }

    void Play(int channel, const std::shared_ptr<void>& samples, bool loop) override {
        if (!m_Open || !samples) return;
        if (channel >= m_Channels) {
            m_Channels = Mix_AllocateChannels(std::max(channel + 1, m_Channels * 2));
            // A gain set before the channel existed. (The mixer's own lock is taken without
            // holding ours, as the audio thread takes them the other way round.)
            int volume = MIX_MAX_VOLUME;
            {
                std::lock_guard lock(m_StreamsMutex);
                volume = VolumeOf(channel);
            }
            Mix_Volume(channel, volume);
        }
        Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(samples.get()), loop ? -1 : 0);
    }
    void PlayStream(int channel, const std::shared_ptr<void>& stream, bool loop) override {
        if (!m_Open || channel < 0) return;
        auto reader = NewReader(stream, loop);
        if (!reader) return;
        Stream old;
        std::lock_guard lock(m_StreamsMutex);
        Stream& s = m_Streams[channel];
        old = std::move(s);
        s.reader = std::move(reader);
        s.volume = VolumeOf(channel);
    }
    void SetGain(int channel, float gain) override {
        if (!m_Open || channel < 0) return;
        const int volume = static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        {
            std::lock_guard lock(m_StreamsMutex);
            if (static_cast<size_t>(channel) >= m_Volumes.size())
                m_Volumes.resize(static_cast<size_t>(channel) + 1, MIX_MAX_VOLUME);
            m_Volumes[static_cast<size_t>(channel)] = volume;
            if (auto it = m_Streams.find(channel); it != m_Streams.end()) it->second.volume = volume;
        }
        if (channel < m_Channels) Mix_Volume(channel, volume);
    }
    void Pause(int channel) override { SetPaused(channel, true); }
    void Resume(int channel) override { SetPaused(channel, false); }
    void Stop(int channel) override {
        if (!m_Open || channel < 0) return;
        Stream gone;  // freed outside the lock
        {
            std::lock_guard lock(m_StreamsMutex);
            if (auto it = m_Streams.find(channel); it != m_Streams.end()) {
                gone = std::move(it->second);
                m_Streams.erase(it);
            }
        }
        if (channel < m_Channels) Mix_HaltChannel(channel);
    }

    StreamFigures StreamState(int channel) const override {
        StreamFigures f;
        std::lock_guard lock(m_StreamsMutex);
        auto it = m_Streams.find(channel);
        if (it == m_Streams.end()) return f;
        f.streaming = true;
        f.pulledSeconds = static_cast<double>(it->second.pulledBytes) / (m_Spec.frameBytes() * m_Spec.frequency);
        f.error = it->second.reader->error();
        return f;
    }

private:
    struct Stream {
        std::unique_ptr<AudioStreamReader> reader;
        int volume = MIX_MAX_VOLUME;
        bool paused = false;
        long long pulledBytes = 0;
    };

    static bool TryOpen() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    }

    std::unique_ptr<OggReader> NewReader(const std::shared_ptr<void>& stream, bool loop) const {
        if (!m_Open || !stream) return nullptr;
        auto reader = std::make_unique<OggReader>(std::static_pointer_cast<const OggClip>(stream), loop);
        reader->Open(m_Spec);  // a failed one reads nothing and says why
        return reader;
    }

    // Called with m_StreamsMutex held.
    int VolumeOf(int channel) const {
        const auto c = static_cast<size_t>(channel);
        return c < m_Volumes.size() ? m_Volumes[c] : MIX_MAX_VOLUME;
    }

    void SetPaused(int channel, bool paused) {
        if (!m_Open || channel < 0) return;
        {
            std::lock_guard lock(m_StreamsMutex);
            if (auto it = m_Streams.find(channel); it != m_Streams.end()) it->second.paused = paused;
        }
        if (channel < m_Channels) {
            if (paused)
                Mix_Pause(channel);
            else
                Mix_Resume(channel);
        }
    }

    // The mixer's music hook, on the audio thread: the buffer holds silence on entry; every
    // stream that is not paused is decoded into it at its channel's volume.
    static void SDLCALL MixStreams(void* self, Uint8* out, int len) {
        auto* d = static_cast<SdlAudioDevice*>(self);
        std::lock_guard lock(d->m_StreamsMutex);
        if (static_cast<int>(d->m_MixBuffer.size()) < len) d->m_MixBuffer.resize(static_cast<size_t>(len));
        for (auto& [channel, s] : d->m_Streams) {
            if (s.paused || s.reader->ended()) continue;
            const int n = s.reader->Read(d->m_MixBuffer.data(), len);
            s.pulledBytes += n;
            if (n > 0)
                SDL_MixAudioFormat(out, d->m_MixBuffer.data(), d->m_Spec.format, static_cast<Uint32>(n), s.volume);
        }
    }

    bool m_Open = false;
    int m_Channels = 0;
    OutputSpec m_Spec;
    std::string m_Driver;
    std::string m_Error;
    mutable std::mutex m_StreamsMutex;  // guards the streams and volumes against the audio thread
    std::map<int, Stream> m_Streams;    // by channel
    std::vector<int> m_Volumes;         // by channel, as last set
    std::vector<uint8_t> m_MixBuffer;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateSdlAudioDevice() { return std::make_unique<SdlAudioDevice>(); }

}  // namespace Engine
