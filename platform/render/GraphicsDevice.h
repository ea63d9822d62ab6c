#pragma once
// What the renderer draws through: textured, coloured triangles in screen pixels (origin
// bottom-left), a clip rectangle and a clear. Implementations live in the backends; the
// off-screen one (Backend::CreateOffscreenDevice) draws into memory with no display.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

namespace Engine {

struct Vertex {
    Vector2 position;  // screen pixels, origin bottom-left
    Color32 color;
    Vector2 uv;  // texture coordinates, origin bottom-left
};

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const RectInt&) const = default;
};

// The pixels a rectangle in screen pixels covers, its edges rounded to the nearest pixel.
inline RectInt ToRectInt(Rect r) {
    int x0 = static_cast<int>(std::floor(r.xMin() + 0.5f)), y0 = static_cast<int>(std::floor(r.yMin() + 0.5f));
    int x1 = static_cast<int>(std::floor(r.xMax() + 0.5f)), y1 = static_cast<int>(std::floor(r.yMax() + 0.5f));
    return RectInt{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;
    // Size of the target in screen pixels (the window may show it scaled).
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void BeginFrame() = 0;
    // Restricts drawing and clearing to `clip` (screen pixels); nullopt: the whole target.
    virtual void SetClip(std::optional<RectInt> clip) = 0;
    virtual void Clear(Color color) = 0;
    // Triangles of `indices` over `vertices`; `texture` null draws plain colour. Alpha-blended.
    virtual void DrawTriangles(const std::shared_ptr<Texture2D>& texture, const std::vector<Vertex>& vertices,
                               const std::vector<int>& indices) = 0;
    virtual void EndFrame() {}
    // True when large textured triangles must be split before they are drawn.
    virtual bool needsSmallTriangles() const { return false; }
    // The pixels drawn so far this frame, at target size, bottom row first.
    virtual std::shared_ptr<Texture2D> ReadPixels() = 0;
};

}  // namespace Engine
