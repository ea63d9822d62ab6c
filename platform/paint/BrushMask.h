#pragma once
// Precomputed dab masks: the coverage (0..255) of a round dab centred on a pixel centre, one
// per quarter-pixel radius and edge kind, made once and reused by every stroke.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/paint/Brush.h"

namespace Engine {

struct BrushMask {
    int side = 0;                                    // the mask is side x side pixels
    int centre = 0;                                  // the dab's centre pixel is (centre, centre)
    std::vector<uint8_t> coverage;                   // row-major, bottom row first
    std::vector<int> rowBegin, rowEnd;               // per row, the columns [begin, end) that are not zero
    int xBegin = 0, xEnd = 0, yBegin = 0, yEnd = 0;  // the bounds of the pixels that are not zero
    // The rows again, `stride` bytes apart, each with 16 zero bytes before it and at least 16
    // after it: 16-byte blocks may be read from up to 16 bytes before a row's first column
    // to 16 bytes past its last. `paddedRow(y)` is column 0 of row y.
    int stride = 0;
    std::vector<uint8_t> padded;
    const uint8_t* paddedRow(int y) const { return &padded[static_cast<size_t>(y) * stride + 16]; }
    uint8_t at(int x, int y) const { return coverage[static_cast<size_t>(y) * side + x]; }
};

class BrushMaskCache {
public:
    // Radius in pixels, rounded to a quarter pixel; null for a dab too small to touch a pixel.
    const BrushMask* Get(float radius, BrushEdge edge);
    static BrushMask Make(float radius, BrushEdge edge);
    size_t size() const { return m_Masks.size(); }

private:
    std::map<std::pair<int, int>, BrushMask> m_Masks;
};

}  // namespace Engine
