/*
 * Picks the initial tab by its index in the list, then switches tabs on clicks by comparing button
 * ids.
 */
#include "framework/core/widgets/VETabButtonControl.h"

namespace Vesmer::GameUI {

void VETabButtonControl::Start() {
    Engine::Ref<VETabButtonControl> self = this;
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        VETabButton* b = tabButtons[i].get();
        if (!b) continue;
        b->ToggleActive(static_cast<int>(i) == autoActiveTabIndex);
        b->onClick += [self](VETabButton* clicked) {
            if (self) self->OnClick(clicked);
        };
    }
}

void VETabButtonControl::OnClick(VETabButton* tabButton) {
    if (!tabButton) return;
    // Ids must differ within the group: a button sharing the clicked one's id is not switched off.
    for (auto& b : tabButtons)
        if (b && b->id != tabButton->id) b->ToggleActive(false);
    tabButton->ToggleActive(true);
}

}  // namespace Vesmer::GameUI
