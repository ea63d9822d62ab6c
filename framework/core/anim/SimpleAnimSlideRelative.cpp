/*
 * Works out the positions from where the element is at the time of the call, then leaves the
 * motion to the base class's Slide.
 */
#include "framework/core/anim/SimpleAnimSlideRelative.h"

namespace Korvalen::SimpleAnimation {

using Engine::Vector2;
using Engine::Vector3;

Vector3 SimpleAnimSlideRelative::GetFinalPosition(Vector3 currentLocalPos, Vector3 additionalPos) const {
    if (moveType == MoveType::Relative) return currentLocalPos + additionalPos;
    return additionalPos;
}

Vector3 SimpleAnimSlideRelative::Offset(Vector2 v) const { return {v.x, v.y, 0.0f}; }

void SimpleAnimSlideRelative::Show(std::function<void()> onEndStart, bool immediately) {
    const Vector3 from = GetFinalPosition(CurrentPosition(), Offset(posStart));
    // In relative mode the end builds on the start, not on the current position: at x 100 with
    // posStart.x -50 and posEnd.x 50, the slide runs from 50 to 100.
    const Vector3 to = GetFinalPosition(from, Offset(posEnd));
    Slide(&from, to, true, std::move(onEndStart), immediately);
}

void SimpleAnimSlideRelative::Hide(std::function<void()> onEndHide, bool immediately) {
    Slide(nullptr, GetFinalPosition(CurrentPosition(), Offset(posStart)), false, std::move(onEndHide), immediately);
}

}  // namespace Korvalen::SimpleAnimation
