#pragma once
// The one persistent player of all sound: music on the music source, effects on the effects
// source, voices on the voice source. Clips play by name from three resource folders; effects
// and voices are cached by name. Three linear volumes live in the preferences store; the music
// and effects volumes reach the mixer in decibels.
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"

class AudioManager : public Engine::Component {
public:
    static inline float DefaultBgmVolume = 1.0f;
    static inline float DefaultSfxVolume = 1.0f;
    static inline float DefaultVoiceVolume = 1.0f;
    static inline float DefaultBgmVolumeScale = 1.0f;
    static inline float DefaultSfxVolumeScale = 1.0f;
    static inline float DefaultVoiceVolumeScale = 1.0f;
    static constexpr const char* PREF_SFX_VOLUME = "SFX_VOLUME";
    static constexpr const char* PREF_BGM_VOLUME = "BGM_VOLUME";
    static constexpr const char* PREF_VOICE_VOLUME = "VOICE_VOLUME";

    // Authored on the "AudioManager" resource.
    std::shared_ptr<Engine::AudioMixer> m_AudioMixer;
    std::string m_BgmPath = "Sounds/Bgm";
    std::string m_SfxPath = "Sounds/Sfx";
    std::string m_VoicePath = "Sounds/Voice";
    std::string m_ButtonTapSfx = "sfx_button_tap";
    Engine::Ref<Engine::AudioSource> m_BgmSource;
    Engine::Ref<Engine::AudioSource> m_SfxSource;
    Engine::Ref<Engine::AudioSource> m_VoiceSource;

    // The kept instance, created from the resource "AudioManager" at first use.
    static AudioManager* Instance();
    // Registers the "AudioManager" resource: the manager, its mixer "Audio/GameMixer" and the
    // three sources routed to the mixer's groups (the music source loops).
    static void RegisterResource();

    // Volumes 0..1: reading loads the stored value once; writing applies at once, never saves.
    static float BgmVolume();
    static void SetBgmVolume(float value);
    static float SfxVolume();
    static void SetSfxVolume(float value);
    static float VoiceVolume();
    static void SetVoiceVolume(float value);
    // 20 x ln(max(level, 0.001)) decibels.
    static float PercentToMixerVolume(float level);
    // Writes the three volumes and forces the store to disk.
    static void Save();

    void PlaySfx(const std::string& audioName, float volumeScale = 1.0f, bool oneShot = true, bool isLoop = false);
    void PlaySfx(const std::vector<std::string>& names, float volumeScale = 1.0f);
    void PlaySfx(const std::vector<std::shared_ptr<Engine::AudioClip>>& clips, float volumeScale = 1.0f);
    void PlaySfx(const std::shared_ptr<Engine::AudioClip>& audioClip, float volumeScale = 1.0f);
    void PlayButtonTapSfx();
    void StopSfx();
    void pauseSfx(bool value);

    void PlayBgm(const std::shared_ptr<Engine::AudioClip>& clip, float volumeScale = 1.0f);
    void PlayBgm(const std::string& audioName, float volumeScale = 1.0f);
    void StopBgm(bool clearClip = false);
    void pauseBgm(bool value);

    float PlayVoice(const std::shared_ptr<Engine::AudioClip>& audioClip, float volumeScale = 1.0f);
    void PlayVoice(const std::string& audioName, float volumeScale = 1.0f, bool playOneShot = false);
    void SetVoicePitch(float pitch);
    Engine::AudioSource* voiceSource() const { return m_VoiceSource.get(); }

    void CacheClip(const std::string& path, const std::string& audioName);
    void CacheClip(const std::shared_ptr<Engine::AudioClip>& clip, const std::string& audioName);
    void CacheSfx(const std::string& audioName);
    void CacheSfx(const std::vector<std::string>& names);
    void ClearCacheClip(const std::string& audioName, bool unloadClip);
    void ClearCacheClip();
    float GetLength(const std::string& audioName) const;

    const std::string& sfxPath() const { return m_SfxPath; }
    const std::string& bgmPath() const { return m_BgmPath; }
    const std::string& voicePath() const { return m_VoicePath; }
    void Fadeout() {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void HookReset();
    void InitVolume();
    std::shared_ptr<Engine::AudioClip> Cached(const std::string& audioName) const;

    static inline float bgmVolume = -1.0f;
    static inline float sfxVolume = -1.0f;
    static inline float voiceVolume = -1.0f;
    static inline float bgmVolumeScale = 1.0f;
    static inline Engine::Ref<AudioManager> instance;

    std::unordered_map<std::string, std::shared_ptr<Engine::AudioClip>> m_AudioDict;
    std::set<std::string> m_MissingBgm;  // music names already reported missing
    bool m_PauseBgm = false;
};
