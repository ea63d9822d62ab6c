/*
 * Shows whether a volume is above zero, then turns each flip of the toggle into volume 1 or 0.
 */
#include "services/AudioToggle.h"

#include "services/AudioManager.h"

void AudioToggle::Awake() {
    m_Slider = GetComponent<Engine::Toggle>();
    Engine::Toggle* toggle = m_Slider.get();
    if (!toggle) return;
    // The listeners hold this reference instead of a raw pointer, so a flip after the component is
    // gone does nothing.
    Engine::Ref<AudioToggle> self(this);
    // The state is shown before listening, so setting it up reports no change.
    if (isControlSfx) {
        toggle->SetIsOn(AudioManager::SfxVolume() > 0);
        toggle->onValueChanged.Add([self](bool on) {
            if (auto* s = self.get()) s->SetSfxValue(on);
        });
    }
    if (isControlBgm) {
        toggle->SetIsOn(AudioManager::BgmVolume() > 0);
        toggle->onValueChanged.Add([self](bool on) {
            if (auto* s = self.get()) s->SetBgmValue(on);
        });
    }
}

void AudioToggle::SetSfxValue(bool on) {
    // On means full volume: an earlier 0.3 comes back as 1.0.
    AudioManager::SetSfxVolume(on ? 1.0f : 0.0f);
    if (saveOnChangeValue) AudioManager::Save();
}

void AudioToggle::SetBgmValue(bool on) {
    AudioManager::SetBgmVolume(on ? 1.0f : 0.0f);
    if (saveOnChangeValue) AudioManager::Save();
}
