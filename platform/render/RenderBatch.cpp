/*
 * Gathers quads and triangles in shared vertex and index lists and draws them when the texture or
 * clip changes, on Flush or on destruction. Whatever waits in the lists therefore belongs to the
 * current m_Texture and m_Clip, and submission order is kept because blending depends on it.
 * Before drawing, textured triangles too large for the device are cut into smaller ones. The
 * affine helpers build and invert the maps between coordinate spaces.
 */
#include "platform/render/RenderBatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/Transform.h"

namespace Engine {

std::optional<Affine2D> Affine2D::Inverse() const {
    float det = ex.x * ey.y - ey.x * ex.y;
    // A flattened map (an axis of zero length, or both axes parallel) has no inverse.
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    Affine2D r;
    r.ex = {ey.y / det, -ex.y / det};
    r.ey = {-ey.x / det, ex.x / det};
    // Undoes the offset through the inverted axes: a scale of 2 with o.x = 6 gives ex.x = 0.5 and
    // o.x = -3.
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
    // m_Clip starts as nullopt, so a new batch takes the device to be unclipped and sends nothing
    // for it.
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

void RenderBatch::Quad(const std::shared_ptr<Texture2D>& texture, const Vector2 (&c)[4], const Vector2 (&uv)[4],
                       Color32 color) {
    // Dropped before Use, so an invisible quad does not break up the batch.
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
    // Shifts the caller's indices past what is already waiting: with 8 vertices held, index 2
    // becomes 10.
    int base = static_cast<int>(m_Vertices.size());
    m_Vertices.insert(m_Vertices.end(), vertices.begin(), vertices.end());
    for (int i : indices) m_Indices.push_back(base + i);
}

namespace {

Vertex Midpoint(const Vertex& a, const Vertex& b) {
    auto mix = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
    return {
        (a.position + b.position) * 0.5f,
        {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)},
        (a.uv + b.uv) * 0.5f};
}

// The software rasteriser interpolates texture coordinates in 32-bit fixed point: once a
// triangle's screen box times its texture's larger side passes about 2^29, the texture comes
// out squeezed and shifted. Such triangles are halved along each edge, well short of that.
void SplitLargeTriangles(std::vector<Vertex>& vertices, std::vector<int>& indices, int textureSide) {
    // With a 1024 texture, a triangle spanning 1920 x 1080 is split twice: each round quarters the
    // box, and 480 x 270 x 1024 = 132,710,400 is under 134,217,728.
    constexpr double kLimit = 1 << 27;
    auto large = [&](int a, int b, int c) {
        const Vector2 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
        const double w = std::max({pa.x, pb.x, pc.x}) - std::min({pa.x, pb.x, pc.x});
        const double h = std::max({pa.y, pb.y, pc.y}) - std::min({pa.y, pb.y, pc.y});
        return w * h * textureSide > kLimit;
    };
    bool any = false;
    for (size_t i = 0; i + 2 < indices.size() && !any; i += 3) any = large(indices[i], indices[i + 1], indices[i + 2]);
    if (!any) return;
    // Reversed so that popping from the back yields the triangles in their original order, which
    // blending needs.
    std::vector<int> done, work(indices.rbegin(), indices.rend());
    done.reserve(indices.size());
    while (work.size() >= 3) {
        const int a = work.back();
        work.pop_back();
        const int b = work.back();
        work.pop_back();
        const int c = work.back();
        work.pop_back();
        if (!large(a, b, c)) {
            done.insert(done.end(), {a, b, c});
            continue;
        }
        const int ab = static_cast<int>(vertices.size()), bc = ab + 1, ca = ab + 2;
        // Copied before the insert, which may move the vertices in memory.
        const Vertex mab = Midpoint(vertices[a], vertices[b]), mbc = Midpoint(vertices[b], vertices[c]),
                     mca = Midpoint(vertices[c], vertices[a]);
        vertices.insert(vertices.end(), {mab, mbc, mca});
        // Pushed in reverse so they come off in order, each keeping the winding of the whole.
        work.insert(work.end(), {ca, bc, ab, c, bc, ca, bc, b, ab, ca, ab, a});
    }
    indices.swap(done);
}

}  // namespace

void RenderBatch::Flush() {
    // An empty batch costs no draw call, so extra flushes are cheap.
    if (m_Indices.empty()) return;
    if (m_Texture && m_Device.needsSmallTriangles())
        SplitLargeTriangles(m_Vertices, m_Indices, std::max(m_Texture->width(), m_Texture->height()));
    m_Device.DrawTriangles(m_Texture, m_Vertices, m_Indices);
    ++m_DrawCalls;
    m_Vertices.clear();
    m_Indices.clear();
}

}  // namespace Engine
