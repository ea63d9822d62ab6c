/*
 * Hooks Play() to the button's click through a checked reference, and asks for the audio manager
 * before passing the tap to UserSetting.
 */
#include "services/ButtonAudio.h"

#include "platform/ui.h"
#include "services/AudioManager.h"
#include "services/UserSetting.h"

void ButtonAudio::Start() {
    Engine::Button* button = GetComponent<Engine::Button>();
    if (!button) return;
    Engine::Ref<ButtonAudio> self(this);
    button->onClick.Add([self] {
        if (auto* s = self.get()) s->Play();
    });
}

void ButtonAudio::Play() {
    if (AudioManager::Instance()) Vesmer::GameUI::UserSetting::PlayTapButton();
}
