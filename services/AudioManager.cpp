/*
 * Plays music, effects and voices through three sources held by one kept manager, which Instance()
 * builds on demand and Awake() records. Each volume starts at -1, meaning not read yet: the first
 * read takes it from the preferences, and setting the music or effects volume also pushes it to
 * the mixer. Named effects and voices pass through CacheClip() and then Cached(), while music is
 * loaded per request and the track it replaces is unloaded. The volumes are static and outlive the
 * component, so their accessors call HookReset() first to have them cleared when the engine
 * restarts.
 */
#include "services/AudioManager.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kResource = "AudioManager";
const char* const kMixer = "Audio/GameMixer";
const char* const kBgmParameter = "BGM";
const char* const kSfxParameter = "SFX";

void SetVolume(Engine::AudioSource* source, float value) {
    if (source) source->volume = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void AudioManager::HookReset() {
    // A function-local static runs its initializer once, so the hook is added a single time
    // however often this is called.
    static const bool hooked = [] {
        // A restarted engine world starts with no manager and nothing loaded.
        Engine::Runtime::AddResetHook([] {
            instance.reset();
            // Back to -1, so the next run reads the preferences again instead of keeping the
            // volumes of the previous run.
            bgmVolume = sfxVolume = voiceVolume = -1.0f;
            bgmVolumeScale = 1.0f;
            DefaultBgmVolume = DefaultSfxVolume = DefaultVoiceVolume = 1.0f;
            DefaultBgmVolumeScale = DefaultSfxVolumeScale = DefaultVoiceVolumeScale = 1.0f;
        });
        return true;
    }();
    (void)hooked;
}

AudioManager* AudioManager::Instance() {
    HookReset();
    if (AudioManager* kept = instance.get()) return kept;
    if (auto prefab = Engine::Resources::Load<Engine::Prefab>(kResource)) {
        // The returned object is not needed: Awake() of the new manager stores itself in instance,
        // which is read back below.
        Engine::Instantiate(*prefab);
    } else {
        // Without the resource there is nothing to play through: every request is skipped.
        Engine::Debug::LogError("AudioManager: the resource \"AudioManager\" is missing; no sound will play");
        // A bare manager has no mixer and no sources. The volume setters can still dereference
        // Instance(), and the play methods return at their null checks.
        Engine::GameObject::Create(kResource)->AddComponent<AudioManager>();
    }
    return instance.get();
}

void AudioManager::RegisterResource() {
    Engine::Resources::RegisterPrefab(kResource, [](Engine::Transform* parent) {
        auto* root = Engine::GameObject::Create(kResource, parent);
        auto* manager = root->AddComponent<AudioManager>();
        // Loaded before the sources are made, because the lambda below reads m_AudioMixer to route
        // each of them.
        manager->m_AudioMixer = Engine::Resources::Load<Engine::AudioMixer>(kMixer);
        auto source = [&](const char* name, const char* group, bool loop) {
            auto* s = Engine::GameObject::Create(name, root->transform())->AddComponent<Engine::AudioSource>();
            s->loop = loop;
            if (manager->m_AudioMixer) {
                auto groups = manager->m_AudioMixer->FindMatchingGroups(group);
                // The first matching group is taken; with no match or no mixer the source stays
                // unrouted.
                if (!groups.empty()) s->outputAudioMixerGroup = groups.front();
            }
            return s;
        };
        manager->m_BgmSource = source("BgmSource", "BGM", true);
        manager->m_SfxSource = source("SfxSource", "SFX", false);
        manager->m_VoiceSource = source("VoiceSource", "Voice", false);
        return root;
    });
}

void AudioManager::Awake() {
    HookReset();
    // A second manager, for example one placed in a newly loaded scene, removes itself and leaves
    // the kept one in charge.
    if (instance && instance.get() != this) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    Engine::Object::DontDestroyOnLoad(gameObject());
    instance = this;
}

// Volumes are loaded here and not in Awake() because SetBgmVolume() goes back through Instance(),
// which must already find this manager.
void AudioManager::Start() { InitVolume(); }

void AudioManager::OnDestroy() {
    // A duplicate destroyed by Awake() also ends up here, so only the kept manager may clear the
    // reference.
    if (instance.get() == this) instance.reset();
}

void AudioManager::InitVolume() {
    // Reading is enough, since the getter hands the loaded value to its setter and so to the
    // mixer. A volume set earlier is no longer -1 and has been applied already. The voice volume
    // is left out because PlayVoice() reads it when needed.
    if (bgmVolume == -1.0f) BgmVolume();
    if (sfxVolume == -1.0f) SfxVolume();
}

float AudioManager::BgmVolume() {
    HookReset();
    if (bgmVolume == -1.0f) SetBgmVolume(Engine::PlayerPrefs::GetFloat(PREF_BGM_VOLUME, DefaultBgmVolume));
    return bgmVolume;
}

void AudioManager::SetBgmVolume(float value) {
    HookReset();
    // Stored before Instance() is called, so a manager created by that call sees a loaded volume
    // and does not read the preferences over it.
    bgmVolume = value;
    AudioManager* m = Instance();
    // bgmVolumeScale is the scale of the last PlayBgm() call, so moving the volume keeps the
    // balance of the current track: with default scales, 0.5 on a track scaled 0.8 gives 0.4.
    SetVolume(m->m_BgmSource.get(), value * DefaultBgmVolumeScale * bgmVolumeScale);
    if (m->m_AudioMixer) m->m_AudioMixer->SetFloat(kBgmParameter, PercentToMixerVolume(value));
}

float AudioManager::SfxVolume() {
    HookReset();
    if (sfxVolume == -1.0f) SetSfxVolume(Engine::PlayerPrefs::GetFloat(PREF_SFX_VOLUME, DefaultSfxVolume));
    return sfxVolume;
}

// Unlike music, the effects volume goes to the mixer alone; the volume of the source itself is set
// per effect in PlaySfx().
void AudioManager::SetSfxVolume(float value) {
    HookReset();
    sfxVolume = value;
    AudioManager* m = Instance();
    if (m->m_AudioMixer) m->m_AudioMixer->SetFloat(kSfxParameter, PercentToMixerVolume(value));
}

float AudioManager::VoiceVolume() {
    HookReset();
    if (voiceVolume == -1.0f) voiceVolume = Engine::PlayerPrefs::GetFloat(PREF_VOICE_VOLUME, DefaultVoiceVolume);
    return voiceVolume;
}

// Only stored: no mixer parameter is written, and PlayVoice() multiplies the value in when the
// next voice starts.
void AudioManager::SetVoiceVolume(float value) {
    HookReset();
    voiceVolume = value;
}

// The floor of 0.001 keeps the logarithm finite at level 0, which gives about -138.2; level 1
// gives 0.
float AudioManager::PercentToMixerVolume(float level) { return 20.0f * std::log(std::max(level, 0.001f)); }

void AudioManager::Save() {
    // Going through the getters loads any volume not read yet, so the -1 marker is not written in
    // its place.
    Engine::PlayerPrefs::SetFloat(PREF_BGM_VOLUME, BgmVolume());
    Engine::PlayerPrefs::SetFloat(PREF_SFX_VOLUME, SfxVolume());
    Engine::PlayerPrefs::SetFloat(PREF_VOICE_VOLUME, VoiceVolume());
    Engine::PlayerPrefs::Save();
}

// Effects

void AudioManager::PlaySfx(const std::string& audioName, float volumeScale, bool oneShot, bool isLoop) {
    // The clip is cached before the source is checked, so the name is loaded even when nothing can
    // play it.
    CacheClip(m_SfxPath, audioName);
    Engine::AudioSource* source = m_SfxSource.get();
    if (!source) return;
    SetVolume(source, DefaultSfxVolumeScale * volumeScale);
    auto clip = Cached(audioName);
    if (oneShot) {
        source->PlayOneShot(clip, source->volume * volumeScale);
    } else {
        // Playing through the source's own clip replaces the one it held and allows looping, which
        // the one-shot branch does not offer.
        source->loop = isLoop;
        source->clip = clip;
        source->Play();
    }
}

void AudioManager::PlaySfx(const std::vector<std::string>& names, float volumeScale) {
    // An empty list has no index to draw, so it must return before the random pick.
    if (names.empty()) return;
    PlaySfx(names[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(names.size())))], volumeScale, true);
}

