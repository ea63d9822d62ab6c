#pragma once
// The pages of a tabbed screen side by side in a strip that slides to one page at a time and
// tells when a page change has settled.
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui/RectTransform.h"

namespace Zarn::View {

class HorizontalScrollSnap : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> m_Content;  // the strip holding the pages
    float m_PageWidth = 1080.0f;
    float m_Duration = 0.25f;
    Engine::Action<int> onSelectionChangeEnd;

    int CurrentPage() const { return m_Page; }
    // Slides to the page (real time) and then raises onSelectionChangeEnd.
    void GoToScreen(int index);

private:
    int m_Page = 0;
};

}  // namespace Zarn::View
