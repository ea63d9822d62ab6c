#pragma once
// The audio kit's shared state: the output device and the live voices. A voice's position runs
// on the engine's real-time clock, so whether it still plays never depends on the device.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/audio/AudioDevice.h"

namespace Engine {

class AudioSystem {
public:
    struct Voice {
        uint64_t id = 0;
        AudioSource* source = nullptr;
        std::shared_ptr<AudioClip> clip;
        bool oneShot = false;
        float scale = 1.0f;  // one-shot volume scale
        bool paused = false;
        double position = 0;   // seconds into the clip at `updatedAt`
        double updatedAt = 0;  // real time of the last advance
        int channel = -1;
        float sentGain = -1;  // last gain handed to the device
        bool streamErrorLogged = false;
    };

    static AudioSystem& Get();

    // Opens the device on first use (dummy driver when headless).
    AudioDevice& device();
    bool EnsureOpen();

    Voice* Start(AudioSource* source, const std::shared_ptr<AudioClip>& clip, bool oneShot, float scale);
    // The source's main voice, or null; voices are brought up to date first.
    Voice* MainVoice(const AudioSource* source);
    void StopAll(const AudioSource* source);
    void StopMain(const AudioSource* source);
    void SetPaused(const AudioSource* source, bool paused);
    bool AnySounding(const AudioSource* source);

    // Advances every voice to now, ends the finished ones and sends gains to the device.
    void Update();
    float Gain(const Voice& v) const;
    bool Loops(const Voice& v) const;
    const std::vector<Voice>& voices() const { return m_Voices; }

    static double Now();

private:
    AudioSystem();
    void Advance(Voice& v, double now) const;
    void Release(Voice& v);
    int TakeChannel();

    std::unique_ptr<AudioDevice> m_Device;
    bool m_OpenTried = false;
    std::vector<Voice> m_Voices;
    std::vector<bool> m_ChannelBusy;
    uint64_t m_NextId = 0;
};

}  // namespace Engine
