#pragma once
// The output the audio kit plays through: decoded samples on numbered channels. The kit decides
// which channel plays what; the device only carries it out. The backend makes it
// (Backend::CreateAudioDevice); the SDL_mixer one lives in platform/backend/sdl.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// One playing position in a streamed clip: the next samples, decoded when they are asked for,
// in the device's output format.
class AudioStreamReader {
public:
    virtual ~AudioStreamReader() = default;
    // Fills up to `bytes` of `out` (whole frames) and returns how many it filled. At the clip's end a looping
    // reader starts it over; one that does not loop returns fewer, then 0.
    virtual int Read(uint8_t* out, int bytes) = 0;
    // The clip's end has been reached without looping, or decoding failed (`error` says why).
    virtual bool ended() const = 0;
    virtual const std::string& error() const = 0;
};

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

    // Opens OGG Vorbis bytes to be decoded while they play, keeping `bytes`; null with `error`
    // set when the device cannot stream them. Each play of the handle decodes on its own.
    virtual std::shared_ptr<void> OpenStream(const std::shared_ptr<const std::vector<uint8_t>>& bytes, double& seconds,
                                             std::string& error) {
        (void)bytes;
        seconds = 0;
        error = "this output does not stream";
        return nullptr;
    }
    // A reader of a handle from OpenStream (what PlayStream plays), from the clip's start.
    virtual std::unique_ptr<AudioStreamReader> ReadStream(const std::shared_ptr<void>& stream, bool loop) {
        (void)stream;
        (void)loop;
        return nullptr;
    }

    // Plays what Decode made, or (PlayStream) what OpenStream made, on a channel. A channel's gain,
    // pause and stop apply to both kinds.
    virtual void Play(int channel, const std::shared_ptr<void>& samples, bool loop) = 0;
    virtual void PlayStream(int channel, const std::shared_ptr<void>& stream, bool loop) {
        (void)channel;
        (void)stream;
        (void)loop;
    }
    virtual void SetGain(int channel, float gain) = 0;  // 0..1
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void Stop(int channel) = 0;

    // What the output has taken of the stream playing on `channel`: seconds of samples pulled
    // (loops counted again) and why decoding stopped early, if it did.
    struct StreamFigures {
        bool streaming = false;
        double pulledSeconds = 0;
        std::string error;
    };
    virtual StreamFigures StreamState(int channel) const {
        (void)channel;
        return {};
    }
};

}  // namespace Engine
