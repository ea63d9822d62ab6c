#pragma once
// A group of tab buttons of which the clicked one is active.
#include <vector>

#include "framework/core/widgets/VETabButton.h"

namespace Vesmer::GameUI {

class VETabButtonControl : public Engine::Component {
public:
    std::vector<Engine::Ref<VETabButton>> tabButtons;
    int autoActiveTabIndex = 0;

    void Start() override;
    void OnClick(VETabButton* tabButton);
};

}  // namespace Vesmer::GameUI
