/*
 * Turns a list of points into one quad per segment and hands them to the batch in a single
 * untextured call. Draw and bounds both read points through WorldPoint, so the useWorldSpace
 * choice is made in one place. Width and colour are interpolated by segment number, not by
 * distance along the line.
 */
#include "platform/render/LineRenderer.h"

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderKit.h"

namespace Engine {

void LineRenderer::Awake() { RenderKit::Install(); }

void LineRenderer::SetPositionCount(int n) { m_Positions.resize(n < 0 ? 0 : static_cast<size_t>(n)); }

void LineRenderer::SetPosition(int i, Vector3 p) {
    if (i >= 0 && i < positionCount()) m_Positions[static_cast<size_t>(i)] = p;
}

Vector3 LineRenderer::GetPosition(int i) const {
    return i >= 0 && i < positionCount() ? m_Positions[static_cast<size_t>(i)] : Vector3::zero();
}

Vector3 LineRenderer::WorldPoint(int i) const {
    // The index is not checked here: bounds and Draw, its callers, stay below positionCount().
    Vector3 p = m_Positions[static_cast<size_t>(i)];
    return useWorldSpace ? p : transform()->TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
    if (m_Positions.empty()) return Renderer::bounds();
    Bounds b(WorldPoint(0), Vector3::zero());
    for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPoint(i));
    return b;
}

void LineRenderer::Draw(RenderBatch& batch, const Camera& camera) {
    int n = positionCount();
    if (n < 2) return;
    Affine2D toScreen = camera.WorldToScreen();
    int segments = loop ? n : n - 1;
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.reserve(static_cast<size_t>(segments) * 4);
    for (int s = 0; s < segments; ++s) {
        // The wrap matters only for a loop: with 4 points its last segment, s = 3, joins point 3
        // to point 0.
        int a = s, b = (s + 1) % n;
        float ta = static_cast<float>(s) / static_cast<float>(segments);
        float tb = static_cast<float>(s + 1) / static_cast<float>(segments);
        Vector2 pa = toScreen.Apply(WorldPoint(a)), pb = toScreen.Apply(WorldPoint(b));
        Vector2 dir = (pb - pa).normalized();
        // Points that fall on the same screen position give no direction for a normal, so the
        // segment is skipped.
        if (dir.sqrMagnitude() == 0) continue;
        Vector2 normal{-dir.y, dir.x};
        // Widths are in world units; the camera's scale turns them into pixels.
        float scale = toScreen.ApplyVector({0, 1}).magnitude();
        // Half the width goes to each side: width 0.2, multiplier 1 and 50 pixels per unit give
        // 0.2 * 50 * 0.5 = 5 pixels.
        float wa = Mathf::LerpUnclamped(startWidth, endWidth, ta) * widthMultiplier * scale * 0.5f;
        float wb = Mathf::LerpUnclamped(startWidth, endWidth, tb) * widthMultiplier * scale * 0.5f;
        Color32 ca = Color32::From(Color::Lerp(startColor, endColor, ta));
        Color32 cb = Color32::From(Color::Lerp(startColor, endColor, tb));
        int base = static_cast<int>(v.size());
        v.push_back({pa - normal * wa, ca, {}});
        v.push_back({pb - normal * wb, cb, {}});
        v.push_back({pb + normal * wb, cb, {}});
        v.push_back({pa + normal * wa, ca, {}});
        for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
    }
    batch.Triangles(nullptr, v, idx);
}

}  // namespace Engine
