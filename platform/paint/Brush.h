#pragma once
// The brush of a paint surface: a round dab of a colour that either paints over the layer or
// erases it (lowers its alpha, keeping its colour).
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

enum class PaintMode { Paint = 0, Erase = 1 };

// Hard: full strength to the rim with a one-pixel smooth edge. Soft: strength falls off
// smoothly over the outer part of the radius.
enum class BrushEdge { Hard = 0, Soft = 1 };

struct Brush {
    // Size factor; a dab's diameter in texture pixels is size x pixelSize (x pressure).
    float size = 0.5f;
    float pixelSize = 64.0f;  // diameter in texture pixels at size 1
    Color color = Color::black();
    PaintMode mode = PaintMode::Paint;
    BrushEdge edge = BrushEdge::Hard;

    float DiameterPixels(float sizeFactor) const { return sizeFactor * pixelSize; }
};

// A set of brushes to choose from.
struct BrushPresets {
    std::vector<Brush> brushes;
};

}  // namespace Engine
