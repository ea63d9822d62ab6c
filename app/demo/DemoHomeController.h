#pragma once
// The demo's bottom screen: a button that opens a popup. A headless run opens, stacks and
// closes popups by itself, so its log shows the screen kit at work.
#include "framework/screens/Controller.h"

namespace App::Demo {

class DemoHomeController : public Zarn::View::Controller {
public:
    std::string SceneName() const override { return "DemoHome"; }
    void OnActive(const std::any& data) override;
    void OnShown() override;
    void OnReFocus() override;
    void OnHidden() override;
    // The bottom screen stays: the back key only says so.
    void OnKeyBack() override;
    void Start() override;

    static void OpenPopup(int depth);

private:
    Engine::Routine Script();
};

}  // namespace App::Demo
