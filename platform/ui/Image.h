#pragma once
// A sprite (or a plain colour) over the rectangle: whole, 9-sliced, or filled part way
// (horizontal, vertical or radial) for bars and timers.
#include <memory>

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace Engine {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // fillOrigin values per method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1.0f;

    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float v) { m_FillAmount = Mathf::Clamp01(v); }

    // Canvas units per sprite pixel (a sprite of 100 pixels per unit is drawn 1:1).
    float pixelsPerUnit() const;
    void SetNativeSize() override;
    void Draw(RenderBatch& batch, const Affine2D& toScreen, float alpha) override;

private:
    void DrawFilled(RenderBatch& batch, Rect r, const Affine2D& m, Color32 c);
    float m_FillAmount = 1.0f;
};

}  // namespace Engine
