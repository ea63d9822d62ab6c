/*
 * Builds a panel of three switch rows and ties them to the stored settings. A row first loads its
 * saved value and then passes later changes to its VEToggleSetting; the music row has a further
 * listener that pauses or resumes the background music. Activating and hiding the screen switch
 * finger input off and on as a pair.
 */
#include "screens/SettingController.h"

#include "framework/core/widgets/UiBuilder.h"
#include "framework/screens/ScreenBuilder.h"
#include "gameplay/lines/FuncHelper.h"
#include "platform/ui.h"
#include "services/AudioManager.h"
#include "services/UserSetting.h"
#include "services/VEToggleSetting.h"

using namespace Engine;
using Vesmer::GameUI::UserSetting;
using Vesmer::GameUI::VEToggleSetting;
using Zarn::View::Manager;

namespace {

void SetFinger(bool on) {
    // With no FuncHelper instance the request is dropped.
    if (FuncHelper* finger = FuncHelper::Instance()) finger->SetEnableFinger(on);
}

// One row: an icon disc (the picture "UI/Icon_<icon>"), the switch's name and its on/off pill
// bound to the stored switch.
VEToggleSetting* SwitchRow(Transform* panel, const std::string& setting, const std::string& title,
                           const std::string& icon, Color tint, float y) {
    using namespace Vesmer::GameUI::Rounded;
    Image* row = Panel(setting + "Row", panel, Color::white(), {0, y}, {760, 150}, 40);
    Image* disc = Panel("Icon", row->transform(), tint, {-300, 0}, {110, 110}, 55);
    Vesmer::GameUI::Art::Icon(disc->transform(), icon, {0.5f, 0.5f}, {0, 0}, 84)->gameObject()->SetName("Glyph");
    Label("Name", row->transform(), title, 54, {-60, 0}, {320, 120}, Ink, true)->alignment = TextAnchor::MiddleLeft;
    Toggle* toggle = Switch("Switch", row->transform(), {250, 0});
    auto* stored = row->gameObject()->AddComponent<VEToggleSetting>();
    stored->setting = setting;
    // The saved value is set without notification and before the listener is attached, so building
    // the row does not count as a change by the player.
    toggle->SetIsOnWithoutNotify(UserSetting::GetSetting(setting));
    Ref<VEToggleSetting> ref = stored;
    toggle->onValueChanged += [ref](bool on) {
        if (ref) ref->Toggle(on);
    };
    return stored;
}

}  // namespace

void SettingController::OnActive(const std::any&) { SetFinger(false); }

void SettingController::OnHidden() {
    Controller::OnHidden();
    // Undoes the SetFinger(false) of OnActive; without it finger input would stay off after the
    // screen has gone.
    SetFinger(true);
}

void SettingController::ToggleMusic(bool isOn) {
    // pauseBgm takes the opposite sense: a switch turned on passes false.
    if (AudioManager* audio = AudioManager::Instance()) audio->pauseBgm(!isOn);
}

void SettingController::Register() {
    SceneManager::RegisterScene(SETTING_SCENE_NAME, [] {
        using namespace Vesmer::GameUI::Rounded;
        Transform* panel = nullptr;
        auto* setting = Zarn::View::MakePanelScreen<SettingController>("Setting", {880, 900}, &panel);
        Ref<SettingController> self = setting;
        Image* ribbon = Panel("TitleRibbon", panel, Sky, {0, 450}, {560, 130}, 65);
        Label("Title", ribbon->transform(), "SETTINGS", 60, {0, 4}, {540, 120}, Color::white(), true);
        // Rows are 150 high and 180 apart (230, 50, -130), leaving gaps of 30. A fourth at -310
        // would overlap the close button at -330.
        VEToggleSetting* music = SwitchRow(panel, UserSetting::Music, "Music", "Music", Sun, 230);
        music->onToggleChange += [self](bool on) {
            if (self) self->ToggleMusic(on);
        };
        SwitchRow(panel, UserSetting::Sound, "Sound", "Sound", Berry, 50);
        SwitchRow(panel, UserSetting::Vibrate, "Vibrate", "Vibrate", Sky, -130);
        RoundedButton("CloseButton", panel, "Close", {0, -330}, {440, 140}, Leaf)->onClick += [] { Manager::Close(); };
    });
}
