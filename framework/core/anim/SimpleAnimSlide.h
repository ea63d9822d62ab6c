#pragma once
// Slides its element between two positions: the anchored position of its rectangle transform,
// or, without one, the local position (z 0).
#include "framework/core/anim/SimpleAnimBase.h"
#include "platform/ui/RectTransform.h"

namespace Korvalen::SimpleAnimation {

class SimpleAnimSlide : public SimpleAnimBase {
public:
    Engine::Vector2 posStart{0, 0};
    Engine::Vector2 posEnd{0, 0};
    Engine::Ref<Engine::RectTransform> rect;

    Engine::Vector2 PosStart() const { return posStart; }
    void SetPosStart(Engine::Vector2 v) { posStart = v; }
    Engine::Vector2 PosEnd() const { return posEnd; }
    void SetPosEnd(Engine::Vector2 v) { posEnd = v; }

    using SimpleAnimBase::Hide;
    using SimpleAnimBase::Show;
    void Show(std::function<void()> onEndStart, bool immediately) override;
    void Hide(std::function<void()> onEndHide, bool immediately) override;

protected:
    void OnCreated() override;
    // Current position and writes, through the rectangle transform when there is one.
    Engine::Vector3 CurrentPosition() const;
    void SetPosition(Engine::Vector3 p);
    // Jumps to `from` (when given) and tweens to `to`.
    void Slide(const Engine::Vector3* from, Engine::Vector3 to, bool show, std::function<void()> onEnd,
               bool immediately);
};

}  // namespace Korvalen::SimpleAnimation
