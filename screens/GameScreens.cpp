#include "screens/GameScreens.h"

#include <memory>

#include "framework/screens/Controller.h"
#include "framework/screens/Manager.h"
#include "framework/screens/SceneDefaultAnimation.h"
#include "gameplay/lines/FuncHelper.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/gamescreen/GameplayHooks.h"
#include "screens/PopupData.h"
#include "platform/engine.h"
#include "platform/ui/Button.h"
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

Button* MakeButton(Transform* parent, const std::string& name, const std::string& text, Vector2 position) {
    auto* face = Rect(name, parent, position, {480, 140})->gameObject()->AddComponent<Image>();
    face->color = {1.0f, 0.82f, 0.3f, 1.0f};
    auto* button = face->gameObject()->AddComponent<Button>();
    Label(face->transform(), text, {}, {480, 140}, 56);
    return button;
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

class PopupScreen : public Controller {
public:
    Ref<Text> _text;
    std::string SceneName() const override { return "Popup"; }
    void OnActive(const std::any& data) override {
        if (const PopupData* d = std::any_cast<PopupData>(&data)) _data = *d;
        if (Text* t = _text.get()) t->text = _data.text;
    }
    void OnClickOk() {
        auto onOk = _data.onOk;
        Manager::Close();
        if (onOk) onOk();
    }

private:
    PopupData _data;
};

class SettingScreen : public Controller {
public:
    std::string SceneName() const override { return "Setting"; }
    void OnEnable() override {
        if (FuncHelper* finger = FuncHelper::Instance()) finger->_enableFinger = false;
    }
    void OnClickClose() {
        if (FuncHelper* finger = FuncHelper::Instance()) finger->_enableFinger = true;
        Manager::Close();
    }
};

}  // namespace

void GameScreens::Register() {
    SceneManager::RegisterScene("Popup", [] {
        Transform* panel = nullptr;
        auto* popup = MakeScreen<PopupScreen>("Popup", "NOTICE", &panel);
        popup->_text = Label(panel, "", {0, 20}, {800, 260}, 48);
        Ref<PopupScreen> ref = popup;
        MakeButton(panel, "OkButton", "OK", {0, -300})->onClick += [ref] {
            if (ref) ref->OnClickOk();
        };
    });
    SceneManager::RegisterScene("Setting", [] {
        Transform* panel = nullptr;
        auto* setting = MakeScreen<SettingScreen>("Setting", "SETTINGS", &panel);
        Ref<SettingScreen> ref = setting;
        MakeButton(panel, "CloseButton", "Close", {0, -300})->onClick += [ref] {
            if (ref) ref->OnClickClose();
        };
    });
    GameplayHooks::showOkPopup = [](const std::string& text, std::function<void()> onOk) {
        PopupData data;
        data.type = PopupData::PopupType::OK;
        data.text = text;
        data.onOk = std::move(onOk);
        Manager::Add("Popup", data);
    };
}
