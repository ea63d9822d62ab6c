#include "platform/paint/PaintRaster.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/paint/PaintLayer.h"

namespace Engine {

void IntRect::Include(const IntRect& o) {
    if (o.empty()) return;
    if (empty()) {
        *this = o;
        return;
    }
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
}

void StrokeRasterizer::Spans::Reset(int h) {
    rowMin.assign(h, INT_MAX);
    rowMax.assign(h, -1);
    yMin = h;
    yMax = -1;
}

void StrokeRasterizer::Spans::Add(int y, int x0, int x1) {
    rowMin[y] = std::min(rowMin[y], x0);
    rowMax[y] = std::max(rowMax[y], x1);
    yMin = std::min(yMin, y);
    yMax = std::max(yMax, y);
}

void StrokeRasterizer::Prepare(int w, int h) {
    if (w == m_W && h == m_H) return;
    m_W = w;
    m_H = h;
    m_Coverage.assign(static_cast<size_t>(w) * h, 0);
    m_Stroke.assign(static_cast<size_t>(w) * h, 0);
    m_New.Reset(h);
    m_Done.Reset(h);
}

void StrokeRasterizer::EndStroke() {
    for (int y = m_Done.yMin; y <= m_Done.yMax; ++y) {
        if (m_Done.rowMin[y] > m_Done.rowMax[y]) continue;
        std::fill(m_Stroke.begin() + static_cast<ptrdiff_t>(y) * m_W + m_Done.rowMin[y],
                  m_Stroke.begin() + static_cast<ptrdiff_t>(y) * m_W + m_Done.rowMax[y] + 1, uint8_t{0});
        m_Done.rowMin[y] = INT_MAX;
        m_Done.rowMax[y] = -1;
    }
    m_Done.yMin = m_H;
    m_Done.yMax = -1;
}

void StrokeRasterizer::Stamp(Vector2 p, float diameter, BrushEdge edge) {
    const BrushMask* mask = m_Masks.Get(diameter * 0.5f, edge);
    if (!mask) return;
    // The mask's centre pixel goes on the pixel that holds the point.
    int x0 = static_cast<int>(std::floor(p.x)) - mask->centre;
    int y0 = static_cast<int>(std::floor(p.y)) - mask->centre;
    const int mxBegin = std::max(0, -x0), mxEnd = std::min(mask->side, m_W - x0);
    const int myBegin = std::max(0, -y0), myEnd = std::min(mask->side, m_H - y0);
    if (mxBegin >= mxEnd || myBegin >= myEnd) return;
    for (int my = myBegin; my < myEnd; ++my) {
        const int b = std::max(mxBegin, mask->rowBegin[my]), e = std::min(mxEnd, mask->rowEnd[my]);
        if (b >= e) continue;
        const int y = y0 + my;
        const uint8_t* src = &mask->coverage[static_cast<size_t>(my) * mask->side];
        uint8_t* dst = &m_Coverage[static_cast<size_t>(y) * m_W + x0];
        for (int mx = b; mx < e; ++mx) dst[mx] = std::max(dst[mx], src[mx]);
        m_New.Add(y, x0 + b, x0 + e - 1);
    }
}

IntRect StrokeRasterizer::Blend(Texture2D& target, const Brush& brush) {
    IntRect changed;
    if (m_New.yMin > m_New.yMax) return changed;
    const Color32 bc = Color32::From(brush.color);
    const bool erase = brush.mode == PaintMode::Erase;
    Color32* px = target.pixels().data();
    int xMin = INT_MAX, xMax = -1;
    for (int y = m_New.yMin; y <= m_New.yMax; ++y) {
        const int r0 = m_New.rowMin[y], r1 = m_New.rowMax[y];
        if (r0 > r1) continue;
        xMin = std::min(xMin, r0);
        xMax = std::max(xMax, r1);
        m_Done.Add(y, r0, r1);
        uint8_t* cov = &m_Coverage[static_cast<size_t>(y) * m_W];
        uint8_t* done = &m_Stroke[static_cast<size_t>(y) * m_W];
        Color32* row = px + static_cast<size_t>(y) * m_W;
        for (int x = r0; x <= r1; ++x) {
            // Long runs of untouched pixels lie between the crossings of a winding stroke.
            if (x + 8 <= r1 + 1) {
                uint64_t word;
                std::memcpy(&word, cov + x, sizeof word);
                if (word == 0) {
                    x += 7;
                    continue;
                }
            }
            const unsigned c = cov[x];
            if (!c) continue;
            cov[x] = 0;
            const unsigned before = done[x];
            if (c <= before) continue;
            done[x] = static_cast<uint8_t>(c);
            // The strength this pixel still lacks: painting `was`, then `a`, equals painting `now`.
            const unsigned now = (c * bc.a + 127) / 255;
            unsigned a = now;
            if (before) {
                const unsigned was = (before * bc.a + 127) / 255;
                if (now <= was) continue;
                a = ((now - was) * 255 + (255 - was) / 2) / (255 - was);
            }
            Color32& d = row[x];
            if (erase) {
                d.a = static_cast<uint8_t>((d.a * (255 - a) + 127) / 255);
            } else if (a == 255) {
                d = {bc.r, bc.g, bc.b, 255};
            } else {
                d = PaintRaster::Over(d, {bc.r, bc.g, bc.b, static_cast<uint8_t>(a)});
            }
        }
        m_New.rowMin[y] = INT_MAX;
        m_New.rowMax[y] = -1;
    }
    changed = {xMin, m_New.yMin, xMax + 1, m_New.yMax + 1};
    m_New.yMin = m_H;
    m_New.yMax = -1;
    return changed;
}

IntRect StrokeRasterizer::DrawStroke(Texture2D& target, const std::vector<StrokePoint>& points, const Brush& brush,
                                     bool continues) {
    if (points.empty()) return {};
    Prepare(target.width(), target.height());
    if (!continues) EndStroke();
    // Dabs are blended in short runs: a run's rows hold only its own narrow spans, where a
    // whole winding stroke would make each row's span reach from crossing to crossing. The
    // stroke coverage carried between runs keeps their overlaps from adding up.
    IntRect changed;
    int pending = 0;
    auto stamp = [&](Vector2 p, float diameter) {
        Stamp(p, diameter, brush.edge);
        if (++pending >= 16) {
            changed.Include(Blend(target, brush));
            pending = 0;
        }
    };
    stamp(points[0].position, points[0].diameter);
    for (size_t i = 1; i < points.size(); ++i) {
        const StrokePoint& a = points[i - 1];
        const StrokePoint& b = points[i];
        Vector2 d = b.position - a.position;
        float len = d.magnitude();
        // Dabs an eighth of the smaller diameter apart keep the rim of the chain smooth.
        float step = std::max(0.5f, 0.125f * std::min(a.diameter, b.diameter));
        int n = std::max(1, static_cast<int>(std::ceil(len / step)));
        for (int k = 1; k <= n; ++k) {
            float f = static_cast<float>(k) / n;
            stamp(a.position + d * f, a.diameter + (b.diameter - a.diameter) * f);
        }
    }
    changed.Include(Blend(target, brush));
    return changed;
}

namespace PaintRaster {

void FillColor(Texture2D& target, Color32 c) { target.Fill(c); }

void FillPattern(Texture2D& target, const Texture2D& pattern) {
    const int w = target.width(), h = target.height(), pw = pattern.width(), ph = pattern.height();
    const Color32* src = pattern.GetPixels32().data();
    Color32* dst = target.pixels().data();
    for (int y = 0; y < h; ++y) {
        const Color32* prow = src + static_cast<size_t>(y % ph) * pw;
        Color32* row = dst + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) row[x] = prow[x % pw];
    }
}

std::shared_ptr<Texture2D> Resized(const Texture2D& source, int width, int height) {
    auto out = std::make_shared<Texture2D>(width, height);
    out->name = source.name;
    const int sw = source.width(), sh = source.height();
    if (sw == out->width() && sh == out->height()) {
        out->SetPixels32(source.GetPixels32());
        return out;
    }
    const Color32* src = source.GetPixels32().data();
    Color32* dst = out->pixels().data();
    for (int y = 0; y < out->height(); ++y) {
        int sy = static_cast<int>((static_cast<int64_t>(y) * 2 + 1) * sh / (2 * static_cast<int64_t>(out->height())));
        for (int x = 0; x < out->width(); ++x) {
            int sx =
                static_cast<int>((static_cast<int64_t>(x) * 2 + 1) * sw / (2 * static_cast<int64_t>(out->width())));
            dst[static_cast<size_t>(y) * out->width() + x] = src[static_cast<size_t>(sy) * sw + sx];
        }
    }
    return out;
}

void Composite(const std::vector<std::shared_ptr<PaintLayer>>& layers, Texture2D& out, IntRect area) {
    const int w = out.width(), h = out.height();
    area.x0 = std::max(area.x0, 0);
    area.y0 = std::max(area.y0, 0);
    area.x1 = std::min(area.x1, w);
    area.y1 = std::min(area.y1, h);
    if (area.empty()) return;
    Color32* dst = out.pixels().data();
    const size_t span = static_cast<size_t>(area.x1 - area.x0);
    bool first = true;
    for (const auto& layer : layers) {
        if (!layer || !layer->enabled || !layer->texture || layer->opacity <= 0) continue;
        const Texture2D& tex = *layer->texture;
        if (tex.width() != w || tex.height() != h) continue;
        const unsigned op = static_cast<unsigned>(std::lround(std::clamp(layer->opacity, 0.0f, 1.0f) * 255.0f));
        const Color32* src = tex.GetPixels32().data();
        for (int y = area.y0; y < area.y1; ++y) {
            const size_t at = static_cast<size_t>(y) * w + area.x0;
            if (first && op == 255) {
                std::memcpy(dst + at, src + at, span * sizeof(Color32));
                continue;
            }
            for (size_t i = 0; i < span; ++i) {
                Color32 s = src[at + i];
                if (op != 255) s.a = static_cast<uint8_t>((s.a * op + 127) / 255);
                dst[at + i] = first ? s : Over(dst[at + i], s);
            }
        }
        first = false;
    }
    if (first) {
        for (int y = area.y0; y < area.y1; ++y)
            std::fill_n(dst + static_cast<size_t>(y) * w + area.x0, span, Color32{});
    }
}

}  // namespace PaintRaster

}  // namespace Engine
