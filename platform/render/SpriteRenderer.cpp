/*
 * Draws a sprite as a quad in the object's local space, laid out so that the pivot falls on the
 * local origin. The size gives the local rectangle, and both the world bounds and the drawing
 * start from that.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderKit.h"
#include "platform/render/SpriteMesh.h"

namespace Engine {

void SpriteRenderer::Awake() { RenderKit::Install(); }

Vector2 SpriteRenderer::size() const {
    if (drawMode == SpriteDrawMode::Sliced) return m_Size;
    return sprite ? sprite->bounds() : Vector2{0, 0};
}

Rect SpriteRenderer::LocalRect() const {
    Vector2 s = size();
    Vector2 pivot = sprite ? sprite->pivot : Vector2{0.5f, 0.5f};
    // Size {2, 1} with pivot {0.5, 0} gives x from -1 to 1 and y from 0 to 1.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Bounds SpriteRenderer::bounds() const {
    Rect r = LocalRect();
    const Transform* t = transform();
    // All four corners are needed: under rotation any of them can be an extreme of the world box.
    Bounds b(t->TransformPoint({r.xMin(), r.yMin(), 0}), Vector3::zero());
    b.Encapsulate(t->TransformPoint({r.xMax(), r.yMin(), 0}));
    b.Encapsulate(t->TransformPoint({r.xMax(), r.yMax(), 0}));
    b.Encapsulate(t->TransformPoint({r.xMin(), r.yMax(), 0}));
    return b;
}

void SpriteRenderer::Draw(RenderBatch& batch, const Camera& camera) {
    if (!sprite) return;
    Affine2D m = camera.WorldToScreen().After(LocalToWorld(*transform()));
    Color32 c = Color32::From(color);
    if (drawMode == SpriteDrawMode::Sliced)
        DrawSlicedSprite(batch, *sprite, LocalRect(), 1.0f / sprite->pixelsPerUnit, m, c);
    else
        DrawSpriteQuad(batch, sprite.get(), LocalRect(), m, c, flipX, flipY);
}

}  // namespace Engine
