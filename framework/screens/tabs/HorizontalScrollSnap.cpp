/*
 * Moves the page strip by tweening its x position, and reports the page index once the strip has
 * arrived.
 */
#include "framework/screens/tabs/HorizontalScrollSnap.h"

namespace Zarn::View {

// CurrentPage() answers the target at once, while the slide still runs. Page 2 at width 1080 ends
// at x = -2160; with no strip the event fires immediately.
void HorizontalScrollSnap::GoToScreen(int index) {
    m_Page = index;
    Engine::RectTransform* content = m_Content.get();
    Engine::Ref<HorizontalScrollSnap> self = this;
    if (!content) {
        onSelectionChangeEnd.Invoke(index);
        return;
    }
    Engine::Tweens::AnchorPosX(content, -m_PageWidth * static_cast<float>(index), m_Duration)
        .SetUpdate(true)
        .OnComplete([self, index] {
            if (self) self->onSelectionChangeEnd.Invoke(index);
        });
}

}  // namespace Zarn::View
