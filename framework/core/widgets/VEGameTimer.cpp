/*
 * Tweens a slider linearly to 0 and recolours a fill image from a gradient whenever the slider's
 * value changes.
 */
#include "framework/core/widgets/VEGameTimer.h"

namespace Vesmer::GameUI {

void VEGameTimer::PlayCountDown() {
    Engine::Slider* s = slider.get();
    if (!s) return;
    if (countDown.IsActive()) countDown.Kill();
    countDown = Engine::Tweens::Value(s, 0.0f, maxTime).SetEase(Engine::Ease::Linear);
    if (!m_ValueListener) {
        // The listener tests this Ref before each call, so a value change after the component is
        // gone does nothing.
        Engine::Ref<VEGameTimer> self = this;
        m_ValueListener = s->onValueChanged.Add([self](float v) {
            if (self) self->OnSlideValueChange(v);
        });
    }
}

void VEGameTimer::OnSlideValueChange(float value) {
    Engine::Image* fill = fillImage.get();
    if (!fill) return;
    const Engine::Color c = gradient.Evaluate(value), o = fill->color;
    const float dr = c.r - o.r, dg = c.g - o.g, db = c.b - o.b, da = c.a - o.a;
    // Squared RGBA distance: a colour practically equal to the current one is not written again.
    if (dr * dr + dg * dg + db * db + da * da >= 9.9999994e-11f) fill->color = c;
}

void VEGameTimer::ToggleCountDown(bool isOn) {
    if (!countDown.IsActive()) return;
    if (isOn != countDown.IsPlaying()) countDown.TogglePause();
}

}  // namespace Vesmer::GameUI
