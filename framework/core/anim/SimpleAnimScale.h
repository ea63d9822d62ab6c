/*
 * Holds the hidden size (scaleStart, 0 by default) and the shown size (scaleEnd, 1 by default) for
 * the show and hide overrides, which apply one factor to all three axes.
 */
#pragma once
// Scales its object uniformly between two sizes.
#include "framework/core/anim/SimpleAnimBase.h"

namespace Korvalen::SimpleAnimation {

class SimpleAnimScale : public SimpleAnimBase {
public:
    float scaleStart = 0.0f;
    float scaleEnd = 1.0f;

    using SimpleAnimBase::Hide;
    using SimpleAnimBase::Show;
    void Show(bool immediately) override;
    void Show(std::function<void()> onEndStart, bool immediately) override;
    void Hide(std::function<void()> onEndHide, bool immediately) override;

private:
    void SetScale(float s);
};

}  // namespace Korvalen::SimpleAnimation
