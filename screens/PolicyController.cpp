/*
 * Accepting writes the preference first, then closes the screen, then triggers the event, so a
 * listener that reads the key already finds the acceptance.
 */
#include "screens/PolicyController.h"

#include "framework/core/GameEvent.h"
#include "services/FirebaseManager.h"

using namespace Engine;

void PolicyController::AcceptPolicy() {
    PlayerPrefs::SetInt(ACCEPT_POLICY, 1);
    PlayerPrefs::Save();
    Zarn::View::Manager::Close();
    GameEvent::Trigger(GameEvent::AcceptPolicy);
    FirebaseManager::LogEvent("Policy_Btn_Accept_Tap");
}

void PolicyController::OpenPolicy() {
    FirebaseManager::LogEvent("Policy_Btn_OpenPolicy_Tap");
    Application::OpenURL(urlPolicy);
}