void AudioManager::PlaySfx(const std::vector<std::shared_ptr<Engine::AudioClip>>& clips, float volumeScale) {
    if (clips.empty()) return;
    PlaySfx(clips[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(clips.size())))], volumeScale);
}

// Plays a clip the caller already holds, without caching it. The source's own volume is not
// touched and stays as the last named effect left it.
void AudioManager::PlaySfx(const std::shared_ptr<Engine::AudioClip>& audioClip, float volumeScale) {
    if (Engine::AudioSource* source = m_SfxSource.get())
        source->PlayOneShot(audioClip, DefaultSfxVolumeScale * volumeScale);
}

void AudioManager::PlayButtonTapSfx() { PlaySfx(m_ButtonTapSfx); }

void AudioManager::StopSfx() {
    if (Engine::AudioSource* source = m_SfxSource.get()) source->Stop();
}

void AudioManager::pauseSfx(bool value) {
    Engine::AudioSource* source = m_SfxSource.get();
    if (!source) return;
    if (value)
        source->Pause();
    else
        source->UnPause();
}

// Music

void AudioManager::PlayBgm(const std::shared_ptr<Engine::AudioClip>& clip, float volumeScale) {
    Engine::AudioSource* source = m_BgmSource.get();
    if (!source || !clip) return;
    // Remembered so that a later SetBgmVolume() can apply the same scale again.
    bgmVolumeScale = volumeScale;
    SetVolume(source, BgmVolume() * DefaultBgmVolumeScale * bgmVolumeScale);
    if (source->clip) {
        // Tracks are compared by clip name. Asking for the current track does not restart it while
        // it plays, but the new volume above has already taken effect.
        if (source->clip->name() == clip->name()) {
            if (!source->isPlaying()) source->Play();
            return;
        }
        StopBgm(true);
    }
    source->clip = clip;
    source->Play();
}

