// The rasteriser's strokes against a plain per-pixel model of how a stroke looks: round dabs
// along the polyline (an eighth of the smaller diameter apart), each the brush mask with its
// centre on the pixel that holds the dab's point; a pixel takes the strongest dab over it and the
// brush is blended once by that coverage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/paint.h"

using namespace Engine;

namespace {

struct Reference {
    std::vector<Color32> pixels;
    IntRect changed;
};

Reference ReferenceStroke(const Texture2D& before, const std::vector<StrokePoint>& points, const Brush& brush) {
    const int w = before.width(), h = before.height();
    std::vector<uint8_t> coverage(static_cast<size_t>(w) * h, 0);
    Reference ref{before.GetPixels32(), {}};
    BrushMaskCache masks;
    auto dab = [&](Vector2 p, float diameter) {
        const BrushMask* m = masks.Get(diameter * 0.5f, brush.edge);
        if (!m) return;
        const int x0 = static_cast<int>(std::floor(p.x)) - m->centre;
        const int y0 = static_cast<int>(std::floor(p.y)) - m->centre;
        for (int my = 0; my < m->side; ++my)
            for (int mx = 0; mx < m->side; ++mx) {
                const int x = x0 + mx, y = y0 + my;
                if (x < 0 || y < 0 || x >= w || y >= h || m->at(mx, my) == 0) continue;
                uint8_t& c = coverage[static_cast<size_t>(y) * w + x];
                c = std::max(c, m->at(mx, my));
                ref.changed.Include({x, y, x + 1, y + 1});
            }
    };
    dab(points[0].position, points[0].diameter);
    for (size_t i = 1; i < points.size(); ++i) {
        const StrokePoint& a = points[i - 1];
        const StrokePoint& b = points[i];
        const Vector2 d = b.position - a.position;
        const float step = std::max(0.5f, 0.125f * std::min(a.diameter, b.diameter));
        const int n = std::max(1, static_cast<int>(std::ceil(d.magnitude() / step)));
        for (int k = 1; k <= n; ++k) {
            const float f = static_cast<float>(k) / n;
            dab(a.position + d * f, a.diameter + (b.diameter - a.diameter) * f);
        }
    }
    const Color32 bc = Color32::From(brush.color);
    for (size_t i = 0; i < coverage.size(); ++i) {
        if (!coverage[i]) continue;
        const unsigned a = (coverage[i] * bc.a + 127u) / 255u;
        Color32& px = ref.pixels[i];
        if (brush.mode == PaintMode::Erase)
            px.a = static_cast<uint8_t>((px.a * (255 - a) + 127) / 255);
        else
            px = PaintRaster::Over(px, {bc.r, bc.g, bc.b, static_cast<uint8_t>(a)});
    }
    return ref;
}

// The largest difference of any channel of any pixel.
int WorstDifference(const std::vector<Color32>& got, const std::vector<Color32>& want) {
    int worst = 0;
    for (size_t i = 0; i < want.size(); ++i)
        worst = std::max({worst, std::abs(got[i].r - want[i].r), std::abs(got[i].g - want[i].g),
                          std::abs(got[i].b - want[i].b), std::abs(got[i].a - want[i].a)});
    return worst;
}

Brush MakeBrush(Color color, PaintMode mode = PaintMode::Paint, BrushEdge edge = BrushEdge::Hard) {
    Brush b;
    b.color = color;
    b.mode = mode;
    b.edge = edge;
    return b;
}

std::vector<StrokePoint> Wave(int n, Vector2 from, Vector2 to, float amplitude, float turns, float d0, float d1) {
    std::vector<StrokePoint> pts;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        pts.push_back({{from.x + (to.x - from.x) * t,
                        from.y + (to.y - from.y) * t + amplitude * std::sin(t * 6.2831853f * turns)},
                       d0 + (d1 - d0) * t});
    }
    return pts;
}

// A background that shows any pixel written by mistake.
void Pattern(Texture2D& t, uint8_t alpha) {
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            t.SetPixel32(
                x, y,
                {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5), static_cast<uint8_t>((x + y) * 3), alpha});
}

struct Case {
    std::string name;
    int w, h;
    uint8_t backgroundAlpha;
    Brush brush;
    std::vector<StrokePoint> points;
};

std::vector<Case> Cases() {
    const Brush black = MakeBrush(Color::black());
    return {
        {"straight", 150, 90, 255, black, {{{10.3f, 20.7f}, 24}, {{139.6f, 61.2f}, 24}}},
        {"sharp turn", 150, 90, 255, black, {{{12.5f, 15.2f}, 24}, {{130.1f, 45.9f}, 24}, {{20.8f, 70.4f}, 24}}},
        {"dot", 61, 47, 255, black, {{{30.2f, 20.9f}, 24}}},
        {"tiny dots", 40, 33, 255, black, {{{3.1f, 3.9f}, 1.5f}, {{5.0f, 7.2f}, 1.5f}, {{5.2f, 7.3f}, 3}}},
        {"clipped at every edge",
         83,
         71,
         255,
         black,
         {{{-15.0f, -8.0f}, 24},
          {{40.5f, 3.2f}, 24},
          {{95.0f, 30.0f}, 30},
          {{60.2f, 80.0f}, 18},
          {{-3.5f, 50.5f}, 24}}},
        {"entirely outside", 40, 40, 255, black, {{{-30, -30}, 24}, {{-30, 80}, 24}}},
        {"winding, diameter changing", 203, 150, 255, black, Wave(40, {8, 75}, {196, 75}, 60, 2.5f, 4, 30)},
        {"steep, down and up again",
         70,
         230,
         255,
         black,
         {{{20.4f, 8.1f}, 20}, {{27.9f, 221.5f}, 20}, {{49.2f, 12.6f}, 20}}},
        {"wider than a row of chunk bits",
         1100,
         46,
         255,
         black,
         {{{985.5f, 20.2f}, 24}, {{1031.0f, 25.7f}, 24}, {{1090.0f, 21.1f}, 24}}},
        {"dot across the 1024th column", 1100, 46, 255, black, {{{1023.5f, 20.2f}, 24}}},
        {"soft and translucent over translucent", 130, 100, 140,
         MakeBrush(Color(0.2f, 0.6f, 1, 0.5f), PaintMode::Paint, BrushEdge::Soft),
         Wave(12, {5, 50}, {125, 40}, 30, 1.2f, 20, 26)},
        {"erase",
         130,
         100,
         255,
         MakeBrush(Color(1, 1, 1, 0.8f), PaintMode::Erase),
         {{{10, 10}, 16}, {{120, 90}, 16}, {{10, 90}, 16}}},
    };
}

