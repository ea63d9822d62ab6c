/*
 * Averages a texture's pixels by walking a mask's runs and summing each channel in whole numbers,
 * dividing just once at the end. Both mask builders record the pixel total they were made for, and
 * AverageColor compares it with the texture before it reads through the runs.
 */
#include "platform/paint/AverageColor.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace Engine {

// Pixels are summed as words: r in the low byte.
static_assert(std::endian::native == std::endian::little);

PixelMask PixelMask::All(int width, int height) {
    PixelMask m;
    m.m_Pixels = static_cast<size_t>(width) * height;
    m.m_Count = m.m_Pixels;
    if (m.m_Count) m.m_Runs.push_back({0, m.m_Count});
    return m;
}

// Skips transparent pixels and then takes opaque ones in turn: alphas 0, 9, 9, 0, 5 give the runs
// {1, 2} and {4, 1} and a count of 3. A run may continue from one row into the next.
PixelMask PixelMask::FromOpaque(const Texture2D& source) {
    PixelMask m;
    const auto& px = source.GetPixels32();
    m.m_Pixels = px.size();
    size_t i = 0;
    while (i < px.size()) {
        while (i < px.size() && px[i].a == 0) ++i;
        size_t start = i;
        while (i < px.size() && px[i].a != 0) ++i;
        if (i > start) {
            m.m_Runs.push_back({start, i - start});
            m.m_Count += i - start;
        }
    }
    return m;
}

Color AverageColor(const Texture2D& texture, const PixelMask* mask) {
    const auto& px = texture.GetPixels32();
    PixelMask all;
    if (!mask) {
        all = PixelMask::All(texture.width(), texture.height());
        mask = &all;
    }
    // Keeps runs of a larger texture from reading past the pixels, and an empty mask from dividing
    // by zero.
    if (mask->pixelCount() != px.size() || mask->count() == 0) return Color::clear();
    uint64_t r = 0, g = 0, b = 0, a = 0;
    const Color32* data = px.data();
    auto one = [&](const Color32& c) {
        r += c.r;
        g += c.g;
        b += c.b;
        a += c.a;
    };
    for (const auto& run : mask->runs()) {
        const Color32* p = data + run.start;
        const Color32* end = p + run.length;
        // Two pixels per 64-bit word: red and blue in the 16-bit lanes of one sum, green and
        // alpha in the other. A lane takes 256 additions of at most 255 before it could carry.
        if ((run.start & 1) != 0 && p < end) one(*p++);
        constexpr uint64_t kLanes = 0x00FF00FF00FF00FFull;
        while (end - p >= 2) {
            // A full batch reaches at most 256 x 255 = 65280 per lane, which still fits in 16
            // bits; the lanes are then emptied into the 64-bit totals.
            const size_t pairs = std::min<size_t>(static_cast<size_t>(end - p) / 2, 256);
            uint64_t rb = 0, ga = 0;
            for (size_t k = 0; k < pairs; ++k) {
                uint64_t w;
                std::memcpy(&w, p + 2 * k, sizeof w);
                rb += w & kLanes;
                ga += (w >> 8) & kLanes;
            }
            // Lanes 0 and 2 hold the red of the two pixels, lanes 1 and 3 their blue.
            r += (rb & 0xFFFF) + ((rb >> 32) & 0xFFFF);
            b += ((rb >> 16) & 0xFFFF) + (rb >> 48);
            g += (ga & 0xFFFF) + ((ga >> 32) & 0xFFFF);
            a += ((ga >> 16) & 0xFFFF) + (ga >> 48);
            p += 2 * pairs;
        }
        // An odd pixel left at the end of the run has no partner and is added alone.
        if (p < end) one(*p);
    }
    const double n = static_cast<double>(mask->count()) * 255.0;
    return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), static_cast<float>(a / n)};
}

}  // namespace Engine
