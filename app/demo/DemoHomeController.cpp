/*
 * Logs the home screen's life-cycle events and, in a headless run, plays a timed script that
 * stacks two popups, closes them and reloads the screen. Start launches the script as a coroutine,
 * and OpenPopup serves the script as well as the buttons of the demo.
 */
#include "app/demo/DemoHomeController.h"

#include "framework/screens/Manager.h"

namespace App::Demo {

using Zarn::View::Manager;

void DemoHomeController::OnActive(const std::any& data) { Engine::Debug::Log("Demo: DemoHome arrived"); }
void DemoHomeController::OnShown() { Engine::Debug::Log("Demo: DemoHome shown after its fade-in"); }
void DemoHomeController::OnReFocus() { Engine::Debug::Log("Demo: DemoHome is the top screen again"); }
void DemoHomeController::OnHidden() { Engine::Debug::Log("Demo: DemoHome hidden by a fade-out"); }
void DemoHomeController::OnKeyBack() { Engine::Debug::Log("Demo: back key on the home screen: nothing to close"); }

void DemoHomeController::OpenPopup(int depth) {
    // The payload has to stay an int, because the popup reads it back with any_cast<int>. The
    // callbacks copy depth since they run after this call has returned.
    Manager::Add(
        "DemoPopup", depth, [depth] { Engine::Debug::Log("Demo: onShown of popup " + std::to_string(depth)); },
        [depth] { Engine::Debug::Log("Demo: onHidden of popup " + std::to_string(depth)); });
}

void DemoHomeController::Start() {
    const Engine::Backend* backend = Engine::Runtime::backend();
    if (backend && backend->headless()) StartCoroutine(Script());
}

Engine::Routine DemoHomeController::Script() {
    co_await Engine::WaitForSecondsRealtime(1.0f);
    OpenPopup(1);
    co_await Engine::WaitForSecondsRealtime(1.0f);
    OpenPopup(2);
    co_await Engine::WaitForSecondsRealtime(1.0f);
    Manager::Close();
    co_await Engine::WaitForSecondsRealtime(1.0f);
    Manager::Close();
    co_await Engine::WaitForSecondsRealtime(1.0f);
    Engine::Debug::Log("Demo: reloading the home screen behind a fade");
    Manager::Load("DemoHome");
}

}  // namespace App::Demo
