/*
 * Keeps the popup's depth, taken from the payload when the screen arrives, and names it in the
 * title and in the log line of each life-cycle event.
 */
#include "app/demo/DemoPopupController.h"

namespace App::Demo {

void DemoPopupController::OnActive(const std::any& data) {
    // The pointer form of any_cast gives null for an empty or differently typed payload, so
    // m_Depth then keeps its default of 1.
    if (auto* depth = std::any_cast<int>(&data)) m_Depth = *depth;
    if (Engine::Text* title = m_Title.get()) title->text = "Popup " + std::to_string(m_Depth);
    Engine::Debug::Log("Demo: popup " + std::to_string(m_Depth) + " arrived");
}
void DemoPopupController::OnShown() { Engine::Debug::Log("Demo: popup " + std::to_string(m_Depth) + " shown"); }
void DemoPopupController::OnHidden() { Engine::Debug::Log("Demo: popup " + std::to_string(m_Depth) + " hidden"); }
void DemoPopupController::OnReFocus() {
    Engine::Debug::Log("Demo: popup " + std::to_string(m_Depth) + " is the top screen again");
}

}  // namespace App::Demo
