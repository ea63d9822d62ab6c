/*
 * Sets up a home screen and a stackable popup for trying out the screen manager.
 * RegisterScreenDemo only registers the scene builders; a builder runs when its scene is loaded.
 * ScreenDemoStarter sets the shield colour and loads the home screen, and from there buttons or
 * the headless script open popups through the manager.
 */
#include "app/demo/ScreenDemo.h"

#include "app/demo/DemoHomeController.h"
#include "app/demo/DemoPopupController.h"
#include "app/demo/DemoWidgets.h"
#include "framework/screens/Manager.h"
#include "framework/screens/ManagerObjectResource.h"
#include "framework/screens/SceneDefaultAnimation.h"
#include "platform/ui/GraphicRaycaster.h"

namespace App {

namespace {

using namespace Engine;
using Zarn::View::Manager;
using Zarn::View::SceneDefaultAnimation;

// The first scene: it is loaded before the screen manager's first use, so it is never stacked;
// it hands over to the home screen.
class ScreenDemoStarter : public Component {
public:
    void Start() override {
        Manager::SetShieldColor(Manager::DefaultShieldColor());
        Manager::Load("DemoHome");
    }
};

Canvas* MakeCanvas(Transform* parent) {
    GameObject* go = GameObject::CreateWith<RectTransform>("Canvas", parent);
    go->SetLayer(LayerMask::NameToLayer("UI"));
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    go->AddComponent<GraphicRaycaster>();
    return canvas;
}

void BuildHome() {
    GameObject* root = GameObject::Create("DemoHome");
    auto* controller = root->AddComponent<Demo::DemoHomeController>();
    Canvas* canvas = MakeCanvas(root->transform());
    // The controller is told which canvas is its own; BuildPopup does the same.
    controller->m_Canvas = canvas;
    // Without a size the panel stretches over the whole canvas.
    Image* background = Demo::MakePanel("Background", canvas->transform(), {0.35f, 0.7f, 0.75f, 1.0f});
    Demo::MakeLabel(background->transform(), "Home", 110, {0, 500}, {900, 200});
    Demo::MakeButton(background->transform(), "Open popup", {0, 0}, [] { Demo::DemoHomeController::OpenPopup(1); });
}

void BuildPopup() {
    GameObject* root = GameObject::Create("DemoPopup");
    auto* controller = root->AddComponent<Demo::DemoPopupController>();
    Canvas* canvas = MakeCanvas(root->transform());
    controller->m_Canvas = canvas;
    Image* panel = Demo::MakePanel("Panel", canvas->transform(), {0.98f, 0.96f, 0.9f, 1.0f}, {0, 0}, {820, 1000});
    controller->m_Title = Demo::MakeLabel(panel->transform(), "Popup", 90, {0, 330}, {760, 160});
    // The depth is read at the click and not while building, because OnActive sets it later: popup
    // 1 opens popup 2, and so on. The plain pointer holds, as the button is a child of the
    // controller's own object.
    Demo::MakeButton(panel->transform(), "Open another", {0, 60}, [controller] {
        Demo::DemoHomeController::OpenPopup(controller->depth() + 1);
    });
    Demo::MakeButton(panel->transform(), "Close", {0, -160}, [] { Manager::Close(); });

    // The slide moves the panel and not the whole canvas. Animation and controller refer to each
    // other, so both links must be set.
    auto* animation = panel->gameObject()->AddComponent<SceneDefaultAnimation>();
    animation->m_AnimationType = SceneDefaultAnimation::AnimationType::SlideFromRight;
    animation->m_Controller = controller;
    controller->Animation = animation;
}

}  // namespace

void RegisterScreenDemo() {
    Zarn::View::RegisterManagerObjectResource();
    SceneManager::RegisterScene("ScreenDemo", [] { GameObject::Create("Starter")->AddComponent<ScreenDemoStarter>(); });
    // These names must match the SceneName of the controllers and the names passed to Manager.
    SceneManager::RegisterScene("DemoHome", &BuildHome);
    SceneManager::RegisterScene("DemoPopup", &BuildPopup);
}

}  // namespace App
