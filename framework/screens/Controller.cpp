/*
 * Carries out show and hide requests for a screen and prepares its canvas and shield. Show and
 * Hide hand over to the screen's animation, or report straight to the Manager when there is none.
 * SetupCanvas has to run before CreateShield, which relies on the canvas found and the order set
 * there.
 */
#include "framework/screens/Controller.h"

#include "framework/screens/ManagerObject.h"
#include "framework/screens/SceneAnimation.h"

namespace Zarn::View {

void Controller::OnKeyBack() { Manager::Close(); }

void Controller::Show() {
    if (SceneAnimation* animation = Animation.get())
        animation->StartShow();
    else {
        // Without an animation no show would ever be reported and the input shield would stay up.
        Engine::Debug::LogError("Screen \"" + SceneName() + "\" has no Animation to show it; it is shown at once");
        Manager::OnShown(this);
    }
}

void Controller::Hide() {
    if (SceneAnimation* animation = Animation.get())
        animation->StartHide();
    else {
        Engine::Debug::LogError("Screen \"" + SceneName() + "\" has no Animation to hide it; it is hidden at once");
        Manager::OnHidden(this);
    }
}

void Controller::SetupCanvas(int sortingOrder) {
    m_SortingOrder = sortingOrder;
    if (!m_Canvas) m_Canvas = GetComponentInChildren<Engine::Canvas>(true);
    Engine::Canvas* canvas = m_Canvas.get();
    if (!canvas || canvas->worldCamera) return;  // a canvas with its own camera keeps its order
    // Doubling leaves a free order between neighbouring screens: places 0, 1 and 2 get orders 0, 2
    // and 4.
    canvas->sortingOrder = 2 * sortingOrder;
    if (ManagerObject* host = Manager::Object()) canvas->worldCamera = host->UICamera();
}

void Controller::CreateShield() {
    Engine::Canvas* canvas = m_Canvas.get();
    // Order 0, which SetupCanvas gives the bottom screen, gets no shield, and a shield that
    // already exists is kept.
    if (m_Shield || !canvas || canvas->sortingOrder < 1) return;
    Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Shield");
    go->SetLayer(Engine::LayerMask::NameToLayer("UI"));
    go->AddComponent<Engine::Image>()->color = Manager::ShieldColor();

    auto* rect = static_cast<Engine::RectTransform*>(go->transform());
    rect->SetParent(canvas->transform(), false);
    rect->SetAsFirstSibling();  // behind the screen's content
    rect->SetLocalScale({1.0f, 1.0f, 1.0f});
    const Engine::Vector3 p = rect->localPosition();
    rect->SetLocalPosition({p.x, p.y, 0.0f});
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 0.5f});
    // With the anchors stretched over the whole canvas, these offsets push the shield 2 units past
    // each edge.
    rect->SetOffsetMin({-2.0f, -2.0f});
    rect->SetOffsetMax({2.0f, 2.0f});
    m_Shield = go;
}

}  // namespace Zarn::View
