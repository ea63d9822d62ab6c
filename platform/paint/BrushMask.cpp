/*
 * Builds round brush masks and caches them by rounded radius and edge kind. Make computes the
 * coverage first, then derives the row spans, the overall bounds and the padded copy from it, so
 * those steps must follow the coverage loop.
 */
#include "platform/paint/BrushMask.h"

#include <algorithm>
#include <cmath>

namespace Engine {

BrushMask BrushMaskCache::Make(float radius, BrushEdge edge) {
    BrushMask m;
    // Leaves room for the smooth edge: radius 2 gives centre 3 and side 7.
    m.centre = static_cast<int>(std::ceil(radius + 0.5f));
    m.side = m.centre * 2 + 1;
    m.coverage.assign(static_cast<size_t>(m.side) * m.side, 0);
    const float softWidth = radius * 0.6f;
    for (int y = 0; y < m.side; ++y) {
        for (int x = 0; x < m.side; ++x) {
            float dx = static_cast<float>(x - m.centre), dy = static_cast<float>(y - m.centre);
            float d = std::sqrt(dx * dx + dy * dy);
            float c;
            if (edge == BrushEdge::Hard) {
                // A pixel exactly at the radius gets half coverage, stored as 128.
                c = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            } else {
                // For radius 10 the fall-off is 6 wide: full strength up to distance 4, half at 7,
                // zero at 10.
                float t = std::clamp((radius - d) / softWidth, 0.0f, 1.0f);
                c = t * t * (3 - 2 * t);
            }
            m.coverage[static_cast<size_t>(y) * m.side + x] = static_cast<uint8_t>(std::lround(c * 255.0f));
        }
    }
    m.rowBegin.assign(m.side, 0);
    m.rowEnd.assign(m.side, 0);
    for (int y = 0; y < m.side; ++y) {
        const uint8_t* row = &m.coverage[static_cast<size_t>(y) * m.side];
        int b = 0, e = m.side;
        while (b < e && row[b] == 0) ++b;
        while (e > b && row[e - 1] == 0) --e;
        m.rowBegin[y] = b;
        m.rowEnd[y] = e;
    }
    // The minimums start at the far side so that the first row with coverage replaces them.
    m.xBegin = m.side;
    m.yBegin = m.side;
    for (int y = 0; y < m.side; ++y) {
        if (m.rowBegin[y] >= m.rowEnd[y]) continue;
        m.xBegin = std::min(m.xBegin, m.rowBegin[y]);
        m.xEnd = std::max(m.xEnd, m.rowEnd[y]);
        m.yBegin = std::min(m.yBegin, y);
        m.yEnd = y + 1;
    }
    if (m.xBegin >= m.xEnd) m.xBegin = m.xEnd = m.yBegin = m.yEnd = 0;
    // Side 7 gives a stride of 48: 16 zero bytes, 7 of coverage and 25 more zeros.
    m.stride = (m.side + 15) / 16 * 16 + 32;
    m.padded.assign(static_cast<size_t>(m.stride) * m.side, 0);
    for (int y = 0; y < m.side; ++y)
        std::copy_n(&m.coverage[static_cast<size_t>(y) * m.side], m.side,
                    &m.padded[static_cast<size_t>(y) * m.stride + 16]);
    return m;
}

const BrushMask* BrushMaskCache::Get(float radius, BrushEdge edge) {
    if (!(radius > 0)) return nullptr;
    // Radius 2.6 becomes 10 quarters, and 0.1 becomes 0 and gets no mask.
    int quarters = static_cast<int>(std::lround(radius * 4.0f));
    if (quarters <= 0) return nullptr;
    auto key = std::make_pair(quarters, static_cast<int>(edge));
    auto it = m_Masks.find(key);
    // Made from the rounded radius, so the mask does not depend on which request came first. Map
    // entries stay in place as others are added, which keeps returned pointers valid.
    if (it == m_Masks.end()) it = m_Masks.emplace(key, Make(quarters / 4.0f, edge)).first;
    return &it->second;
}

}  // namespace Engine
