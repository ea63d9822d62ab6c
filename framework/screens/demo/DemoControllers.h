#pragma once
// Demo screens that exercise the screen stack: a top screen that opens two stacked popups or a
// select screen, a game screen that shows the loading overlay, and a template for new screens.
// Each logs its scene name followed by the screen events it receives.
#include <any>
#include <string>

#include "framework/screens/Controller.h"
#include "platform/ui/Text.h"

namespace Zarn::Demo {

// Logs "<name> OnActive", " OnShown", " OnHidden" and, when asked, " OnReFocus".
class DLoggingController : public View::Controller {
public:
    void OnActive(const std::any& data) override { Engine::Debug::Log(LogName() + " OnActive"); }
    void OnShown() override { Engine::Debug::Log(LogName() + " OnShown"); }
    void OnHidden() override { Engine::Debug::Log(LogName() + " OnHidden"); }
    void OnReFocus() override {
        if (m_LogsReFocus) Engine::Debug::Log(LogName() + " OnReFocus");
    }

protected:
    virtual std::string LogName() const { return SceneName(); }
    bool m_LogsReFocus = false;
};

// The first demo scene's component: after 1 s it loads "DTop" with "DLoading" as the overlay.
class DMain : public Engine::Component {
public:
    void Start() override;
};

class DLoadingController : public View::Controller {
public:
    std::string SceneName() const override { return "DLoading"; }
};

class DTopController : public DLoggingController {
public:
    DTopController() { m_LogsReFocus = true; }
    std::string SceneName() const override { return "DTop"; }
    // Two stacked copies of the popup scene.
    void OnButtonTap();
    void OnSelectTap();
};

class DPopupController : public DLoggingController {
public:
    std::string m_Data;
    Engine::Ref<Engine::Text> m_Text;

    DPopupController() { m_LogsReFocus = true; }
    std::string SceneName() const override { return "DPopup"; }
    void OnActive(const std::any& data) override;

protected:
    std::string LogName() const override { return m_Data; }
};

class DSelectController : public DLoggingController {
public:
    std::string SceneName() const override { return "DSelect"; }
    void OnGameButtonTap();
};

class DGameController : public DLoggingController {
public:
    std::string SceneName() const override { return "DGame"; }
    // Shows the loading overlay for 1 s, then goes back to "DTop".
    void OnButtonTap();
};

class TemplateController : public View::Controller {
public:
    std::string SceneName() const override { return "Template"; }
};

// Registers the screen host resource and the scenes "DMain", "DLoading", "DTop", "DPopup",
// "DSelect", "DGame" and "Template".
void RegisterDemoScenes();

}  // namespace Zarn::Demo
