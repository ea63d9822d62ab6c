/*
 * Turns sprites into textured quads and appends them to a RenderBatch. Corners are computed in
 * local space and passed through the affine transform, while texture coordinates come from the
 * sprite's pixel rectangle divided by the texture size. A sprite with borders is cut into a grid
 * of up to nine quads; one without them takes the single-quad path.
 */
#include "platform/render/SpriteMesh.h"

#include <algorithm>

namespace Engine {

Rect SpriteUVRect(const Sprite& s) {
    // With no texture there is no size to divide by, so the full unit range stands in.
    if (!s.texture) return {0, 0, 1, 1};
    float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
    return {s.rect.x / tw, s.rect.y / th, s.rect.width / tw, s.rect.height / th};
}

void DrawSpriteQuad(RenderBatch& batch, const Sprite* sprite, Rect r, const Affine2D& m, Color32 color, bool flipX,
                    bool flipY) {
    Vector2 c[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMax(), r.yMin()}), m.Apply({r.xMax(), r.yMax()}),
                    m.Apply({r.xMin(), r.yMax()})};
    if (!sprite || !sprite->texture) {
        batch.Quad(nullptr, c, color);
        return;
    }
    Rect uv = SpriteUVRect(*sprite);
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    // Swapping coordinates rather than corners mirrors the image while the quad keeps its place
    // and winding.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    Vector2 t[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    batch.Quad(sprite->texture, c, t, color);
}

void DrawSlicedSprite(RenderBatch& batch, const Sprite& s, Rect r, float unitsPerPixel, const Affine2D& m,
                      Color32 color, bool fillCenter) {
    const Vector4Border& b = s.border;
    if (b.left <= 0 && b.right <= 0 && b.top <= 0 && b.bottom <= 0) {
        DrawSpriteQuad(batch, &s, r, m, color);
        return;
    }
    // Local widths of the borders, shrunk together when the rectangle is too small for them.
    float l = b.left * unitsPerPixel, rr = b.right * unitsPerPixel, bt = b.bottom * unitsPerPixel,
          tp = b.top * unitsPerPixel;
    // Borders of 30 and 10 in a width of 20 give k = 0.5, so 15 and 5: they meet and the middle
    // column vanishes.
    if (l + rr > r.width && l + rr > 0) {
        float k = r.width / (l + rr);
        l *= k;
        rr *= k;
    }
    if (bt + tp > r.height && bt + tp > 0) {
        float k = r.height / (bt + tp);
        bt *= k;
        tp *= k;
    }
    float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bt, r.yMax() - tp, r.yMax()};
    Rect uv = SpriteUVRect(s);
    float tw = s.texture ? static_cast<float>(s.texture->width()) : 1,
          th = s.texture ? static_cast<float>(s.texture->height()) : 1;
    // Uses the unshrunk borders, so a squeezed corner still shows its whole art, scaled down.
    float us[4] = {uv.xMin(), uv.xMin() + b.left / tw, uv.xMax() - b.right / tw, uv.xMax()};
    float vs[4] = {uv.yMin(), uv.yMin() + b.bottom / th, uv.yMax() - b.top / th, uv.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Drops empty cells, such as the column of a zero border.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Vector2 c[4] = {m.Apply({xs[i], ys[j]}), m.Apply({xs[i + 1], ys[j]}), m.Apply({xs[i + 1], ys[j + 1]}),
                            m.Apply({xs[i], ys[j + 1]})};
            Vector2 t[4] = {{us[i], vs[j]}, {us[i + 1], vs[j]}, {us[i + 1], vs[j + 1]}, {us[i], vs[j + 1]}};
            batch.Quad(s.texture, c, t, color);
        }
}

}  // namespace Engine
