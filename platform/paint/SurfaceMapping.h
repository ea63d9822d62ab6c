#pragma once
// Where a paint surface lies in the world: a world rectangle covering the whole texture.
// Texture positions are in pixels from the texture's bottom-left corner.
#include <optional>

#include "platform/engine/Math.h"

namespace Engine {

struct SurfaceMapping {
    Rect worldRect;
    int width = 0, height = 0;

    Vector2 WorldToTexture(Vector2 world) const {
        return {(world.x - worldRect.x) / worldRect.width * static_cast<float>(width),
                (world.y - worldRect.y) / worldRect.height * static_cast<float>(height)};
    }
    Vector2 TextureToWorld(Vector2 tex) const {
        return {worldRect.x + tex.x / static_cast<float>(width) * worldRect.width,
                worldRect.y + tex.y / static_cast<float>(height) * worldRect.height};
    }
    bool Contains(Vector2 tex) const {
        return tex.x >= 0 && tex.y >= 0 && tex.x < static_cast<float>(width) && tex.y < static_cast<float>(height);
    }
    // The texture position of a world point on the surface; empty off it (or for a surface of no size).
    std::optional<Vector2> TryWorldToTexture(Vector2 world) const {
        if (!(worldRect.width > 0 && worldRect.height > 0) || width <= 0 || height <= 0) return std::nullopt;
        Vector2 t = WorldToTexture(world);
        if (!Contains(t)) return std::nullopt;
        return t;
    }
};

}  // namespace Engine
