/*
 * Holds the points and styling of a line; Draw reads them afresh on each call, so a change needs
 * no further step to show.
 */
#pragma once
// A polyline of world (or local) points drawn as a strip of the given width and colours.
#include <vector>

#include "platform/render/Renderer.h"

namespace Engine {

class LineRenderer : public Renderer {
public:
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    // When false, points pass through the transform on each read, so the line follows its object.
    bool useWorldSpace = true;
    bool loop = false;

    void Awake() override;
    int positionCount() const { return static_cast<int>(m_Positions.size()); }
    void SetPositionCount(int n);
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    // Replaces the count as well as the points, unlike SetPosition, which ignores an index out of
    // range.
    void SetPositions(const std::vector<Vector3>& points) { m_Positions = points; }
    const std::vector<Vector3>& positions() const { return m_Positions; }
    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColor(Color c) { startColor = endColor = c; }

    Bounds bounds() const override;
    void Draw(RenderBatch& batch, const Camera& camera) override;

private:
    Vector3 WorldPoint(int i) const;
    std::vector<Vector3> m_Positions;
};

}  // namespace Engine
