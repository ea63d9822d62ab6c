#pragma once
// Base of the drawable UI elements (images, texts). A graphic fills its RectTransform's
// rectangle and draws in hierarchy order within its canvas; when `raycastTarget` is set,
// clicks inside its rectangle stop at it.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderBatch.h"

namespace Engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    void Awake() override;
    RectTransform* rectTransform() const;
    // The nearest enabled canvas on this object or above it.
    Canvas* canvas() const;

    // A colour multiplied into the drawn colour (a selectable's state tint).
    Color tint() const { return m_Tint; }
    void SetTint(Color c) { m_Tint = c; }
    // An alpha multiplied into the drawn colour (a toggle's check mark shown or hidden).
    float rendererAlpha() const { return m_RendererAlpha; }
    void SetRendererAlpha(float a) { m_RendererAlpha = a; }

    // Whether a point of this graphic's local space hits it.
    virtual bool IsRaycastLocationValid(Vector2 local) const;
    // Emits this graphic's triangles; `toScreen` maps local x, y to screen pixels and `alpha`
    // is the canvas groups' alpha.
    virtual void Draw(RenderBatch& batch, const Affine2D& toScreen, float alpha) = 0;
    virtual void SetNativeSize() {}

protected:
    Color32 DrawColor(float alpha) const;

private:
    Color m_Tint = Color::white();
    float m_RendererAlpha = 1.0f;
};

}  // namespace Engine
