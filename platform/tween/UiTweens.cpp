// Typed tweens of UI and render components.
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace Engine {

// Captures the raw pointer and passes the same object as target, so the pass drops the tween
// before touching a destroyed object. A null component gives an empty handle; the other helpers
// here follow both rules.
Tween Tweens::AnchorPos(RectTransform* rt, Vector2 end, float duration) {
    if (!rt) return {};
    return To<Vector2>([rt] { return rt->anchoredPosition(); }, [rt](Vector2 v) { rt->SetAnchoredPosition(v); }, end,
                       duration, rt);
}

Tween Tweens::AnchorPosX(RectTransform* rt, float end, float duration) {
    if (!rt) return {};
    return To<float>([rt] { return rt->anchoredPosition().x; },
                     [rt](float x) {
                         // Reads y afresh at each step, so an AnchorPosY tween or other code can
                         // move that axis at the same time.
                         rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
                     },
                     end, duration, rt);
}

Tween Tweens::AnchorPosY(RectTransform* rt, float end, float duration) {
    if (!rt) return {};
    return To<float>([rt] { return rt->anchoredPosition().y; },
                     [rt](float y) {
                         // Keeps the current x, the mirror of AnchorPosX.
                         rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
                     },
                     end, duration, rt);
}

Tween Tweens::Fade(CanvasGroup* group, float alpha, float duration) {
    if (!group) return {};
    // Nothing clamps the value: fading from 1 to 0 with OutBack writes about -0.1 at its peak.
    return To<float>([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, duration, group);
}

Tween Tweens::Fade(Graphic* graphic, float alpha, float duration) {
    if (!graphic) return {};
    // Writes alpha alone, so red, green and blue may change while the fade runs.
    return To<float>([graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; }, alpha,
                     duration, graphic);
}

// Drives all four channels, alpha included. If a Fade runs on the same graphic, the tween made
// later steps later and its alpha stays.
Tween Tweens::ColorTo(Graphic* graphic, Engine::Color end, float duration) {
    if (!graphic) return {};
    return To<Engine::Color>([graphic] { return graphic->color; }, [graphic](Engine::Color c) { graphic->color = c; },
                             end, duration, graphic);
}

Tween Tweens::Fade(SpriteRenderer* sprite, float alpha, float duration) {
    if (!sprite) return {};
    return To<float>([sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, alpha, duration,
                     sprite);
}

// The same rule as for graphics: it overwrites alpha too, so `end` must carry the wanted one.
Tween Tweens::ColorTo(SpriteRenderer* sprite, Engine::Color end, float duration) {
    if (!sprite) return {};
    return To<Engine::Color>([sprite] { return sprite->color; }, [sprite](Engine::Color c) { sprite->color = c; }, end,
                             duration, sprite);
}

// Changes only the field; the start size is read when the tween starts, after any delay.
Tween Tweens::OrthoSize(Camera* camera, float size, float duration) {
    if (!camera) return {};
    return To<float>([camera] { return camera->orthographicSize; }, [camera](float s) { camera->orthographicSize = s; },
                     size, duration, camera);
}

// An overshooting ease passes values beyond `end` to SetValue.
Tween Tweens::Value(Slider* slider, float end, float duration) {
    if (!slider) return {};
    return To<float>([slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v); }, end, duration,
                     slider);
}

}  // namespace Engine
