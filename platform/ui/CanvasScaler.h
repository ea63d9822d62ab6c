#pragma once
// Scales a root canvas with the screen: with ScaleWithScreenSize the canvas keeps the reference
// resolution's width, height or a blend of the two (matchWidthOrHeight 0 = width, 1 = height).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize
    float referencePixelsPerUnit = 100.0f;

    // Screen pixels per canvas unit for a screen of `screenSize` pixels.
    float ScaleFor(Vector2 screenSize) const;
};

}  // namespace Engine
