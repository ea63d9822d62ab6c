/*
 * Applies one tab's on or off state to its panel, background sprite and stored flag, skipping
 * empty references.
 */
#include "framework/core/widgets/VETabButton.h"

namespace Vesmer::GameUI {

void VETabButton::ToggleActive(bool isOn) {
    if (Engine::GameObject* panel = tabLink.get()) panel->SetActive(isOn);
    if (Engine::Image* image = bg.get()) image->sprite = isOn ? tabOn : tabOff;
    active = isOn;
}

}  // namespace Vesmer::GameUI