void AudioManager::PlayBgm(const std::string& audioName, float volumeScale) {
    Engine::AudioSource* source = m_BgmSource.get();
    if (!source) return;
    if (source->clip) {
        if (source->clip->name() == audioName) {
            if (!source->isPlaying()) source->Play();
            return;
        }
        // The old track is stopped and unloaded before the new one is looked up, so a missing name
        // ends in silence. It also leaves the source without a clip, so the overload called below
        // goes straight to assigning and playing.
        StopBgm(true);
    }
    const std::string path = m_BgmPath + "/" + audioName;
    auto clip = Engine::Resources::Load<Engine::AudioClip>(path);
    if (!clip) {
        // Reported once per name; nothing plays.
        if (m_MissingBgm.insert(audioName).second) Engine::Debug::LogError("audioclip not found " + path);
        return;
    }
    PlayBgm(clip, volumeScale);
}

// With clearClip false the clip stays on the source, and a later request for the same name starts
// it again without loading.
void AudioManager::StopBgm(bool clearClip) {
    Engine::AudioSource* source = m_BgmSource.get();
    if (!source) return;
    if (source->isPlaying()) source->Stop();
    if (clearClip && source->clip) {
        // Unloaded while the source still refers to it; after the next line the clip can no longer
        // be reached from here.
        source->clip->UnloadAudioData();
        source->clip = nullptr;
    }
}

void AudioManager::pauseBgm(bool value) {
    m_PauseBgm = value;
    Engine::AudioSource* source = m_BgmSource.get();
    if (!source) return;
    if (value)
        source->Pause();
    else
        source->UnPause();
}

// Voices

float AudioManager::PlayVoice(const std::shared_ptr<Engine::AudioClip>& audioClip, float volumeScale) {
    Engine::AudioSource* source = m_VoiceSource.get();
    if (!source) return 0.0f;
    SetVolume(source, VoiceVolume() * DefaultVoiceVolume * volumeScale);
    source->PlayOneShot(audioClip, source->volume);
    // The length lets a caller wait for the voice to end; a null clip or a missing source gives 0.
    return audioClip ? audioClip->length() : 0.0f;
}

void AudioManager::PlayVoice(const std::string& audioName, float volumeScale, bool playOneShot) {
    CacheClip(m_VoicePath, audioName);
    Engine::AudioSource* source = m_VoiceSource.get();
    if (!source) return;
    SetVolume(source, VoiceVolume() * DefaultVoiceVolume * volumeScale);
    auto clip = Cached(audioName);
    if (playOneShot) {
        source->PlayOneShot(clip, source->volume);
    } else {
        source->clip = clip;
        source->Play();
    }
}

void AudioManager::SetVoicePitch(float pitch) {
    if (Engine::AudioSource* source = m_VoiceSource.get()) source->pitch = pitch;
}

// Cache

std::shared_ptr<Engine::AudioClip> AudioManager::Cached(const std::string& audioName) const {
    auto it = m_AudioDict.find(audioName);
    // Null means either never cached or remembered as missing; callers cannot tell the two apart.
    return it == m_AudioDict.end() ? nullptr : it->second;
}

void AudioManager::CacheClip(const std::string& path, const std::string& audioName) {
    // The key is the bare name without its folder, so effects and voices share one set of names
    // and the first clip stored under a name is the one both get.
    if (m_AudioDict.count(audioName)) return;
    const std::string full = path + "/" + audioName;
    auto clip = Engine::Resources::Load<Engine::AudioClip>(full);
    if (!clip) Engine::Debug::LogError("audioclip not found " + full);
    // A missing clip is remembered as missing, so it is reported once.
    m_AudioDict[audioName] = clip;
}

void AudioManager::CacheClip(const std::shared_ptr<Engine::AudioClip>& clip, const std::string& audioName) {
    // An existing entry wins, even one remembered as missing; clear the name first to replace it.
    if (!m_AudioDict.count(audioName)) m_AudioDict[audioName] = clip;
}

void AudioManager::CacheSfx(const std::string& audioName) { CacheClip(m_SfxPath, audioName); }

void AudioManager::CacheSfx(const std::vector<std::string>& names) {
    for (const auto& n : names) CacheClip(m_SfxPath, n);
}

void AudioManager::ClearCacheClip(const std::string& audioName, bool unloadClip) {
    auto it = m_AudioDict.find(audioName);
    if (it == m_AudioDict.end()) return;
    if (unloadClip && it->second) it->second->UnloadAudioData();
    // Erasing also forgets a remembered miss, so the next request for the name tries to load it
    // again.
    m_AudioDict.erase(it);
}

void AudioManager::ClearCacheClip() {
    for (auto& [name, clip] : m_AudioDict)
        if (clip) clip->UnloadAudioData();
    m_AudioDict.clear();
}

// Looks in the cache only and loads nothing, so a name that has not been played or cached gives 0.
float AudioManager::GetLength(const std::string& audioName) const {
    auto clip = Cached(audioName);
    return clip ? clip->length() : 0.0f;
}
