#pragma once
// The average colour of a texture over a set of its pixels. The set is kept as runs of
// consecutive pixel indices, so a measure reads the counted pixels straight through.
#include <cstddef>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

namespace Engine {

class PixelMask {
public:
    struct Run {
        size_t start, length;  // pixel indices [start, start + length)
    };
    // Every pixel of a width x height texture.
    static PixelMask All(int width, int height);
    // The pixels that are not fully transparent in `source` (of the same size as the measured
    // texture).
    static PixelMask FromOpaque(const Texture2D& source);

    const std::vector<Run>& runs() const { return m_Runs; }
    size_t count() const { return m_Count; }
    size_t pixelCount() const { return m_Pixels; }  // size of the texture it was made for

private:
    std::vector<Run> m_Runs;
    size_t m_Count = 0;
    size_t m_Pixels = 0;
};

// Mean of the straight RGBA values (0..1) of the pixels in `mask` (every pixel without one).
// Pixels erased to alpha 0 count like any other. Clear (0, 0, 0, 0) when nothing is counted
// or the mask was made for another size.
Color AverageColor(const Texture2D& texture, const PixelMask* mask = nullptr);

}  // namespace Engine
