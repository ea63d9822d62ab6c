/*
 * Keeps the list of pages, the sliding strip and the tab bar in step. GoToScreen starts the slide
 * and moves the bar at once, but m_CurrentTabIndex changes only when the strip reports its arrival
 * to OnSelectionChangeEndEvent. That event also tells the pages that they are shown or hidden.
 * Load swaps the current page for another in the same slot of the list.
 */
#include "framework/screens/tabs/TabController.h"

#include <algorithm>

#include "platform/format.h"

namespace Zarn::View {

using namespace Engine;

TabSubController* TabController::Current() const {
    // An index outside the list, as with no pages at all, gives null, which the callers test for.
    if (m_CurrentTabIndex < 0 || m_CurrentTabIndex >= static_cast<int>(m_SubControllers.size())) return nullptr;
    return m_SubControllers[static_cast<size_t>(m_CurrentTabIndex)].get();
}

void TabController::SetCurrent(TabSubController* page) {
    if (m_CurrentTabIndex >= 0 && m_CurrentTabIndex < static_cast<int>(m_SubControllers.size()))
        m_SubControllers[static_cast<size_t>(m_CurrentTabIndex)] = page;
}

void TabController::Awake() {
    std::vector<TabSubController*> pages;
    for (GameObject* go : GameObject::AllObjects())
        for (TabSubController* p : go->GetComponents<TabSubController>()) pages.push_back(p);
    // AllObjects need not follow the order on screen, so the sibling index decides which page is
    // number 0. Pages with equal indices keep the order in which they were found.
    std::stable_sort(pages.begin(), pages.end(), [](TabSubController* a, TabSubController* b) {
        return a->transform()->GetSiblingIndex() < b->transform()->GetSiblingIndex();
    });
    m_SubControllers.clear();
    for (TabSubController* p : pages) {
        // The tab is set first so that a page can already use tab() in OnActive.
        p->SetTab(this);
        p->OnActive({});
        m_SubControllers.emplace_back(p);
    }
    m_CurrentTabIndex = m_StartingScreen;
    if (GameObject* snapGo = m_HorizontalScrollSnap.get())
        if (auto* snap = snapGo->GetComponent<HorizontalScrollSnap>()) {
            Ref<TabController> self = this;
            // The handler may outlive this controller, so it holds a Ref and checks it.
            snap->onSelectionChangeEnd += [self](int index) {
                if (self) self->OnSelectionChangeEndEvent(index);
            };
        }
}

void TabController::Start() {
    if (TabBar* bar = m_TabBar.get()) bar->SetCurrentTab(m_StartingScreen);
}

void TabController::OnShown() {
    if (TabSubController* page = Current()) page->OnShown();
}

void TabController::OnKeyBack() {
    if (TabSubController* page = Current()) page->OnKeyBack();
}

void TabController::GoToScreen(int index) {
    if (GameObject* snapGo = m_HorizontalScrollSnap.get())
        if (auto* snap = snapGo->GetComponent<HorizontalScrollSnap>()) snap->GoToScreen(index);
    if (TabBar* bar = m_TabBar.get()) bar->SetCurrentTab(index);
}

void TabController::OnSelectionChangeEndEvent(int index) {
    // Arriving at the page already shown raises no OnShown or OnHidden.
    if (index == m_CurrentTabIndex) return;
    // Fetched before m_CurrentTabIndex changes, since Current() depends on it. The new page hears
    // OnShown before the old one hears OnHidden.
    TabSubController* old = Current();
    if (index >= 0 && index < static_cast<int>(m_SubControllers.size()))
        if (TabSubController* page = m_SubControllers[static_cast<size_t>(index)].get()) page->OnShown();
    if (old) old->OnHidden();
    m_CurrentTabIndex = index;
    if (TabBar* bar = m_TabBar.get()) bar->SetCurrentTab(index);
}

void TabController::Load(const std::string& sceneName, const std::any& data, const std::string& folder) {
    TabSubController* old = Current();
    if (!old) return;
    auto prefab = Resources::Load<Prefab>(Format("{0}/{1}", folder, sceneName));
    if (!prefab) {
        Debug::LogError(Format("TabController: no page resource {0}/{1}", folder, sceneName));
        return;
    }
    // The failure returns come before the old page is touched, so a failed load leaves it in
    // place. Its parent, sibling index and rectangle are read while it still exists.
    Transform* parent = old->transform()->parent();
    const int sibling = old->transform()->GetSiblingIndex();
    auto* page = Instantiate<TabSubController>(*prefab, parent);
    if (!page) {
        Debug::LogError(Format("TabController: {0}/{1} has no page controller", folder, sceneName));
        return;
    }
    page->transform()->SetSiblingIndex(sibling);
    auto* from = dynamic_cast<RectTransform*>(old->transform());
    auto* to = dynamic_cast<RectTransform*>(page->transform());
    if (from && to) {
        to->SetAnchors(from->anchorMin(), from->anchorMax());
        to->SetPivot(from->pivot());
        to->SetAnchoredPosition(from->anchoredPosition());
        to->SetSizeDelta(from->sizeDelta());
    }
    old->OnHidden();
    Object::Destroy(old->gameObject());
    SetCurrent(page);
    page->SetTab(this);
    page->OnActive(data);
    // Made transparent before Play so that the page does not flash at full opacity. OnShown is not
    // called here; it follows from OnEndAnimation when the fade is over.
    if (CanvasGroup* g = page->m_CanvasGroup.get()) g->alpha = 0.0f;
    page->Play();
}

}  // namespace Zarn::View
