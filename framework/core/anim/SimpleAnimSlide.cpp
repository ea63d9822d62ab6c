/*
 * Moves an element by routing both Show and Hide through Slide, which either jumps to the target
 * or tweens to it. The position is read and written through one pair of methods, so the same slide
 * serves an anchored position and a plain local position.
 */
#include "framework/core/anim/SimpleAnimSlide.h"

namespace Korvalen::SimpleAnimation {

using Engine::Vector2;
using Engine::Vector3;

void SimpleAnimSlide::OnCreated() {
    // A rect assigned beforehand is kept. The cast gives null for a plain transform, and that null
    // later selects the local position path.
    if (!rect) rect = dynamic_cast<Engine::RectTransform*>(transform());
}

Vector3 SimpleAnimSlide::CurrentPosition() const {
    if (Engine::RectTransform* r = rect.get()) {
        Vector2 p = r->anchoredPosition();
        return {p.x, p.y, 0.0f};
    }
    return transform()->localPosition();
}

void SimpleAnimSlide::SetPosition(Vector3 p) {
    if (Engine::RectTransform* r = rect.get())
        r->SetAnchoredPosition({p.x, p.y});
    else
        transform()->SetLocalPosition(p);
}

void SimpleAnimSlide::Slide(const Vector3* from, Vector3 to, bool show, std::function<void()> onEnd, bool immediately) {
    if (immediately) {
        SetPosition(to);
        if (onEnd) onEnd();
        return;
    }
    // Hide passes no start, so it leaves from the current position, even halfway through a show.
    if (from) SetPosition(*from);
    // The tween's callbacks test this reference at each step, so a step that comes after the
    // component is gone does nothing.
    Engine::Ref<SimpleAnimSlide> self = this;
    Engine::Tween tween = Engine::Tweens::To<Vector3>([self] { return self ? self->CurrentPosition() : Vector3{}; },
                                                      [self](Vector3 p) {
                                                          if (self) self->SetPosition(p);
                                                      },
                                                      to, EffectiveDuration(), this);
    Configure(tween, show, std::move(onEnd));
}

void SimpleAnimSlide::Show(std::function<void()> onEndStart, bool immediately) {
    const Vector3 from{posStart.x, posStart.y, 0.0f};
    Slide(&from, {posEnd.x, posEnd.y, 0.0f}, true, std::move(onEndStart), immediately);
}

void SimpleAnimSlide::Hide(std::function<void()> onEndHide, bool immediately) {
    Slide(nullptr, {posStart.x, posStart.y, 0.0f}, false, std::move(onEndHide), immediately);
}

}  // namespace Korvalen::SimpleAnimation
