// The controls that reach the audio manager: volume toggle, volume slider, button tap sound.
#include <gtest/gtest.h>

#include "platform/ui.h"
#include "platform/vibration.h"
#include "services/AudioSetting.h"
#include "services/AudioToggle.h"
#include "services/ButtonAudio.h"
#include "services/UserSetting.h"
#include "tests/services/AudioManagerFixture.h"

using Engine::PlayerPrefs;

namespace {

class AudioWidgetsTest : public AudioManagerFixture {
protected:
    // A control object built the way a scene builds it: fields set before its creation hooks.
    template <class Control, class Widget>
    Widget* Make(const std::function<void(Widget*)>& author) {
        Engine::Prefab prefab;
        prefab.name = "Control";
        // The lambda holds author by reference, which works because the local prefab is
        // instantiated before Make() returns. The control is added ahead of the widget, so the
        // widget can find it on the same object.
        prefab.build = [&](Engine::Transform* parent) {
            auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Control", parent);
            go->AddComponent<Control>();
            author(go->AddComponent<Widget>());
            return go;
        };
        return Engine::Instantiate(prefab)->GetComponent<Widget>();
    }
    static float MixerDb(const char* parameter) {
        // The result of GetFloat is not checked here, so 99 is a starting value that matches none
        // of the expected levels.
        float db = 99.0f;
        AudioManager::Instance()->m_AudioMixer->GetFloat(parameter, db);
        return db;
    }
};

// Only the music is switched off, yet the single save that follows stores all three volumes;
// effects and voice are written with their unchanged value of 1.
TEST_F(AudioWidgetsTest, MusicToggleOffMutesAndSavesTheVolumes) {
    auto* widget = Make<Engine::Toggle, AudioToggle>([](AudioToggle* t) { t->isControlBgm = true; });
    Engine::Toggle* toggle = widget->m_Slider.get();
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE(PlayerPrefs::HasKey("BGM_VOLUME"));  // setting the toggle up changes nothing

    const int saves = PlayerPrefs::saveCount();
    toggle->SetIsOn(false);
    EXPECT_EQ(AudioManager::BgmVolume(), 0.0f);
    EXPECT_NEAR(MixerDb("BGM"), -138.16f, 0.005f);
    EXPECT_EQ(PlayerPrefs::saveCount(), saves + 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("BGM_VOLUME", -1), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("SFX_VOLUME", -1), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("VOICE_VOLUME", -1), 1.0f);
}

TEST_F(AudioWidgetsTest, EffectsToggleShowsTheStoredVolumeAndMaySkipSaving) {
    // Stored before the widget exists, because the toggle takes its first state from the loaded
    // volume: 0 shows as off.
    PlayerPrefs::SetFloat("SFX_VOLUME", 0.0f);
    auto* widget = Make<Engine::Toggle, AudioToggle>([](AudioToggle* t) {
        t->isControlSfx = true;
        // With saving off, the toggle still changes the volume and the mixer at once, but the save
        // count stays the same.
        t->saveOnChangeValue = false;
    });
    EXPECT_FALSE(widget->m_Slider->isOn());
    const int saves = PlayerPrefs::saveCount();
    widget->m_Slider->SetIsOn(true);
    EXPECT_EQ(AudioManager::SfxVolume(), 1.0f);
    EXPECT_EQ(MixerDb("SFX"), 0.0f);
    EXPECT_EQ(PlayerPrefs::saveCount(), saves);
}

TEST_F(AudioWidgetsTest, VolumeSliderWritesTheVolumeAndNeverSaves) {
    auto* widget = Make<Engine::Slider, AudioSetting>([](AudioSetting* s) { s->isControlSfx = true; });
    Engine::Slider* slider = widget->m_Slider.get();
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->value(), 1.0f);
    const int saves = PlayerPrefs::saveCount();
    // The slider's value is the volume itself, and 0.5 reaches the mixer as 20 x ln(0.5) = -13.86
    // dB. Nothing is stored, so keeping the choice takes a separate save.
    slider->SetValue(0.5f);
    EXPECT_EQ(AudioManager::SfxVolume(), 0.5f);
    EXPECT_NEAR(MixerDb("SFX"), -13.86f, 0.005f);
    // Gives a delayed save the chance to show up before the count is compared.
    Frames(2);
    EXPECT_EQ(PlayerPrefs::saveCount(), saves);
    EXPECT_FALSE(PlayerPrefs::HasKey("SFX_VOLUME"));
}

TEST_F(AudioWidgetsTest, ButtonTapPlaysTheTapSoundWhileSoundIsOn) {
    auto* widget = Make<Engine::Button, ButtonAudio>([](ButtonAudio*) {});
    Frames(1);  // the button is wired when the widget starts
    auto* button = widget->GetComponent<Engine::Button>();
    button->onClick.Invoke();
    EXPECT_EQ(Engine::AudioDebug::Playing("sfx_button_tap").size(), 1u);
    Vesmer::GameUI::UserSetting::SetSetting("Sound", false);
    // Gives the first tap sound time to end, so that a voice found after the second click would
    // belong to that click.
    Frames(10);
    button->onClick.Invoke();
    EXPECT_TRUE(Engine::AudioDebug::Playing("sfx_button_tap").empty());
}

// PlayVibration() does not consult the setting: a 300 ms vibration is recorded even though the
// switch is off.
TEST_F(AudioWidgetsTest, VibrationIgnoresTheSwitch) {
    Vesmer::GameUI::UserSetting::SetSetting("Vibrate", false);
    Vesmer::GameUI::UserSetting::PlayVibration();
    ASSERT_EQ(Engine::Vibration::records().size(), 1u);
    EXPECT_EQ(Engine::Vibration::records()[0].milliseconds, 300);
}

}  // namespace