TEST(StrokeLook, MatchesTheDabModelWithinRounding) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        Texture2D tex(c.w, c.h);
        Pattern(tex, c.backgroundAlpha);
        const Reference ref = ReferenceStroke(tex, c.points, c.brush);
        const std::vector<Color32> before = tex.GetPixels32();

        StrokeRasterizer raster;
        const IntRect changed = raster.DrawStroke(tex, c.points, c.brush);

        EXPECT_EQ(changed.empty(), ref.changed.empty());
        if (!ref.changed.empty()) {
            EXPECT_EQ(changed.x0, ref.changed.x0);
            EXPECT_EQ(changed.y0, ref.changed.y0);
            EXPECT_EQ(changed.x1, ref.changed.x1);
            EXPECT_EQ(changed.y1, ref.changed.y1);
        }
        int worst = 0, worstX = -1, worstY = -1, outsideChanged = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const size_t i = static_cast<size_t>(y) * c.w + x;
                const Color32 got = tex.GetPixels32()[i], want = ref.pixels[i];
                const int diff = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b),
                                           std::abs(got.a - want.a)});
                if (diff > worst) {
                    worst = diff;
                    worstX = x;
                    worstY = y;
                }
                const bool inside = x >= changed.x0 && x < changed.x1 && y >= changed.y0 && y < changed.y1;
                outsideChanged += !inside && !(got == before[i]);
            }
        // Blending a pixel in more than one step rounds each step: one level apart at most.
        EXPECT_LE(worst, 1) << "at " << worstX << "," << worstY;
        EXPECT_EQ(outsideChanged, 0);
    }
}

TEST(StrokeLook, AStrokeDrawnInPiecesLooksLikeTheWholeStroke) {
    // Frame by frame, each call carries on from the last point of the one before; a new call
    // without `continues` over the same pixels paints on top of them again.
    struct Piecewise {
        std::string name;
        Brush brush;
        int rimY;  // a pixel below the first dab's centre (6, 40) that it covers only partly
    };
    const std::vector<StrokePoint> pts = Wave(9, {6, 40}, {120, 52}, 28, 1.3f, 18, 18);
    for (const Piecewise& c :
         {Piecewise{"opaque", MakeBrush(Color::black()), 31},
          Piecewise{"soft and translucent", MakeBrush(Color(0.9f, 0.1f, 0.3f, 0.6f), PaintMode::Paint, BrushEdge::Soft),
                    33},
          Piecewise{"erase", MakeBrush(Color(1, 1, 1, 0.7f), PaintMode::Erase), 31}}) {
        SCOPED_TRACE(c.name);
        Texture2D tex(127, 93);
        Pattern(tex, 255);
        const Reference ref = ReferenceStroke(tex, pts, c.brush);
        StrokeRasterizer raster;
        for (size_t i = 1; i < pts.size(); ++i) raster.DrawStroke(tex, {pts[i - 1], pts[i]}, c.brush, i > 1);
        EXPECT_LE(WorstDifference(tex.GetPixels32(), ref.pixels), 1);

        // The same stroke again as a new one strengthens every pixel the first one left below
        // full: here the first dab's centre and its rim below it.
        const Color32 centreBefore = tex.GetPixel32(6, 40), rimBefore = tex.GetPixel32(6, c.rimY);
        raster.DrawStroke(tex, pts, c.brush);
        const Color32 centre = tex.GetPixel32(6, 40), rim = tex.GetPixel32(6, c.rimY);
        EXPECT_NE(rim, rimBefore);
        EXPECT_EQ(centre == centreBefore, c.name == "opaque");
    }
}

TEST(StrokeLook, ANewStrokeCarriedOnOverAnOldOneOwesItNothing) {
    // The first stroke's coverage is forgotten when the second starts elsewhere, so where the
    // second carries on over the first it paints on top of it as a stroke of its own.
    const Brush brush = MakeBrush(Color(0.1f, 0.7f, 0.2f, 0.5f));
    Texture2D tex(120, 80);
    Pattern(tex, 255);
    StrokeRasterizer raster;
    raster.DrawStroke(tex, {{{20, 5}, 16}, {{21, 75}, 16}}, brush);
    // The second starts in the same rows but off to the side, then crosses the first.
    const std::vector<StrokePoint> second = {{{110, 41}, 12}, {{70, 38}, 12}, {{5, 44}, 12}};
    const Reference ref = ReferenceStroke(tex, second, brush);
    raster.DrawStroke(tex, {second[0], second[1]}, brush);
    raster.DrawStroke(tex, {second[1], second[2]}, brush, true);
    EXPECT_LE(WorstDifference(tex.GetPixels32(), ref.pixels), 1);
}

}  // namespace
