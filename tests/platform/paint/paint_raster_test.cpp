/*
 * Checks the painting primitives on small textures: StrokeRasterizer draws dabs and joined
 * segments, PaintRaster fills and composites, and SurfaceMapping converts between world and
 * texture coordinates. A Brush supplies colour, mode and edge, while each StrokePoint carries a
 * position and its own diameter. StrokeRasterizer remembers the current stroke between calls, so a
 * later call can continue it by passing true as the last argument.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/paint.h"
#include "platform/paint/PaintLayer.h"

using namespace Engine;

namespace {

std::shared_ptr<Texture2D> Blank(int w, int h, Color32 c = {}) {
    auto t = std::make_shared<Texture2D>(w, h);
    t->Fill(c);
    return t;
}

// The sizes set here do not limit the strokes below, which take their diameter from each point:
// the polyline test draws 4 to 24 pixels wide with this brush.
Brush MakeBrush(Color color, PaintMode mode = PaintMode::Paint, BrushEdge edge = BrushEdge::Hard) {
    Brush b;
    b.size = 1;
    b.pixelSize = 10;
    b.color = color;
    b.mode = mode;
    b.edge = edge;
    return b;
}

// Answers 0 when the whole texture has the given colour, which is how the fill test uses it.
int CountTouched(const Texture2D& t, Color32 untouched) {
    int n = 0;
    for (const auto& p : t.GetPixels32()) n += !(p == untouched);
    return n;
}

// Pixels of column x whose alpha is at least half.
int ColumnHeight(const Texture2D& t, int x) {
    // An antialiased rim pixel is rounded in or out at half coverage, hence the tolerance of 1 in
    // the callers.
    int n = 0;
    for (int y = 0; y < t.height(); ++y) n += t.GetPixel32(x, y).a >= 128;
    return n;
}

}  // namespace

TEST(StrokeRasterizer, DabCoversTheRoundOfItsDiameter) {
    struct Case {
        BrushEdge edge;
        float centreAlphaMin;    // at the centre
        float ringMin, ringMax;  // alpha at 3.5 px from the centre (radius 5)
    };
    for (Case c : {Case{BrushEdge::Hard, 1.0f, 1.0f, 1.0f}, Case{BrushEdge::Soft, 1.0f, 0.05f, 0.6f}}) {
        SCOPED_TRACE(static_cast<int>(c.edge));
        auto tex = Blank(41, 41);
        StrokeRasterizer r;
        // Pixel centres lie at half coordinates, so (20.5, 20.5) is the middle of pixel (20, 20)
        // and the distances below can be taken between whole indexes.
        IntRect changed =
            r.DrawStroke(*tex, {{{20.5f, 20.5f}, 10.0f}}, MakeBrush(Color::black(), PaintMode::Paint, c.edge));
        EXPECT_GE(tex->GetPixel(20, 20).a, c.centreAlphaMin);
        EXPECT_EQ(tex->GetPixel32(20, 20).r, 0);
        float ring = tex->GetPixel(20 + 3, 20 + 2).a;  // about 3.6 px out
        EXPECT_GE(ring, c.ringMin);
        EXPECT_LE(ring, c.ringMax);
        // Nothing at or beyond the rim, and nothing outside the answered rectangle.
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 41; ++x) {
                float d = std::hypot(x - 20.0f, y - 20.0f);
                // The 0.6 beyond the radius of 5 leaves room for partly covered rim pixels. The
                // rectangle is half-open: x1 and y1 are the first column and row outside it.
                bool outside = d >= 5.6f || x < changed.x0 || x >= changed.x1 || y < changed.y0 || y >= changed.y1;
                if (outside) {
                    EXPECT_EQ(tex->GetPixel32(x, y).a, 0) << x << "," << y;
                }
            }
        // Radius 5 gives about 78.5 pixels. A soft dab fades towards its rim and sums to less, so
        // it is not measured.
        if (c.edge == BrushEdge::Hard) {
            // The painted area (coverage summed) is the disc's.
            float area = 0;
            for (const auto& p : tex->GetPixels32()) area += p.a / 255.0f;
            EXPECT_NEAR(area, Mathf::PI * 25, 1.5f);
        }
    }
}

TEST(StrokeRasterizer, DabsAtTheEdgesAreClipped) {
    auto tex = Blank(8, 8);
    StrokeRasterizer r;
    // With radius 5, the dab at (-3, 4) still reaches x = 2 from outside, while the one at (12,
    // 12) passes the corner about 5.7 away and touches nothing.
    for (Vector2 p : {Vector2{0, 0}, Vector2{7.9f, 7.9f}, Vector2{-3, 4}, Vector2{12, 12}, Vector2{-100, -100}})
        r.DrawStroke(*tex, {{p, 10.0f}}, MakeBrush(Color::black()));
    EXPECT_EQ(tex->GetPixel32(0, 0).a, 255);
    EXPECT_EQ(tex->GetPixel32(7, 7).a, 255);
}

TEST(StrokeRasterizer, EraseLowersAlphaAndKeepsColour) {
    auto tex = Blank(21, 21, {255, 200, 100, 255});
    StrokeRasterizer r;
    // The brush is white and the picture is not, so an eraser that also wrote its own colour would
    // change green and blue.
    r.DrawStroke(*tex, {{{10.5f, 10.5f}, 10.0f}}, MakeBrush(Color::white(), PaintMode::Erase));
    EXPECT_EQ(tex->GetPixel32(10, 10), (Color32{255, 200, 100, 0}));
    EXPECT_EQ(tex->GetPixel32(0, 0), (Color32{255, 200, 100, 255}));
    // Half-strength eraser takes half.
    auto half = Blank(21, 21, {255, 255, 255, 255});
    r.DrawStroke(*half, {{{10.5f, 10.5f}, 10.0f}}, MakeBrush(Color(1, 1, 1, 0.5f), PaintMode::Erase));
    // The brush's alpha is the eraser's strength: 255 x 0.5 = 127.5, and the tolerance accepts
    // either rounding.
    EXPECT_NEAR(half->GetPixel32(10, 10).a, 127, 1);
}

TEST(StrokeRasterizer, OverlappingDabsOfOneStrokeDoNotBuildUp) {
    // A translucent stroke doubling back over itself, drawn in one call and in pieces that
    // continue each other, must match a single pass: no darker beads where pieces meet.
    const Brush b = MakeBrush(Color(0, 0, 1, 0.5f));
    // At diameter 6 the lanes along y = 10 and y = 12 overlap from y = 9 to y = 13, so pixel (17,
    // 11) is covered twice.
    std::vector<StrokePoint> pts = {{{5, 10}, 6}, {{30, 10}, 6}, {{30, 12}, 6}, {{5, 12}, 6}};
    auto whole = Blank(40, 24), pieces = Blank(40, 24);
    StrokeRasterizer r1, r2;
    r1.DrawStroke(*whole, pts, b);
    r2.DrawStroke(*pieces, {pts[0], pts[1]}, b);
    // Each piece repeats the point where the previous one ended and passes true, so what the
    // stroke has already covered is not blended again.
    r2.DrawStroke(*pieces, {pts[1], pts[2]}, b, true);
    r2.DrawStroke(*pieces, {pts[2], pts[3]}, b, true);
    EXPECT_EQ(whole->GetPixels32(), pieces->GetPixels32());
    EXPECT_NEAR(whole->GetPixel32(17, 11).a, 128, 1);
    // A new stroke over the old one does add up.
    r2.DrawStroke(*pieces, {pts[0], pts[1]}, b, false);
    // The new stroke covers half of what was left: 0.5 + 0.5 x 0.5 = 0.75, and 0.75 x 255 is about
    // 191. Continuing the old stroke would have left 128.
    EXPECT_NEAR(pieces->GetPixel32(17, 10).a, 191, 1);
}

TEST(StrokeRasterizer, PolylineDiameterRunsFromPointToPoint) {
    auto tex = Blank(100, 60);
    StrokeRasterizer r;
    // The diameter changes linearly along a segment: halfway from 4 to 12 it is 8 at x = 30, and
    // halfway from 12 to 24 it is 18 at x = 70.
    r.DrawStroke(*tex, {{{10, 30}, 4}, {{50, 30}, 12}, {{90, 30}, 24}}, MakeBrush(Color::black()));
    EXPECT_NEAR(ColumnHeight(*tex, 10), 4, 1);
    EXPECT_NEAR(ColumnHeight(*tex, 30), 8, 1);
    EXPECT_NEAR(ColumnHeight(*tex, 50), 12, 1);
    EXPECT_NEAR(ColumnHeight(*tex, 70), 18, 1);
    EXPECT_NEAR(ColumnHeight(*tex, 90), 24, 1);
    // Continuous: every column in between is covered.
    for (int x = 10; x <= 90; ++x) EXPECT_GE(ColumnHeight(*tex, x), 3) << x;
}

TEST(PaintRaster, FillsWithAColourOrARepeatedPattern) {
    auto tex = Blank(5, 3, {1, 2, 3, 4});
    // A fill replaces rather than blends; blending a transparent colour would leave {1, 2, 3, 4}
    // as it was.
    PaintRaster::FillColor(*tex, {0, 0, 0, 0});
    EXPECT_EQ(CountTouched(*tex, {0, 0, 0, 0}), 0);

    Texture2D pattern(2, 2);
    pattern.SetPixel32(0, 0, {10, 0, 0, 255});
    pattern.SetPixel32(1, 0, {20, 0, 0, 255});
    pattern.SetPixel32(0, 1, {30, 0, 0, 255});
    pattern.SetPixel32(1, 1, {40, 0, 0, 255});
    PaintRaster::FillPattern(*tex, pattern);
    // The pattern repeats from (0, 0), so pixel (4, 2) reads pattern pixel (0, 0) again. Neither 5
    // nor 3 is a multiple of 2, so the last column and row cut a tile.
    const int expected[3][5] = {{10, 20, 10, 20, 10}, {30, 40, 30, 40, 30}, {10, 20, 10, 20, 10}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(tex->GetPixel32(x, y).r, expected[y][x]) << x << "," << y;
}

TEST(PaintRaster, CompositesEnabledLayersBottomUp) {
    auto layer = [](Color32 c, bool enabled = true, float opacity = 1) {
        auto l = std::make_shared<PaintLayer>();
        l->texture = Blank(2, 1, c);
        l->enabled = enabled;
        l->opacity = opacity;
        return l;
    };
    Texture2D out(2, 1);
    // Blue at 128/255 covers about 0.502 of the red below, which keeps 255 x 0.498 = 127; the
    // opaque base holds alpha at 255.
    PaintRaster::Composite({layer({255, 0, 0, 255}), layer({0, 0, 255, 128})}, out, IntRect::Full(2, 1));
    EXPECT_EQ(out.GetPixel32(0, 0), (Color32{127, 0, 128, 255}));
    // The disabled layer is opaque and on top, so it would hide the red if it were drawn.
    PaintRaster::Composite({layer({255, 0, 0, 255}), layer({0, 0, 255, 255}, false)}, out, IntRect::Full(2, 1));
    EXPECT_EQ(out.GetPixel32(1, 0), (Color32{255, 0, 0, 255}));
    // Opacity scales alpha, 255 x 0.5 rounded to 128, while green stays 255: the result is not
    // premultiplied.
    PaintRaster::Composite({layer({0, 255, 0, 255}, true, 0.5f)}, out, IntRect::Full(2, 1));
    EXPECT_EQ(out.GetPixel32(0, 0), (Color32{0, 255, 0, 128}));
    // The output still holds the green of the previous call, so an empty layer list has to clear
    // it.
    PaintRaster::Composite({}, out, IntRect::Full(2, 1));
    EXPECT_EQ(out.GetPixel32(0, 0), (Color32{}));
}

TEST(SurfaceMapping, MapsWorldPointsOntoTexturePixels) {
    // 10 x 4 world units over 200 x 80 pixels make 20 pixels per unit, so (2.5, -1) maps to (7.5 x
    // 20, 1 x 20) = (150, 20). The lower corner belongs to the surface, but x = 5 on the far edge
    // does not.
    SurfaceMapping m{Rect(-5, -2, 10, 4), 200, 80};
    struct Case {
        Vector2 world;
        std::optional<Vector2> tex;
    };
    for (const Case& c :
         {Case{{-5, -2}, Vector2{0, 0}}, Case{{0, 0}, Vector2{100, 40}}, Case{{2.5f, -1}, Vector2{150, 20}},
          Case{{4.99f, 1.99f}, Vector2{199.8f, 79.8f}}, Case{{5, 0}, std::nullopt}, Case{{0, -2.01f}, std::nullopt}}) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y);
        auto t = m.TryWorldToTexture(c.world);
        // Once both sides agree on having a value, the check on t alone also covers the use of
        // c.tex below.
        ASSERT_EQ(t.has_value(), c.tex.has_value());
        if (!t) continue;
        EXPECT_NEAR(t->x, c.tex->x, 1e-3f);
        EXPECT_NEAR(t->y, c.tex->y, 1e-3f);
        Vector2 back = m.TextureToWorld(*t);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
    // A zero width leaves nothing to scale by, so even the rectangle's own corner is refused.
    EXPECT_FALSE((SurfaceMapping{Rect(0, 0, 0, 1), 10, 10}.TryWorldToTexture({0, 0})));
}
