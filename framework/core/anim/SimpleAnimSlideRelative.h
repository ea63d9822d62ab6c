#pragma once
// A slide whose positions are, by default, offsets from where the element is when the
// animation is asked for.
#include "framework/core/anim/SimpleAnimSlide.h"

namespace Korvalen::SimpleAnimation {

class SimpleAnimSlideRelative : public SimpleAnimSlide {
public:
    enum class MoveType : int { LocalPosition = 0, Relative = 1 };
    MoveType moveType = MoveType::Relative;

    using SimpleAnimBase::Hide;
    using SimpleAnimBase::Show;
    void Show(std::function<void()> onEndStart, bool immediately) override;
    void Hide(std::function<void()> onEndHide, bool immediately) override;

    Engine::Vector3 GetFinalPosition(Engine::Vector3 currentLocalPos, Engine::Vector3 additionalPos) const;

private:
    Engine::Vector3 Offset(Engine::Vector2 v) const;
};

}  // namespace Korvalen::SimpleAnimation
