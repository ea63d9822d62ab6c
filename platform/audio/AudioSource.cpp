/*
 * Forwards playback calls to the shared AudioSystem, with the source's own address as the key to
 * its voices. Play drives one main voice, while PlayOneShot adds voices that overlap it.
 */
#include "platform/audio.h"
#include "platform/audio/AudioSystem.h"

namespace Engine {

// Voices hold a raw pointer to their source, so none may outlive it.
AudioSource::~AudioSource() { AudioSystem::Get().StopAll(this); }

void AudioSource::OnDestroy() { AudioSystem::Get().StopAll(this); }

void AudioSource::Play() {
    AudioSystem& sys = AudioSystem::Get();
    // A paused source resumes where it was, unless its clip has been changed meanwhile.
    if (const auto* main = sys.MainVoice(this); main && main->paused && main->clip == clip) {
        // This resumes the source's paused one-shots as well.
        sys.SetPaused(this, false);
        return;
    }
    // One-shots keep sounding; just the main voice restarts.
    sys.StopMain(this);
    sys.Start(this, clip, false, 1.0f);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    AudioSystem::Get().Start(this, c, true, volumeScale);
}

void AudioSource::Pause() { AudioSystem::Get().SetPaused(this, true); }
void AudioSource::UnPause() { AudioSystem::Get().SetPaused(this, false); }
void AudioSource::Stop() { AudioSystem::Get().StopAll(this); }

bool AudioSource::isPlaying() const { return AudioSystem::Get().AnySounding(this); }

float AudioSource::time() const {
    const auto* main = AudioSystem::Get().MainVoice(this);
    return main ? static_cast<float>(main->position) : 0.0f;
}

}  // namespace Engine
