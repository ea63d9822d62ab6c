#include "screens/GameScreens.h"

#include <memory>

#include "framework/screens/Controller.h"
#include "framework/screens/Manager.h"
#include "framework/screens/SceneDefaultAnimation.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "screens/PopupController.h"
#include "screens/SettingController.h"
#include "platform/engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/User.h"

using namespace Engine;
using Zarn::View::Controller;
using Zarn::View::Manager;
using Zarn::View::SceneDefaultAnimation;

namespace {

RectTransform* Rect(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    go->SetLayer(LayerMask::NameToLayer("UI"));
    auto* rect = static_cast<RectTransform*>(go->transform());
    if (size == Vector2{}) {
        rect->StretchToParent();
    } else {
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
    }
    return rect;
}

Text* Label(Transform* parent, const std::string& text, Vector2 position, Vector2 size, int fontSize = 64) {
    auto* label = Rect("Label", parent, position, size)->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color::black();
    label->raycastTarget = false;
    return label;
}

// A popup-style screen: canvas, panel, title; answers the panel.
template <class C>
C* MakeScreen(const std::string& name, const std::string& title, Transform** panelOut) {
    GameObject* root = GameObject::Create(name);
    auto* controller = root->AddComponent<C>();
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas", root->transform());
    canvasGo->SetLayer(LayerMask::NameToLayer("UI"));
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvasGo->AddComponent<GraphicRaycaster>();
    controller->m_Canvas = canvas;
    auto* panel = Rect("Panel", canvas->transform(), {0, 0}, {860, 900})->gameObject()->AddComponent<Image>();
    panel->color = {0.98f, 0.96f, 0.9f, 1.0f};
    Label(panel->transform(), title, {0, 280}, {800, 300});
    auto* animation = panel->gameObject()->AddComponent<SceneDefaultAnimation>();
    animation->m_AnimationType = SceneDefaultAnimation::AnimationType::Scale;
    animation->m_Controller = controller;
    controller->Animation = animation;
    *panelOut = panel->transform();
    return controller;
}

// A level-complete screen: goes on to the stored level after a short look.
class CompleteScreen : public Controller {
public:
    std::string sceneName;
    std::string SceneName() const override { return sceneName; }
    void Start() override { StartCoroutine(GoOn()); }

private:
    Routine GoOn() {
        co_await WaitForSecondsRealtime(GameScreens::CompleteScreenSeconds);
        GameplayController::LoadGamePlay(User::StageId());
    }
};

void BuildComplete(const std::string& name) {
    Transform* panel = nullptr;
    auto* screen = MakeScreen<CompleteScreen>(name, "LEVEL COMPLETE", &panel);
    screen->sceneName = name;
}

}  // namespace

void GameScreens::Register() {
    PopupController::Register();
    SettingController::Register();
    SceneManager::RegisterScene("Complete2", [] { BuildComplete("Complete2"); });
    SceneManager::RegisterScene("Complete_3", [] { BuildComplete("Complete_3"); });
}
