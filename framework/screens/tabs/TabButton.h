#pragma once
// One tab of a tab bar; subclasses restyle SetNormal and SetActive.
#include "platform/engine.h"
#include "platform/ui/RectTransform.h"

namespace Zarn::View {

class TabButton : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> m_RectTransform;

    void Awake() override { m_RectTransform = dynamic_cast<Engine::RectTransform*>(transform()); }
    virtual void Resize(float width, float left);
    virtual void SetNormal() {}
    virtual void SetActive() {}
};

// The tabs of the direct children, the current one twice as wide as the others.
class TabBar : public Engine::Component {
public:
    std::vector<Engine::Ref<TabButton>> m_Tabs;
    Engine::Ref<Engine::RectTransform> m_RectTranform;
    int m_CurrentTabIndex = 0;

    void Awake() override;
    void SetCurrentTab(int index);
};

}  // namespace Zarn::View
