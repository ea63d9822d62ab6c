/*
 * Registers a builder that assembles the policy panel, and supplies the two actions its buttons
 * call. Reading the policy leaves the screen open; accepting records the answer, asks for the
 * close and then announces it through GameEvent.
 */
#include "screens/PolicyController.h"

#include "framework/core/GameEvent.h"
#include "framework/screens/ScreenBuilder.h"
#include "platform/ui.h"
#include "services/FirebaseManager.h"

using namespace Engine;

void PolicyController::AcceptPolicy() {
    // The flag is stored and saved before the event goes out, so a listener that reads the key
    // already finds 1.
    PlayerPrefs::SetInt(ACCEPT_POLICY, 1);
    PlayerPrefs::Save();
    Zarn::View::Manager::Close(this);
    GameEvent::Trigger(GameEvent::AcceptPolicy);
    FirebaseManager::LogEvent("Policy_Btn_Accept_Tap");
}

void PolicyController::OpenPolicy() {
    FirebaseManager::LogEvent("Policy_Btn_OpenPolicy_Tap");
    Application::OpenURL(urlPolicy);
}

void PolicyController::Register() {
    SceneManager::RegisterScene(POLICY_SCENE_NAME, [] {
        using namespace Vesmer::GameUI::Rounded;
        Transform* panel = nullptr;
        auto* screen = Zarn::View::MakePanelScreen<PolicyController>("Policy", {900, 1000}, &panel);
        screen->urlPolicy = "https://example.com/privacy-policy";
        Image* ribbon = Panel("TitleRibbon", panel, Sky, {0, 500}, {640, 130}, 65);
        Label("Title", ribbon->transform(), "PRIVACY POLICY", 56, {0, 4}, {620, 120}, Color::white(), true);
        Label("Message", panel,
              "Before you play, please take a moment to read how the game and its advertising partners use "
              "your data. Tap Accept to agree.",
              44, {0, 170}, {780, 420});
        // Both handlers test this reference at tap time, so a tap that arrives after it has gone
        // empty does nothing.
        Ref<PolicyController> self = screen;
        RoundedButton("OpenPolicyButton", panel, "Read policy", {0, -130}, {520, 130}, Sky)->onClick += [self] {
            if (self) self->OpenPolicy();
        };
        RoundedButton("AcceptButton", panel, "Accept", {0, -330}, {520, 150}, Leaf)->onClick += [self] {
            if (self) self->AcceptPolicy();
        };
    });
}
