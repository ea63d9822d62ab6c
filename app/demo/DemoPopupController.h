#pragma once
// The demo's popup: its payload is its depth in the stack; it can open another above itself
// or close.
#include "framework/screens/Controller.h"
#include "platform/ui/Text.h"

namespace App::Demo {

class DemoPopupController : public Zarn::View::Controller {
public:
    Engine::Ref<Engine::Text> m_Title;

    std::string SceneName() const override { return "DemoPopup"; }
    void OnActive(const std::any& data) override;
    void OnShown() override;
    void OnHidden() override;
    void OnReFocus() override;

    int depth() const { return m_Depth; }

private:
    int m_Depth = 1;
};

}  // namespace App::Demo
