/*
 * Defines the hooks a page overrides. TabController sets the tab, calls OnActive with the data,
 * and later OnShown and OnHidden as the page comes and goes.
 */
#pragma once
// One page of a tabbed screen; fades in when it replaces another page.
#include <any>
#include <string>

#include "framework/screens/Tweener.h"
#include "platform/ui/CanvasGroup.h"

namespace Zarn::View {

class TabController;

class TabSubController : public Tweener {
public:
    // Stays null for a page used on its own, so test tab() before use.
    Engine::Ref<TabController> m_Tab;
    Engine::Ref<Engine::CanvasGroup> m_CanvasGroup;
    EasingFunction m_ShowEase = nullptr;

    TabController* tab() const { return m_Tab.get(); }
    void SetTab(TabController* t) { m_Tab = t; }

    virtual std::string SceneName() const { return ""; }
    virtual void OnKeyBack() {}
    virtual void OnActive(const std::any& data) {}
    virtual void OnShown() {}
    virtual void OnHidden() {}

    void Awake() override;
    void ApplyProgress(float p) override;
    // A page put in by TabController::Load gets its OnShown from here, after the fade.
    void OnEndAnimation() override { OnShown(); }
    void Hide();
};

}  // namespace Zarn::View
