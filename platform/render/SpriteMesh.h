#pragma once
// Quads for sprites in a rectangle of some local space, mapped to the screen: whole, flipped
// or 9-sliced. Shared by the world sprite renderer and the UI image.
#include "platform/render/RenderBatch.h"

namespace Engine {

// The sprite's rectangle in texture coordinates (0..1).
Rect SpriteUVRect(const Sprite& sprite);

// `sprite` stretched over `local`; null sprite: a plain quad of `color`.
void DrawSpriteQuad(RenderBatch& batch, const Sprite* sprite, Rect local, const Affine2D& toScreen, Color32 color,
                    bool flipX = false, bool flipY = false);

// 9-slice: corners keep their size (border pixels x `unitsPerPixel` local units), edges and
// centre stretch. Borders shrink evenly when `local` is smaller than they are.
void DrawSlicedSprite(RenderBatch& batch, const Sprite& sprite, Rect local, float unitsPerPixel,
                      const Affine2D& toScreen, Color32 color, bool fillCenter = true);

}  // namespace Engine
