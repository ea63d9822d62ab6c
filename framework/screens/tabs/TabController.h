#pragma once
// A screen of swipeable pages with a tab bar.
#include <string>
#include <vector>

#include "framework/screens/Controller.h"
#include "framework/screens/tabs/HorizontalScrollSnap.h"
#include "framework/screens/tabs/TabButton.h"
#include "framework/screens/tabs/TabSubController.h"

namespace Zarn::View {

class TabController : public Controller {
public:
    int m_StartingScreen = 0;
    Engine::Ref<Engine::GameObject> m_HorizontalScrollSnap;
    Engine::Ref<TabBar> m_TabBar;
    std::vector<Engine::Ref<TabSubController>> m_SubControllers;
    int m_CurrentTabIndex = 0;

    TabSubController* Current() const;
    void SetCurrent(TabSubController* page);

    std::string SceneName() const override { return ""; }
    void OnShown() override;
    void OnKeyBack() override;
    void Awake() override;
    void Start() override;
    virtual void OnSelectionChangeEndEvent(int index);

    void GoToScreen(int index);
    // Replaces the current page with a copy of the resource "<folder>/<sceneName>".
    void Load(const std::string& sceneName, const std::any& data, const std::string& folder);
};

}  // namespace Zarn::View
