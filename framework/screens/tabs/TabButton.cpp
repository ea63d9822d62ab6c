/*
 * Lays the tabs out across the bar's width and tells each whether it is the current one.
 * TabBar::Awake collects the tabs in child order, and SetCurrentTab then sizes them from left to
 * right.
 */
#include "framework/screens/tabs/TabButton.h"

namespace Zarn::View {

void TabButton::Resize(float width, float left) {
    Engine::RectTransform* rect = m_RectTransform.get();
    if (!rect) return;
    rect->SetSizeDelta({width, rect->sizeDelta().y});
    // Places the tab by its centre, so left is measured from the middle of the bar.
    rect->SetAnchoredPosition({left + width / 2.0f, 0.0f});
}

void TabBar::Awake() {
    m_RectTranform = dynamic_cast<Engine::RectTransform*>(transform());
    m_Tabs.clear();
    for (Engine::Transform* child : transform()->children())
        if (auto* tab = child->gameObject()->GetComponent<TabButton>()) m_Tabs.emplace_back(tab);
}

void TabBar::SetCurrentTab(int index) {
    Engine::RectTransform* rect = m_RectTranform.get();
    if (!rect || m_Tabs.empty()) return;
    m_CurrentTabIndex = index;
    const float w = rect->rect().width;
    // One extra unit makes room for the double-width tab: four tabs on a bar 1000 wide give a unit
    // of 200, so 400 + 3 * 200 fills it.
    const float unit = w / static_cast<float>(m_Tabs.size() + 1);
    float left = -w / 2.0f;
    for (size_t i = 0; i < m_Tabs.size(); ++i) {
        TabButton* tab = m_Tabs[i].get();
        const bool current = static_cast<int>(i) == index;
        const float width = current ? unit * 2.0f : unit;
        if (tab) {
            tab->Resize(width, left);
            if (current)
                tab->SetActive();
            else
                tab->SetNormal();
        }
        // Advances even when a tab is gone, so the others keep their places.
        left += width;
    }
}

}  // namespace Zarn::View
