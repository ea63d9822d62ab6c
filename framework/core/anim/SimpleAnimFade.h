/*
 * Declares a fade that goes from opacityStart to opacityEnd on show and the other way on hide.
 */
#pragma once
// Fades the canvas group of its object between two opacities.
#include "framework/core/anim/SimpleAnimBase.h"
#include "platform/ui/CanvasGroup.h"

namespace Korvalen::SimpleAnimation {

class SimpleAnimFade : public SimpleAnimBase {
public:
    float opacityStart = 0.0f;
    float opacityEnd = 1.0f;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    using SimpleAnimBase::Hide;
    using SimpleAnimBase::Show;
    // Without the using declarations above, these overrides would hide the base's one-argument
    // forms.
    void Show(std::function<void()> onEndStart, bool immediately) override;
    void Hide(std::function<void()> onEndHide, bool immediately) override;

protected:
    void OnCreated() override;

private:
    void Play(float from, float to, bool show, std::function<void()> onEnd, bool immediately);
};

}  // namespace Korvalen::SimpleAnimation
