#include "platform/render/RenderBatch.h"

#include <cmath>

#include "platform/engine/Transform.h"

namespace Engine {

std::optional<Affine2D> Affine2D::Inverse() const {
    float det = ex.x * ey.y - ey.x * ex.y;
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    Affine2D r;
    r.ex = {ey.y / det, -ex.y / det};
    r.ey = {-ey.x / det, ex.x / det};
    r.o = {-(r.ex.x * o.x + r.ey.x * o.y), -(r.ex.y * o.x + r.ey.y * o.y)};
    return r;
}

Affine2D LocalToWorld(const Transform& t) {
    Vector3 o = t.TransformPoint({0, 0, 0});
    Vector3 x = t.TransformPoint({1, 0, 0});
    Vector3 y = t.TransformPoint({0, 1, 0});
    return {{o.x, o.y}, {x.x - o.x, x.y - o.y}, {y.x - o.x, y.y - o.y}};
}

void RenderBatch::SetClip(std::optional<RectInt> clip) {
    if (clip == m_Clip) return;
    Flush();
    m_Clip = clip;
    m_Device.SetClip(clip);
}

void RenderBatch::Use(const std::shared_ptr<Texture2D>& texture) {
    if (texture != m_Texture) {
        Flush();
        m_Texture = texture;
    }
}

void RenderBatch::Quad(const std::shared_ptr<Texture2D>& texture, const Vector2 (&c)[4], const Vector2 (&uv)[4], Color32 color) {
    if (color.a == 0) return;
    Use(texture);
    int base = static_cast<int>(m_Vertices.size());
    for (int i = 0; i < 4; ++i) m_Vertices.push_back({c[i], color, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) m_Indices.push_back(base + i);
}

void RenderBatch::Quad(const std::shared_ptr<Texture2D>& texture, const Vector2 (&c)[4], Color32 color) {
    static const Vector2 full[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Quad(texture, c, full, color);
}

void RenderBatch::Triangles(const std::shared_ptr<Texture2D>& texture, const std::vector<Vertex>& vertices,
                            const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) return;
    Use(texture);
    int base = static_cast<int>(m_Vertices.size());
    m_Vertices.insert(m_Vertices.end(), vertices.begin(), vertices.end());
    for (int i : indices) m_Indices.push_back(base + i);
}

void RenderBatch::Flush() {
    if (m_Indices.empty()) return;
    m_Device.DrawTriangles(m_Texture, m_Vertices, m_Indices);
    ++m_DrawCalls;
    m_Vertices.clear();
    m_Indices.clear();
}

}  // namespace Engine
