/*
 * Shows the current volume on the slider, then forwards slider changes to AudioManager's static
 * setters. The value is set before that branch's listener is added; without a slider nothing is
 * wired.
 */
#include "services/AudioSetting.h"

#include "services/AudioManager.h"

void AudioSetting::Awake() {
    m_Slider = GetComponent<Engine::Slider>();
    Engine::Slider* slider = m_Slider.get();
    if (!slider) return;
    if (isControlSfx) {
        slider->SetValue(AudioManager::SfxVolume());
        slider->onValueChanged.Add([](float v) { AudioManager::SetSfxVolume(v); });
    }
    if (isControlBgm) {
        slider->SetValue(AudioManager::BgmVolume());
        slider->onValueChanged.Add([](float v) { AudioManager::SetBgmVolume(v); });
    }
}
