/*
 * Start mirrors the stored switch in the two objects; Toggle updates them and calls the listeners
 * before storing, so a listener reading UserSetting still gets the old value.
 */
#include "services/VEToggleSetting.h"

#include "services/UserSetting.h"

namespace Vesmer::GameUI {

void VEToggleSetting::Start() { Show(UserSetting::GetSetting(setting)); }

void VEToggleSetting::Toggle(bool isOn) {
    Show(isOn);
    onToggleChange.Invoke(isOn);
    UserSetting::SetSetting(setting, isOn);
}

void VEToggleSetting::Show(bool isOn) {
    if (auto* on = toggleOn.get()) on->SetActive(isOn);
    if (auto* off = toggleOff.get()) off->SetActive(!isOn);
}

}  // namespace Vesmer::GameUI
