/*
 * Builds the screen host's object tree in code and registers that builder under the name
 * "ManagerObject". The root carries the ManagerObject component, with the two cameras, the canvas
 * holding the shield and the event system beneath it. The builder wires the canvas, cameras and
 * shield into the component last, once they all exist.
 */
#include "framework/screens/ManagerObjectResource.h"

#include "framework/screens/ManagerObject.h"
#include "framework/screens/utils/Screen.h"
#include "platform/ui/GraphicRaycaster.h"

namespace Zarn::View {

namespace {
// Above every stacked screen (they draw at 0, 2, 4, ...), below the loading overlay (196).
constexpr int kHostCanvasOrder = 150;

Engine::GameObject* BuildHost(Engine::Transform* parent) {
    using namespace Engine;
    const int uiLayer = LayerMask::NameToLayer("UI");
    GameObject* root = GameObject::Create("ManagerObject", parent);
    auto* host = root->AddComponent<ManagerObject>();

    GameObject* bgGo = GameObject::Create("BackgroundCamera", root->transform());
    auto* bg = bgGo->AddComponent<Camera>();
    bg->depth = -10.0f;
    bg->clearFlags = CameraClearFlags::SolidColor;
    bg->backgroundColor = Color::black();
    // This mask and the UI camera's are complements, so a layer is drawn by one of the two, never
    // both.
    bg->cullingMask = ~LayerMask::GetMask("UI");

    GameObject* uiGo = GameObject::Create("UICamera", root->transform());
    auto* ui = uiGo->AddComponent<Camera>();
    ui->depth = 10.0f;
    // Only depth is cleared, which keeps the picture of the background camera, drawn earlier at
    // depth -10, beneath the UI.
    ui->clearFlags = CameraClearFlags::Depth;
    ui->cullingMask = LayerMask::GetMask("UI");

    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas", root->transform());
    canvasGo->SetLayer(uiLayer);
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = ui;
    canvas->sortingOrder = kHostCanvasOrder;
    Zarn::Utils::Screen::FitCanvas(canvasGo);
    canvasGo->AddComponent<GraphicRaycaster>();

    GameObject* shieldGo = GameObject::CreateWith<RectTransform>("Shield", canvasGo->transform());
    shieldGo->SetLayer(uiLayer);
    static_cast<RectTransform*>(shieldGo->transform())->StretchToParent();
    auto* shield = shieldGo->AddComponent<Image>();
    shield->color = Color::clear();
    // Starts inactive to match the component's initial SHIELD_OFF state.
    shieldGo->SetActive(false);

    GameObject* eventsGo = GameObject::Create("EventSystem", root->transform());
    eventsGo->AddComponent<EventSystem>();
    eventsGo->AddComponent<StandaloneInputModule>();

    host->m_Canvas = canvas;
    host->m_BgCamera = bg;
    host->m_UiCamera = ui;
    host->m_Shield = shield;
    return root;
}
}  // namespace

void RegisterManagerObjectResource() { Engine::Resources::RegisterPrefab("ManagerObject", &BuildHost); }

}  // namespace Zarn::View
