#pragma once
// Collects triangles for the graphics device and sends them in as few calls as the texture
// and clip changes allow.
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/GraphicsDevice.h"

namespace Engine {

// A 2D affine map p -> o + ex * p.x + ey * p.y.
struct Affine2D {
    Vector2 o{0, 0}, ex{1, 0}, ey{0, 1};
    Vector2 Apply(Vector2 p) const { return {o.x + ex.x * p.x + ey.x * p.y, o.y + ex.y * p.x + ey.y * p.y}; }
    Vector2 ApplyVector(Vector2 v) const { return {ex.x * v.x + ey.x * v.y, ex.y * v.x + ey.y * v.y}; }
    // (this after inner): p -> this(inner(p)).
    Affine2D After(const Affine2D& inner) const {
        return {Apply(inner.o), ApplyVector(inner.ex), ApplyVector(inner.ey)};
    }
    std::optional<Affine2D> Inverse() const;
};

class Transform;
// The map from a transform's local x, y to world x, y.
Affine2D LocalToWorld(const Transform& t);

class RenderBatch {
public:
    explicit RenderBatch(GraphicsDevice& device) : m_Device(device) {}
    ~RenderBatch() { Flush(); }
    GraphicsDevice& device() { return m_Device; }

    void SetClip(std::optional<RectInt> clip);
    const std::optional<RectInt>& clip() const { return m_Clip; }
    // A quad with corners in order lower-left, lower-right, upper-right, upper-left.
    void Quad(const std::shared_ptr<Texture2D>& texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4],
              Color32 color);
    void Quad(const std::shared_ptr<Texture2D>& texture, const Vector2 (&corners)[4], Color32 color);
    // Triangles sharing one texture; indices count from the first of `vertices`.
    void Triangles(const std::shared_ptr<Texture2D>& texture, const std::vector<Vertex>& vertices,
                   const std::vector<int>& indices);
    void Flush();

    int drawCalls() const { return m_DrawCalls; }

private:
    void Use(const std::shared_ptr<Texture2D>& texture);
    GraphicsDevice& m_Device;
    std::shared_ptr<Texture2D> m_Texture;
    std::vector<Vertex> m_Vertices;
    std::vector<int> m_Indices;
    std::optional<RectInt> m_Clip;
    int m_DrawCalls = 0;
};

}  // namespace Engine
