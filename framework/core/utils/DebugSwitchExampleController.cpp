/*
 * Builds and drives a small scene that demonstrates the debug switch.
 * RegisterDebugSwitchExampleScene registers a builder under the scene name; it makes a camera, a
 * canvas with the controller, a DebugManager, two buttons and two labels with a DebugSwitchActive
 * each. The first button flips the mode, shows a toast and loads the same scene again, while the
 * second throws an exception.
 */
#include "framework/core/utils/DebugSwitchExampleController.h"

#include <stdexcept>

#include "framework/core/utils/DebugManager.h"
#include "framework/core/utils/DebugModeToggle.h"
#include "framework/core/utils/DebugSwitchActive.h"
#include "framework/core/utils/ErrorLogger.h"
#include "framework/core/utils/ToastMessage.h"
#include "framework/core/widgets/UiBuilder.h"
#include "platform/engine/Scene.h"
#include "platform/format.h"
#include "platform/render/Camera.h"

namespace Korvalen::Utils::Example {

void DebugSwitchExampleController::Start() { ErrorLogger::Initialize(); }

void DebugSwitchExampleController::ToggleDebugMode() {
    DebugManager::SetDebugModeActive(!DebugManager::DebugModeActive());
    // The mode is read again after the switch, so the message reports the new value.
    ToastMessage::ShowMessage(Engine::Format("DebugModeActive: {0}", DebugManager::DebugModeActive()), 5.0f);
    // The mode is static state and not part of the scene, so it survives the reload and the
    // rebuilt labels check the new value as they awake.
    Engine::SceneManager::LoadScene(DEBUGSWITCHEXAMPLE_SCENE_NAME);
}

// Nothing catches the exception here, so it travels out through the button's callback.
void DebugSwitchExampleController::TestThrowException() { throw std::runtime_error("Test"); }

void RegisterDebugSwitchExampleScene() {
    // ToggleDebugMode shows a toast, so the toast's resource is registered together with the scene
    // that needs it.
    RegisterToastMessageResource();
    Engine::SceneManager::RegisterScene(DEBUGSWITCHEXAMPLE_SCENE_NAME, [] {
        using namespace Engine;
        using Vesmer::GameUI::UiBuilder;
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        auto* cam = camGo->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = UiBuilder::kPanelColor;
        GameObject* root = UiBuilder::OverlayCanvas("Canvas", nullptr, 0);
        auto* controller = root->AddComponent<DebugSwitchExampleController>();
        // The manager gets an object of its own, apart from the canvas, because it makes itself
        // persistent. After a reload the instance kept from the first load is still registered, so
        // the new one destroys its object in Awake.
        GameObject* manager = GameObject::Create("DebugManager");
        manager->AddComponent<DebugManager>();
        // The callbacks hold this reference and test it, so a click after the controller is gone
        // does nothing.
        Ref<DebugSwitchExampleController> self = controller;
        UiBuilder::Label("Title", root->transform(), "Debug switch", 72, {0.5f, 1}, {0, -200}, {900, 120});
        UiBuilder::TextButton("Toggle", root->transform(), "Toggle debug mode", {0.5f, 0.5f}, {0, 200}, {700, 150},
                              [self] {
                                  if (self) self->ToggleDebugMode();
                              });
        UiBuilder::TextButton("Throw", root->transform(), "Throw an exception", {0.5f, 0.5f}, {0, 0}, {700, 150},
                              [self] {
                                  if (self) self->TestThrowException();
                              });
        Text* debugOnly = UiBuilder::Label("DebugOnly", root->transform(), "Debug mode is on", 56, {0.5f, 0.5f},
                                           {0, -250}, {900, 100});
        debugOnly->color = Color(0.8f, 0.1f, 0.1f, 1);
        auto* sw = debugOnly->gameObject()->AddComponent<DebugSwitchActive>();
        sw->listenToDebugModeChange = true;
        Text* devOnly = UiBuilder::Label("DevOnly", root->transform(), "Development build", 48, {0.5f, 0.5f}, {0, -380},
                                         {900, 100});
        devOnly->gameObject()->AddComponent<DebugSwitchActive>()->mode = DebugSwitchActive::Modes::ShowInDebugBuild;
    });
}

}  // namespace Korvalen::Utils::Example
