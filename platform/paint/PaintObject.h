#pragma once
// The paint object of a paint manager: turns pointer steps, dots and polylines into dabs on the
// manager's current layer. Stroke points wait in `pendingLine` until the next render (the
// manager renders once a frame, or at once when asked); after a render the last point stays
// behind so the stroke's next point joins on. The state is open so that painting operations of
// the game's own (world-space strokes, staged polylines) can be built on top of it.
#include <optional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/paint/Brush.h"

namespace Engine {

class PaintManager;
class Transform;

// Stroke data waiting to be drawn: texture positions and brush size factors. One size per
// position gives each point its own size; any other count spreads the sizes evenly over the
// polyline's length (two sizes: from the first to the last); none uses the brush's size.
struct LineData {
    std::vector<Vector2> positions;
    std::vector<float> brushSizes;
    void Clear() {
        positions.clear();
        brushSizes.clear();
    }
    bool empty() const { return positions.empty(); }
};

class PaintObject {
public:
    explicit PaintObject(PaintManager& manager) : m_Manager(&manager) {}
    virtual ~PaintObject() = default;
    PaintObject(const PaintObject&) = delete;
    PaintObject& operator=(const PaintObject&) = delete;

    PaintManager& manager() const { return *m_Manager; }
    // The object that shows the surface; null once it has been destroyed.
    Transform* ObjectForPainting() const;
    Brush& brush() const;

    // --- state ---
    LineData pendingLine;
    std::optional<Vector2> paintPosition;  // the last texture position painted at
    std::optional<Vector3> localPosition;
    float pressure = 1.0f;
    bool processInput = true;     // pointer steps are ignored when false
    bool inBounds = false;        // the last pointer step hit the surface
    bool isPaintingDone = false;  // something was painted since the last FinishPainting
    bool isRendered = true;       // `pendingLine` has been drawn
    bool isPainting() const { return m_IsPainting; }
    // Starting marks a stroke in progress; ending draws what is pending and forgets the
    // stroke, so the next point starts a new one instead of joining on.
    void SetPainting(bool painting);

    // --- mapping ---
    // The kit's screen-to-texture lookup through the manager's camera mapping; empty when
    // the position misses the surface (or no camera mapping is known).
    std::optional<Vector2> ScreenToTexture(Vector2 screenPosition) const;
    std::optional<Vector2> WorldToTexture(Vector3 worldPosition) const;

    // --- painting ---
    // One step of a held pointer at a screen position: a stroke point with size brush size x
    // pressure where it hits the surface. Ignored when input is off or the manager's object is
    // inactive. Answers whether a point was added.
    virtual bool OnMouseButton(Vector2 screenPosition, float brushPressure = 1.0f);
    // Appends a point to the stroke in progress (starting one when none is).
    void AddStrokePoint(Vector2 texturePosition, float sizeFactor);
    // One dab at once at a texture position, brush size x pressure.
    void DrawPoint(Vector2 texturePosition, float brushPressure = 1.0f);
    // A polyline at once, sizes as LineData says; no stroke is left in progress.
    void DrawPolyline(const std::vector<Vector2>& positions, const std::vector<float>& sizeFactors);
    // Draws `pendingLine` into the current layer when it has not been drawn yet.
    void RenderPending();
    // RenderPending, then the manager composites its layers.
    void Render();
    // Ends the stroke: what is pending is drawn, the layers composited, the stroke forgotten.
    void FinishPainting();
    // Forgets the stroke and its pending data without drawing them.
    void ClearStrokeRecord();

private:
    void Draw(const LineData& line, bool continues);
    PaintManager* m_Manager;
    bool m_IsPainting = false;
};

}  // namespace Engine
