#pragma once
// An animation clip: curves over time, each bound to one property of an object found by a path
// below the animated object ("" the object itself, "Panel/Icon" a descendant).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"

namespace Engine {

class GameObject;

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

// The properties a clip can drive.
enum class AnimProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalEulerZ,
    AnchoredPositionX,
    AnchoredPositionY,  // rect transform
    CanvasGroupAlpha,   // canvas group
    ImageColorR,
    ImageColorG,
    ImageColorB,
    ImageColorA,  // UI image
    SpriteColorR,
    SpriteColorG,
    SpriteColorB,
    SpriteColorA,  // sprite renderer
    Active,        // object active while the value is above 0.5
};

class AnimationClip {
public:
    using Setter = std::function<void(GameObject*, float)>;
    struct Binding {
        std::string path;
        AnimProperty property = AnimProperty::LocalScaleX;
        Setter custom;  // set: drives this instead of `property`
        AnimationCurve curve;
    };

    explicit AnimationClip(std::string name = "") : name(std::move(name)) {}

    std::string name;
    WrapMode wrapMode = WrapMode::Once;
    // 0: the end of the last key of any curve.
    float explicitLength = 0;

    AnimationClip& SetCurve(const std::string& path, AnimProperty property, AnimationCurve curve);
    // A property of the caller's own (any component value).
    AnimationClip& SetCurve(const std::string& path, Setter setter, AnimationCurve curve);
    const std::vector<Binding>& bindings() const { return m_Bindings; }
    float length() const;

    // Poses `root` (and the bound descendants) at `time` seconds into the clip; bindings whose
    // object or component is missing are skipped.
    void SampleAnimation(GameObject* root, float time) const;

private:
    std::vector<Binding> m_Bindings;
};

// Clip time for a playhead at `time` under a wrap mode (Once and ClampForever hold the end).
float WrapClipTime(float time, float length, WrapMode mode);

namespace detail {
// Writes one property of `target`; answers false when the object lacks the component.
bool ApplyAnimProperty(GameObject* target, AnimProperty property, float value);
// The rect transform, canvas group, image and sprite properties.
bool ApplyUiProperty(GameObject* target, AnimProperty property, float value);
}  // namespace detail

}  // namespace Engine
