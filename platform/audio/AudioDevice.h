#pragma once
// The output the audio kit plays through: decoded samples on numbered channels. The kit decides
// which channel plays what; the device only carries it out. The backend makes it
// (Backend::CreateAudioDevice); the SDL_mixer one lives in platform/backend/sdl.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Opens the output; headless runs use SDL's dummy driver unless SDL_AUDIODRIVER names one.
    virtual bool Open(bool headless) = 0;
    virtual bool isOpen() const = 0;
    virtual std::string driverName() const = 0;
    virtual void Close() = 0;

    // Decodes WAV or OGG bytes into the device's format; null with `error` set when it cannot.
    virtual std::shared_ptr<void> Decode(const std::vector<uint8_t>& bytes, double& seconds, std::string& error) = 0;

    virtual void Play(int channel, const std::shared_ptr<void>& samples, bool loop) = 0;
    virtual void SetGain(int channel, float gain) = 0;  // 0..1
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void Stop(int channel) = 0;
};

}  // namespace Engine
