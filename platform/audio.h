#pragma once
// Sound: clips loaded from the assets (WAV or OGG), sources on scene objects that play them, and
// mixers whose groups attenuate what is routed to them, with group volumes in decibels exposed
// as named parameters.
//
// Sound goes out through SDL_mixer (its dummy driver when headless, so nothing is heard and
// everything still works). Which voices play and how loud is decided here, not by the device:
// a voice's position runs on the engine's real-time clock (unscaled time, times the source's
// pitch), a non-looping voice ends once its clip length has elapsed, and AudioDebug reports the
// live voices with their effective gain. Long OGG clips (the music) are streamed: decoded as the
// output pulls them, to the same samples a whole decode gives.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace Engine {

class AudioDevice;

// A sound loaded from the assets ("Sounds/Sfx/sfx_button_tap" -> assets/Sounds/Sfx/sfx_button_tap.wav
// or .ogg). Resources::Load<AudioClip>(path) and LoadAll<AudioClip>(folder) load clips.
class AudioClip {
public:
    virtual ~AudioClip();

    const std::string& name() const { return m_Name; }
    float length() const { return m_Length; }  // seconds

    // The decoded samples can be released (an unloaded clip decodes its file again on its next play).
    // A streamed clip holds its encoded bytes instead; each voice of it decodes as it plays.
    bool loaded() const { return m_Data != nullptr; }
    bool streamed() const { return m_Streamed; }
    bool LoadAudioData();
    void UnloadAudioData();

    // OGG clips at least this long (the music) are streamed: decoded piece by piece while they
    // play instead of whole when they load. Shorter ones, and WAV clips, are decoded whole.
    static inline float streamFromSeconds = 5.0f;

    // A clip from a WAV or OGG file; null (and an error logged) when it cannot be decoded.
    static std::shared_ptr<AudioClip> LoadFromFile(const std::string& file, const std::string& name);
    // A silent clip of the given length, made in memory.
    static std::shared_ptr<AudioClip> Create(const std::string& name, int lengthSamples, int channels, int frequency);

private:
    friend class AudioSystem;
    std::string m_Name;
    std::string m_File;            // empty for clips made in memory
    std::vector<uint8_t> m_Bytes;  // the encoded form of a clip made in memory
    float m_Length = 0.0f;
    bool m_Streamed = false;
    std::shared_ptr<void> m_Data;  // the device's decoded samples, or its stream of the encoded ones
};

class AudioMixer;

// A bus of a mixer. Its gain is its own volume (decibels) times that of its parents.
class AudioMixerGroup {
public:
    const std::string& name() const { return m_Name; }
    std::shared_ptr<AudioMixer> audioMixer() const { return m_Mixer.lock(); }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return m_Parent; }
    float volume() const { return m_Volume; }  // decibels
    // Linear gain of this group and all its parents.
    float EffectiveGain() const;

private:
    friend class AudioMixer;
    std::string m_Name;
    std::weak_ptr<AudioMixer> m_Mixer;
    std::shared_ptr<AudioMixerGroup> m_Parent;
    float m_Volume = 0.0f;
    float m_AuthoredVolume = 0.0f;
};

// Groups in a tree under the first one (the master) and parameters, each exposing the volume of
// one group by name. Loadable as a resource from a JSON file:
//   {"groups": [{"name": "Master"}, {"name": "BGM", "parent": "Master", "volume": 0}],
//    "exposedParameters": [{"name": "BGM_VOLUME", "group": "BGM"}]}
// Resources::Load<AudioMixer>("Audio/GameMixer") reads assets/Audio/GameMixer.json.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    virtual ~AudioMixer();
    std::string name;

    static std::shared_ptr<AudioMixer> Create(const std::string& name);
    // Null (and `error` filled) when the description is not a valid mixer.
    static std::shared_ptr<AudioMixer> FromJson(const std::string& name, const std::string& text,
                                                std::string* error = nullptr);

    // Adds a group under `parent` (under the master when null; the first group is the master).
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& groupName,
                                              std::shared_ptr<AudioMixerGroup> parent = nullptr, float volumeDb = 0.0f);
    void ExposeParameter(const std::string& parameter, std::shared_ptr<AudioMixerGroup> group);

    // Groups whose path ("Master/BGM") contains `subPath`, in creation order.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(const std::string& subPath) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return m_Groups; }

    // Exposed parameters in decibels: false when no parameter has that name.
    bool SetFloat(const std::string& parameter, float value);
    bool GetFloat(const std::string& parameter, float& value) const;
    // Back to the authored value.
    bool ClearFloat(const std::string& parameter);

private:
    struct Exposed {
        std::string name;
        std::shared_ptr<AudioMixerGroup> group;
    };
    const Exposed* Find(const std::string& parameter) const;
    std::vector<std::shared_ptr<AudioMixerGroup>> m_Groups;
    std::vector<Exposed> m_Exposed;
};

// Plays clips on its object: one main voice (Play) and any number of one-shots over it.
// The settings below apply to live voices at once.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // rate at which the clip's time runs (the device plays at the clip's own pitch)
    bool loop = false;
    bool mute = false;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    ~AudioSource() override;

    // Starts `clip` from the start, replacing the main voice; a paused source resumes instead
    // (when its clip is still the one it was playing).
    void Play();
    // Plays `c` once over whatever plays, at volume x volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1.0f);
    void Pause();  // every voice of the source
    void UnPause();
    void Stop();  // every voice of the source, one-shots included

    // Any voice of the source is sounding (paused voices are not).
    bool isPlaying() const;
    // Position of the main voice in seconds (0 when there is none).
    float time() const;

    void OnDestroy() override;
};

// One live voice, as tests and diagnostics see it.
struct AudioVoiceInfo {
    std::string clipName;
    std::string sourceName;  // name of the source's object
    const AudioSource* source = nullptr;
    bool oneShot = false;
    bool loop = false;
    bool paused = false;
    float time = 0.0f;  // seconds into the clip
    float gain = 0.0f;  // source volume x one-shot scale x mixer groups, 0 when muted
    bool streamed = false;
    float pulled = 0.0f;  // streamed: seconds of samples the output has decoded for this voice
};

class AudioDebug {
public:
    // Voices that have not ended (paused ones included), oldest first.
    static std::vector<AudioVoiceInfo> ActiveVoices();
    // The voices of one clip that are sounding now.
    static std::vector<AudioVoiceInfo> Playing(const std::string& clipName);
    // The output device is open (and which driver SDL chose, e.g. "dummy").
    static bool deviceOpen();
    static std::string driverName();
};

// Decibels to linear gain (10^(dB/20)).
float DecibelToLinear(float db);

}  // namespace Engine
