#pragma once
// Typed tweens: each reads its start value when it starts and moves to `end` over `duration`
// seconds, bound to its target so it dies with it.
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

namespace Engine {

class Camera;
class CanvasGroup;
class Graphic;
class RectTransform;
class Slider;
class SpriteRenderer;

namespace detail {
inline float LerpTween(float a, float b, float e) {
    if (e == 0.0f) return a;
    if (e == 1.0f) return b;
    return a + (b - a) * e;
}
inline int LerpTween(int a, int b, float e) {
    if (e == 0.0f) return a;
    if (e == 1.0f) return b;
    return Mathf::RoundToInt(static_cast<float>(a) + static_cast<float>(b - a) * e);
}
inline Vector2 LerpTween(Vector2 a, Vector2 b, float e) { return {LerpTween(a.x, b.x, e), LerpTween(a.y, b.y, e)}; }
inline Vector3 LerpTween(Vector3 a, Vector3 b, float e) {
    return {LerpTween(a.x, b.x, e), LerpTween(a.y, b.y, e), LerpTween(a.z, b.z, e)};
}
inline Color LerpTween(Color a, Color b, float e) {
    return {LerpTween(a.r, b.r, e), LerpTween(a.g, b.g, e), LerpTween(a.b, b.b, e), LerpTween(a.a, b.a, e)};
}
}  // namespace detail

class Tweens {
public:
    // A value read through `getter` and written through `setter` (float, int, Vector2,
    // Vector3 or Color). `target`, when given, binds the tween's life to that object.
    template <class T>
    static Tween To(std::function<T()> getter, std::function<void(T)> setter, std::type_identity_t<T> end,
                    float duration, Object* target = nullptr) {
        auto start = std::make_shared<T>();
        return detail::MakeTween(
            duration, target, [getter = std::move(getter), start] { *start = getter(); },
            [setter = std::move(setter), start, end](float e) { setter(detail::LerpTween(*start, end, e)); });
    }
    // The same over a fixed start value (no read).
    template <class T>
    static Tween FromTo(std::type_identity_t<T> from, std::type_identity_t<T> end, std::function<void(T)> setter,
                        float duration, Object* target = nullptr) {
        return detail::MakeTween(duration, target, nullptr, [setter = std::move(setter), from, end](float e) {
            setter(detail::LerpTween(from, end, e));
        });
    }

    // Transforms.
    static Tween Move(Transform* t, Vector3 end, float duration);
    static Tween MoveLocal(Transform* t, Vector3 end, float duration);
    static Tween Scale(Transform* t, Vector3 end, float duration);
    static Tween Scale(Transform* t, float uniform, float duration);
    static Tween Rotate(Transform* t, Vector3 eulerEnd, float duration);  // angles in degrees, no wrapping
    static Tween RotateLocal(Transform* t, Vector3 eulerEnd, float duration);

    // UI and rendering.
    static Tween AnchorPos(RectTransform* rt, Vector2 end, float duration);
    static Tween AnchorPosX(RectTransform* rt, float end, float duration);
    static Tween AnchorPosY(RectTransform* rt, float end, float duration);
    static Tween Fade(CanvasGroup* group, float alpha, float duration);
    static Tween Fade(Graphic* graphic, float alpha, float duration);  // images, texts
    static Tween ColorTo(Graphic* graphic, Engine::Color end, float duration);
    static Tween Fade(SpriteRenderer* sprite, float alpha, float duration);
    static Tween ColorTo(SpriteRenderer* sprite, Engine::Color end, float duration);
    static Tween OrthoSize(Camera* camera, float size, float duration);
    // The slider's value through SetValue, so every step raises its value-changed event.
    static Tween Value(Slider* slider, float end, float duration);

    // Every tween that is still active.
    static int ActiveCount();
    // Kills every active tween bound to `target` (see Tween::Kill).
    static int KillTarget(Object* target, bool complete = false);
};

}  // namespace Engine
