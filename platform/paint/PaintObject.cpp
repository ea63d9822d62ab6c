/*
 * Collects stroke points and hands them to the manager as dabs with pixel diameters.
 * AddStrokePoint stages points in pendingLine for RenderPending to draw later, while DrawPoint and
 * DrawPolyline draw at once. m_IsPainting tells RenderPending whether a batch goes on with the
 * running stroke, so SetPainting and FinishPainting draw first and drop the flag afterwards.
 */
#include "platform/paint/PaintObject.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/paint/PaintManager.h"

namespace Engine {

Transform* PaintObject::ObjectForPainting() const { return IsAlive(m_Manager) ? m_Manager->transform() : nullptr; }

Brush& PaintObject::brush() const { return m_Manager->brush; }

void PaintObject::SetPainting(bool painting) {
    if (!painting && m_IsPainting) {
        // Drawn while m_IsPainting is still true, so this batch shares the stroke's coverage;
        // otherwise a translucent brush would paint its overlap with the previous batch twice.
        RenderPending();
        pendingLine.Clear();
        m_Manager->EndStroke();
    }
    m_IsPainting = painting;
}

std::optional<Vector2> PaintObject::ScreenToTexture(Vector2 screenPosition) const {
    return m_Manager->ScreenToTexture(screenPosition);
}

std::optional<Vector2> PaintObject::WorldToTexture(Vector3 worldPosition) const {
    return m_Manager->WorldToTexture(worldPosition);
}

bool PaintObject::OnMouseButton(Vector2 screenPosition, float brushPressure) {
    if (!processInput) return false;
    const GameObject* go = m_Manager->gameObject();
    if (!go || !go->activeInHierarchy()) return false;
    auto tex = ScreenToTexture(screenPosition);
    inBounds = tex.has_value();
    // A miss does not end the stroke, so the next hit is joined to the last point by a straight
    // line.
    if (!tex) return false;
    pressure = brushPressure;
    AddStrokePoint(*tex, brush().size * brushPressure);
    return true;
}

void PaintObject::AddStrokePoint(Vector2 texturePosition, float sizeFactor) {
    if (!m_IsPainting) {
        // A new stroke: whatever is staged is drawn on its own first.
        RenderPending();
        pendingLine.Clear();
        m_Manager->EndStroke();
        m_IsPainting = true;
    }
    pendingLine.positions.push_back(texturePosition);
    pendingLine.brushSizes.push_back(sizeFactor);
    paintPosition = texturePosition;
    isRendered = false;
    isPaintingDone = true;
}

void PaintObject::DrawPoint(Vector2 texturePosition, float brushPressure) {
    pressure = brushPressure;
    paintPosition = texturePosition;
    isPaintingDone = true;
    m_Manager->DrawStroke({{texturePosition, brush().DiameterPixels(brush().size * brushPressure)}}, brush(), false);
}

void PaintObject::DrawPolyline(const std::vector<Vector2>& positions, const std::vector<float>& sizeFactors) {
    if (positions.empty()) return;
    Draw({positions, sizeFactors}, false);
    paintPosition = positions.back();
    isPaintingDone = true;
}

namespace {

// Size factor of every point, as LineData spells out.
std::vector<float> ResolveSizes(const LineData& line, float brushSize) {
    const size_t n = line.positions.size(), k = line.brushSizes.size();
    if (k == n) return line.brushSizes;
    if (k == 0) return std::vector<float>(n, brushSize);
    std::vector<float> out(n, line.brushSizes.front());
    // Callers pass at least one position, so from here n and k are both 2 or more: k - 2 cannot
    // wrap and n - 1 is not zero.
    if (k == 1 || n == 1) return out;
    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + Vector2::Distance(line.positions[i - 1], line.positions[i]);
    const float total = along.back();
    for (size_t i = 0; i < n; ++i) {
        // Sizes {1, 3} over points at x = 0, 1 and 4 give 1, 1.5 and 3. Points that all coincide
        // have no length and are spread by index.
        float f = total > 0 ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
        float at = f * static_cast<float>(k - 1);
        // The cap keeps i0 + 1 inside the sizes at the line's end, where frac becomes 1.
        size_t i0 = std::min(static_cast<size_t>(at), k - 2);
        float frac = at - static_cast<float>(i0);
        out[i] = line.brushSizes[i0] + (line.brushSizes[i0 + 1] - line.brushSizes[i0]) * frac;
    }
    return out;
}

}  // namespace

void PaintObject::Draw(const LineData& line, bool continues) {
    const Brush& b = brush();
    std::vector<float> sizes = ResolveSizes(line, b.size);
    std::vector<StrokePoint> points(line.positions.size());
    for (size_t i = 0; i < points.size(); ++i) points[i] = {line.positions[i], b.DiameterPixels(sizes[i])};
    m_Manager->DrawStroke(points, b, continues);
}

void PaintObject::RenderPending() {
    // Code that fills pendingLine itself must set isRendered to false, or its points are skipped
    // here.
    if (isRendered || pendingLine.empty()) {
        isRendered = true;
        return;
    }
    Draw(pendingLine, m_IsPainting);
    if (m_IsPainting) {
        // The last point stays so the stroke's next point joins on to it.
        Vector2 last = pendingLine.positions.back();
        // Worked out before the line is cut to one point, since the size can depend on the whole
        // line. Drawing this point again with the next batch adds nothing while the brush is
        // unchanged, as the coverage already holds it.
        float lastSize = ResolveSizes(pendingLine, brush().size).back();
        pendingLine.positions.assign(1, last);
        pendingLine.brushSizes.assign(1, lastSize);
    } else {
        pendingLine.Clear();
    }
    isRendered = true;
}

void PaintObject::Render() { m_Manager->Render(); }

void PaintObject::FinishPainting() {
    RenderPending();
    pendingLine.Clear();
    m_IsPainting = false;
    isPaintingDone = false;
    m_Manager->EndStroke();
    m_Manager->Render();
}

// Points drawn by an earlier render stay on the layer.
void PaintObject::ClearStrokeRecord() {
    pendingLine.Clear();
    paintPosition.reset();
    localPosition.reset();
    isRendered = true;
    m_IsPainting = false;
    m_Manager->EndStroke();
}

}  // namespace Engine
