/*
 * Draws a sprite, or a plain rectangle when there is none, in simple, sliced, tiled or filled
 * form. Draw settles the rectangle and colour, then passes them to a sprite helper or to
 * DrawFilled. Straight fills trim a quad; radial fills build a triangle fan whose outer points
 * come from RayExit. Shapes are worked out in local space and mapped to the screen by m only when
 * vertices are made.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/SpriteMesh.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

// A ratio to 100 pixels per unit: a sprite at 200 gives 2, so its native size is half its pixel
// size.
float Image::pixelsPerUnit() const {
    float spritePpu = sprite ? sprite->pixelsPerUnit : 100.0f;
    return spritePpu / 100.0f;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    float ppu = pixelsPerUnit();
    // Both anchors are brought to one point first, so that the size delta is the whole size and
    // not an addition to a stretched area.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({sprite->rect.width / ppu, sprite->rect.height / ppu});
}

void Image::Draw(RenderBatch& batch, const Affine2D& m, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Color32 c = DrawColor(alpha);
    // Besides saving work, this keeps zero sizes away from the divisions by width and height
    // further on.
    if (c.a == 0 || r.width <= 0 || r.height <= 0) return;
    if (preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0 && type != Type::Sliced) {
        float sa = sprite->rect.width / sprite->rect.height, ra = r.width / r.height;
        RectTransform& t = *rt;
        Vector2 pv = t.pivot();
        // The spare space is shared out by the pivot. A 2:1 sprite in a 100 by 100 rectangle with
        // pivot y 0.5 becomes 100 by 50, moved up by 25.
        if (sa > ra) {
            float h = r.width / sa;
            r = {r.x, r.y + (r.height - h) * pv.y, r.width, h};
        } else {
            float w = r.height * sa;
            r = {r.x + (r.width - w) * pv.x, r.y, w, r.height};
        }
    }
    switch (type) {
        case Type::Sliced:
        case Type::Tiled:
            if (sprite) {
                DrawSlicedSprite(batch, *sprite, r, 1.0f / (pixelsPerUnit() * pixelsPerUnitMultiplier), m, c,
                                 fillCenter);
                return;
            }
            // Without a sprite there is nothing to slice, so a plain quad is drawn.
            break;
        case Type::Filled: DrawFilled(batch, r, m, c); return;
        case Type::Simple: break;
    }
    DrawSpriteQuad(batch, sprite.get(), r, m, c);
}

namespace {
// Where the ray from `c` at `angle` (radians) leaves rectangle `r`; `c` lies in or on it.
Vector2 RayExit(Rect r, Vector2 c, float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    float t = 1e30f;
    // The nearest side the ray heads for limits t. Components close to zero are skipped: from the
    // bottom-left corner at 90 degrees the cosine comes out as a tiny negative number, and
    // dividing the zero distance to the left side by it would pin the point to the corner.
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.xMin() - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.yMin() - c.y) / dy);
    if (t > 1e29f) t = 0;
    return {std::clamp(c.x + dx * t, r.xMin(), r.xMax()), std::clamp(c.y + dy * t, r.yMin(), r.yMax())};
}
}  // namespace

void Image::DrawFilled(RenderBatch& batch, Rect r, const Affine2D& m, Color32 c) {
    float f = m_FillAmount;
    if (f <= 0) return;
    Rect uv = sprite ? SpriteUVRect(*sprite) : Rect{0, 0, 1, 1};
    // Texture coordinates follow the position in the full rectangle, so a partial fill uncovers
    // the sprite and does not squeeze it.
    auto uvAt = [&](Vector2 p) {
        return Vector2{uv.x + (p.x - r.x) / r.width * uv.width, uv.y + (p.y - r.y) / r.height * uv.height};
    };
    std::shared_ptr<Texture2D> tex = sprite ? sprite->texture : nullptr;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Rect part = r;
        if (fillMethod == FillMethod::Horizontal) {
            part.width = r.width * f;
            // Keeps the right edge fixed: with x 0, width 200 and a fill of 0.25, the part is 50
            // wide and starts at 150.
            if (fillOrigin == static_cast<int>(OriginHorizontal::Right)) part.x = r.xMax() - part.width;
        } else {
            part.height = r.height * f;
            if (fillOrigin == static_cast<int>(OriginVertical::Top)) part.y = r.yMax() - part.height;
        }
        Vector2 p[4] = {{part.xMin(), part.yMin()},
                        {part.xMax(), part.yMin()},
                        {part.xMax(), part.yMax()},
                        {part.xMin(), part.yMax()}};
        Vector2 s[4], t[4];
        for (int i = 0; i < 4; ++i) {
            s[i] = m.Apply(p[i]);
            t[i] = uvAt(p[i]);
        }
        batch.Quad(tex, s, t, c);
        return;
    }
    // Radial: a fan around the centre (a corner, an edge's middle or the middle of the
    // rectangle), from the origin's direction through the filled share of the sweep.
    const float deg = Mathf::Deg2Rad;
    Vector2 center;
    float start, sweep;
    if (fillMethod == FillMethod::Radial90) {
        // Origins run bottom-left, top-left, top-right, bottom-right. Angles are in degrees,
        // counter-clockwise from the positive x axis.
        static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float starts[4] = {90, 0, 270, 180};  // clockwise: along the first edge
        int o = std::clamp(fillOrigin, 0, 3);
        center = {r.x + corners[o].x * r.width, r.y + corners[o].y * r.height};
        sweep = 90;
        // From the bottom-left corner, a clockwise fill runs from 90 down to 0, and a
        // counter-clockwise one from 0 up to 90.
        start = fillClockwise ? starts[o] : starts[o] - 90;
    } else if (fillMethod == FillMethod::Radial180) {
        static const Vector2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float starts[4] = {180, 90, 0, 270};
        int o = std::clamp(fillOrigin, 0, 3);
        center = {r.x + mids[o].x * r.width, r.y + mids[o].y * r.height};
        sweep = 180;
        start = fillClockwise ? starts[o] : starts[o] - 180;
    } else {
        static const float starts[4] = {270, 0, 90, 180};
        int o = std::clamp(fillOrigin, 0, 3);
        center = r.center();
        sweep = 360;
        // A full turn covers the same range in both directions, so the start needs no shift.
        start = starts[o];
    }
    // Counter-clockwise fills of a corner or an edge start from the sweep's other edge.
    float dir = fillClockwise ? -1.0f : 1.0f;
    float end = start + dir * sweep * f;
    // Fan points: the start, every rectangle corner crossed on the way, the end.
    std::vector<float> angles{start};
    // Without the corners on its path, the fan would cut straight across them.
    Vector2 rc[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    std::vector<float> inner;
    for (Vector2 k : rc) {
        Vector2 d = k - center;
        // The fan's centre can itself be a corner, and then it has no direction to measure.
        if (d.sqrMagnitude() < 1e-8f) continue;
        float a = std::atan2(d.y, d.x) / deg;
        // Bring a into the sweep's range measured from start in the fill direction.
        float rel = std::fmod((a - start) * dir, 360.0f);
        if (rel < 0) rel += 360.0f;
        // On a square, a half-filled clockwise turn from 90 degrees keeps the corners at 45 and
        // -45, with rel 45 and 135. The strict limits leave out corners that coincide with the
        // start or end point.
        if (rel > 0 && rel < sweep * f) inner.push_back(rel);
    }
    // The corners were visited in a fixed order; the fan needs them in sweep order, or its
    // triangles would overlap.
    std::sort(inner.begin(), inner.end());
    for (float rel : inner) angles.push_back(start + dir * rel);
    angles.push_back(end);
    std::vector<Vertex> v;
    std::vector<int> idx;
    // The centre is vertex 0 and is shared by all the triangles.
    v.push_back({m.Apply(center), c, uvAt(center)});
    for (float a : angles) {
        Vector2 p = RayExit(r, center, a * deg);
        v.push_back({m.Apply(p), c, uvAt(p)});
    }
    // Each pair of neighbouring outer points makes one triangle with the centre: four angles give
    // five vertices and three triangles.
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    batch.Triangles(tex, v, idx);
}

}  // namespace Engine
