/*
 * Prepares a page's components and drives its fade through the alpha of its CanvasGroup. Under a
 * TabController the page waits for that controller's calls; otherwise Awake starts its life cycle
 * itself.
 */
#include "framework/screens/tabs/TabSubController.h"

#include "framework/screens/Manager.h"
#include "framework/screens/tabs/TabController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"

namespace Zarn::View {

void TabSubController::Awake() {
    SetAnimationDuration(Manager::SceneAnimationDuration());
    m_ShowEase = &Tweener::easeInQuad;
    // A group already assigned or present on the object is reused; one is added only as a last
    // resort.
    if (!m_CanvasGroup) m_CanvasGroup = GetComponent<Engine::CanvasGroup>();
    if (!m_CanvasGroup) m_CanvasGroup = gameObject()->AddComponent<Engine::CanvasGroup>();
    if (!GetComponent<Engine::Image>()) gameObject()->AddComponent<Engine::Image>()->color = Engine::Color(1, 1, 1, 0);
    if (!GetComponent<Engine::Mask>()) gameObject()->AddComponent<Engine::Mask>();
    // A page used on its own (no tabbed screen above it) shows itself.
    Engine::Transform* root = transform();
    while (root->parent()) root = root->parent();
    // Only the topmost object is searched for a TabController.
    if (!root->gameObject()->GetComponent<TabController>()) {
        OnActive({});
        Engine::Ref<TabSubController> self = this;
        // The Ref is a parameter, not a capture, so it is copied into the coroutine and outlives
        // the temporary lambda. It is tested after the wait because the page may be gone by then.
        StartCoroutine([](Engine::Ref<TabSubController> page) -> Engine::Routine {
            co_await Engine::WaitForSeconds{Manager::SceneAnimationDuration()};
            if (page) page->OnShown();
        }(self));
    }
}

void TabSubController::ApplyProgress(float p) {
    if (Engine::CanvasGroup* g = m_CanvasGroup.get()) g->alpha = easeInQuad(0.0f, 1.0f, p);
}

void TabSubController::Hide() {
    if (Engine::CanvasGroup* g = m_CanvasGroup.get()) g->alpha = 0.0f;
}

}  // namespace Zarn::View
