#include "platform/paint/AverageColor.h"

#include <algorithm>
#include <cstdint>

namespace Engine {

PixelMask PixelMask::All(int width, int height) {
    PixelMask m;
    m.m_Pixels = static_cast<size_t>(width) * height;
    m.m_Count = m.m_Pixels;
    if (m.m_Count) m.m_Runs.push_back({0, m.m_Count});
    return m;
}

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
    if (mask->pixelCount() != px.size() || mask->count() == 0) return Color::clear();
    uint64_t r = 0, g = 0, b = 0, a = 0;
    const Color32* data = px.data();
    for (const auto& run : mask->runs()) {
        // 32-bit partial sums over chunks of 2^20 pixels never overflow and keep the loop simple.
        for (size_t done = 0; done < run.length;) {
            const size_t len = std::min<size_t>(run.length - done, size_t{1} << 20);
            const Color32* p = data + run.start + done;
            uint32_t rr = 0, gg = 0, bb = 0, aa = 0;
            for (size_t k = 0; k < len; ++k) {
                rr += p[k].r;
                gg += p[k].g;
                bb += p[k].b;
                aa += p[k].a;
            }
            r += rr;
            g += gg;
            b += bb;
            a += aa;
            done += len;
        }
    }
    const double n = static_cast<double>(mask->count()) * 255.0;
    return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), static_cast<float>(a / n)};
}

}  // namespace Engine
