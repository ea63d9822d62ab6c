/*
 * Keeps the list of playing voices and moves each along by the engine clock, with the output
 * device following behind. Start loads the clip, opens the device on first need, takes a channel
 * and adds a voice; Update then advances voices, releases finished ones and sends changed gains.
 * Update runs at each frame's end and also inside MainVoice, SetPaused and AnySounding, so their
 * answers are current. Voices live in a vector, so a Voice pointer holds only until the next call
 * that starts, ends or updates voices.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Engine {

namespace {
// What a backend without sound output plays through: nothing opens, nothing decodes.
class NoAudioDevice : public AudioDevice {
public:
    bool Open(bool) override { return false; }
    // While this is false, Start gives voices no channel, and they run on the clock alone.
    bool isOpen() const override { return false; }
    std::string driverName() const override { return "none"; }
    void Close() override {}
    std::shared_ptr<void> Decode(const std::vector<uint8_t>&, double&, std::string& error) override {
        error = "no audio device";
        return nullptr;
    }
    void Play(int, const std::shared_ptr<void>&, bool) override {}
    void SetGain(int, float) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void Stop(int) override {}
};
}  // namespace

AudioSystem& AudioSystem::Get() {
    // Never destroyed: sources may still be torn down during static destruction.
    static AudioSystem* system = new AudioSystem();
    return *system;
}

AudioSystem::AudioSystem() {
    // Both hooks keep this, which stays valid because Get never deletes the system.
    Runtime::AddFrameHook(FramePhase::FrameEnd, [this] { Update(); });
    // A new world starts silent (its sources are gone; anything left over is dropped too).
    Runtime::AddResetHook([this] {
        // Release has to come before clear, or the channels would keep playing and stay marked
        // busy.
        for (auto& v : m_Voices) Release(v);
        m_Voices.clear();
    });
}

AudioDevice& AudioSystem::device() {
    EnsureOpen();
    return *m_Device;
}

bool AudioSystem::EnsureOpen() {
    if (!m_OpenTried) {
        // Set before the attempt, so a failed open is logged once and not tried again.
        m_OpenTried = true;
        // One output per process, from the backend running when sound is first needed.
        if (Runtime::initialized() && Runtime::backend()) m_Device = Runtime::backend()->CreateAudioDevice();
        if (!m_Device) m_Device = std::make_unique<NoAudioDevice>();
        const bool headless = !Runtime::initialized() || !Runtime::backend() || Runtime::backend()->headless();
        if (!m_Device->Open(headless)) Debug::LogError("Audio: no output device: " + m_Device->driverName());
    }
    return m_Device->isOpen();
}

double AudioSystem::Now() { return Time::unscaledTimeAsDouble(); }

int AudioSystem::TakeChannel() {
    // Reuses the lowest free number: with 0 and 2 busy it gives 1, and with all busy the list
    // grows by one.
    for (size_t i = 0; i < m_ChannelBusy.size(); ++i)
        if (!m_ChannelBusy[i]) {
            m_ChannelBusy[i] = true;
            return static_cast<int>(i);
        }
    m_ChannelBusy.push_back(true);
    return static_cast<int>(m_ChannelBusy.size() - 1);
}

void AudioSystem::Release(Voice& v) {
    // A voice without a channel has nothing to stop; channel is reset to -1 below, so a second
    // call does nothing.
    if (v.channel < 0) return;
    // The figures are read before Stop, since the SDL device forgets a stream once its channel is
    // stopped.
    if (v.clip && v.clip->streamed()) {
        // What the output took of the stream, for the log's figures.
        const auto figures = m_Device->StreamState(v.channel);
        char pulled[32];
        std::snprintf(pulled, sizeof pulled, "%.2f", figures.pulledSeconds);
        Debug::Log("Audio: " + v.clip->name() + " streamed, " + pulled + " s pulled by the output");
        // Update may have logged this error already.
        if (!figures.error.empty() && !v.streamErrorLogged)
            Debug::LogError("Audio: " + v.clip->name() + " stopped decoding: " + figures.error);
    }
    m_Device->Stop(v.channel);
    m_ChannelBusy[static_cast<size_t>(v.channel)] = false;
    v.channel = -1;
}

// The source's loop flag is read live, so clearing it lets a voice end when the current pass does.
bool AudioSystem::Loops(const Voice& v) const { return !v.oneShot && v.source && v.source->loop; }

float AudioSystem::Gain(const Voice& v) const {
    const AudioSource* s = v.source;
    if (!s || s->mute) return 0.0f;
    // Only the source volume is capped at 1: volume 0.8 with one-shot scale 2 gives 1.6 before the
    // group gain.
    float g = std::clamp(s->volume, 0.0f, 1.0f);
    if (v.oneShot) g *= std::max(v.scale, 0.0f);
    if (s->outputAudioMixerGroup) g *= s->outputAudioMixerGroup->EffectiveGain();
    return g;
}

void AudioSystem::Advance(Voice& v, double now) const {
    if (!v.paused && now > v.updatedAt) {
        // Direction is ignored: 0.5 s at pitch -2 moves the position on by 1 s.
        const double rate = v.source ? std::fabs(static_cast<double>(v.source->pitch)) : 1.0;
        v.position += (now - v.updatedAt) * rate;
    }
    // Moved on even while paused, so the time spent paused is not added after resuming.
    v.updatedAt = now;
    const double len = v.clip ? v.clip->length() : 0.0;
    // Keeps the overshoot, so 5.5 s in a 2 s clip becomes 1.5 s; the len test avoids fmod by zero.
    if (Loops(v) && len > 0 && v.position >= len) v.position = std::fmod(v.position, len);
}

AudioSystem::Voice* AudioSystem::Start(AudioSource* source, const std::shared_ptr<AudioClip>& clip, bool oneShot,
                                       float scale) {
    if (!clip) return nullptr;
    if (!clip->loaded() && !clip->LoadAudioData()) return nullptr;
    Voice v;
    v.id = ++m_NextId;
    v.source = source;
    v.clip = clip;
    v.oneShot = oneShot;
    v.scale = scale;
    v.updatedAt = Now();
    // With no open device the voice is still added, at channel -1, so isPlaying and time work
    // without sound.
    if (EnsureOpen()) {
        v.channel = TakeChannel();
        // Gain goes out before the sound starts, so it does not begin at the level left by the
        // channel's last user.
        v.sentGain = Gain(v);
        m_Device->SetGain(v.channel, v.sentGain);
        if (clip->streamed())
            m_Device->PlayStream(v.channel, clip->m_Data, Loops(v));
        else
            m_Device->Play(v.channel, clip->m_Data, Loops(v));
    }
    m_Voices.push_back(std::move(v));
    return &m_Voices.back();
}

void AudioSystem::Update() {
    const double now = Now();
    for (auto& v : m_Voices) Advance(v, now);
    for (auto it = m_Voices.begin(); it != m_Voices.end();) {
        const double len = it->clip ? it->clip->length() : 0.0;
        if (!Loops(*it) && it->position >= len) {
            Release(*it);
            it = m_Voices.erase(it);
            continue;
        }
        if (it->channel >= 0 && it->clip && it->clip->streamed() && !it->streamErrorLogged) {
            // Decoding runs on the output's thread; a stream that broke off is reported here.
            if (const auto figures = m_Device->StreamState(it->channel); !figures.error.empty()) {
                it->streamErrorLogged = true;
                Debug::LogError("Audio: " + it->clip->name() + " stopped decoding: " + figures.error);
            }
        }
        if (it->channel >= 0) {
            const float g = Gain(*it);
            if (g != it->sentGain) {
                it->sentGain = g;
                m_Device->SetGain(it->channel, g);
            }
        }
        ++it;
    }
}

AudioSystem::Voice* AudioSystem::MainVoice(const AudioSource* source) {
    Update();
    for (auto& v : m_Voices)
        if (v.source == source && !v.oneShot) return &v;
    return nullptr;
}

void AudioSystem::StopMain(const AudioSource* source) {
    for (auto it = m_Voices.begin(); it != m_Voices.end();) {
        if (it->source == source && !it->oneShot) {
            Release(*it);
            it = m_Voices.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioSystem::StopAll(const AudioSource* source) {
    for (auto it = m_Voices.begin(); it != m_Voices.end();) {
        if (it->source == source) {
            Release(*it);
            it = m_Voices.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioSystem::SetPaused(const AudioSource* source, bool paused) {
    // Has to run before the flag changes: it counts the time up to now under the old state.
    // Pausing 0.01 s after the last update still adds that 0.01 s, and resuming skips the whole
    // pause.
    Update();
    for (auto& v : m_Voices) {
        if (v.source != source || v.paused == paused) continue;
        v.paused = paused;
        if (v.channel >= 0) {
            if (paused)
                m_Device->Pause(v.channel);
            else
                m_Device->Resume(v.channel);
        }
    }
}

bool AudioSystem::AnySounding(const AudioSource* source) {
    Update();
    for (const auto& v : m_Voices)
        if (v.source == source && !v.paused) return true;
    return false;
}

std::vector<AudioVoiceInfo> AudioDebug::ActiveVoices() {
    AudioSystem& sys = AudioSystem::Get();
    sys.Update();
    std::vector<AudioVoiceInfo> out;
    for (const auto& v : sys.voices()) {
        AudioVoiceInfo info;
        info.clipName = v.clip ? v.clip->name() : "";
        info.source = v.source;
        info.sourceName = v.source && v.source->gameObject() ? v.source->name() : "";
        info.oneShot = v.oneShot;
        info.loop = sys.Loops(v);
        info.paused = v.paused;
        info.time = static_cast<float>(v.position);
        info.gain = sys.Gain(v);
        info.streamed = v.clip && v.clip->streamed();
        if (info.streamed && v.channel >= 0)
            info.pulled = static_cast<float>(sys.device().StreamState(v.channel).pulledSeconds);
        out.push_back(std::move(info));
    }
    return out;
}

std::vector<AudioVoiceInfo> AudioDebug::Playing(const std::string& clipName) {
    std::vector<AudioVoiceInfo> out;
    // ActiveVoices returns copies, so moving entries out leaves the live voices untouched.
    for (auto& v : ActiveVoices())
        if (v.clipName == clipName && !v.paused) out.push_back(std::move(v));
    return out;
}

// Asking opens the device if nothing has yet.
bool AudioDebug::deviceOpen() { return AudioSystem::Get().EnsureOpen(); }
std::string AudioDebug::driverName() { return AudioSystem::Get().device().driverName(); }

// Twenty decibels are a factor of ten in amplitude: 0 gives 1, -20 gives 0.1, -40 gives 0.01.
float DecibelToLinear(float db) { return std::pow(10.0f, db / 20.0f); }

}  // namespace Engine
