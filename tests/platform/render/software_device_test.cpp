#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/render/SoftwareGraphicsDevice.h"

using namespace Engine;

namespace {

// Half transparent, so the number of blends can be read off the colour: over black, one blend
// gives a red of about 100 and a second about 150. An opaque ink would look the same after one
// blend or two.
constexpr Color32 kInk{200, 40, 10, 128};

Vertex V(float x, float y, Color32 c = kInk, Vector2 uv = {0, 0}) { return {{x, y}, c, uv}; }

// Rows lie one after another, pixelWidth() entries each. The stride must be the pixel width and
// not width(), which differs on a scaled target. Nothing checks the range, so x and y must lie
// inside the target.
Color32 At(const SoftwareGraphicsDevice& d, int x, int y) {
    return d.pixels()[static_cast<size_t>(y) * d.pixelWidth() + x];
}

// Goes round the outline from (x0, y0), the order kQuad expects, and spreads the whole texture
// over the quad with its (0, 0) corner at (x0, y0).
std::vector<Vertex> QuadVertices(float x0, float y0, float x1, float y1, Color32 c = {255, 255, 255, 255}) {
    return {V(x0, y0, c, {0, 0}), V(x1, y0, c, {1, 0}), V(x1, y1, c, {1, 1}), V(x0, y1, c, {0, 1})};
}
// Two triangles that share the diagonal from corner 0 to corner 2. The corners must be listed
// around the outline; in any other order the triangles would overlap or leave a gap.
const std::vector<int> kQuad = {0, 1, 2, 0, 2, 3};

// Counts the pixels by how many times the ink was blended onto black.
std::map<int, int> CoverCounts(const SoftwareGraphicsDevice& d) {
    std::map<int, int> counts;
    // The colours after one and two blends are measured on a one-pixel device instead of computed,
    // so the renderer's own rounding cannot upset the exact comparison below.
    Color32 once{}, twice{};
    {
        SoftwareGraphicsDevice probe(1, 1);
        probe.Clear(Color::black());
        // The long side of this triangle is the line x + y = 2, so the pixel's centre at (0.5,
        // 0.5) lies well inside.
        probe.DrawTriangles(nullptr, {V(-1, -1), V(3, -1), V(-1, 3)}, {0, 1, 2});
        once = At(probe, 0, 0);
        probe.DrawTriangles(nullptr, {V(-1, -1), V(3, -1), V(-1, 3)}, {0, 1, 2});
        twice = At(probe, 0, 0);
    }
    for (const Color32& p : d.pixels()) {
        // 3 collects whatever matches none of the known colours, be it a third blend or a wrong
        // colour.
        const int k = p == Color32{0, 0, 0, 255} ? 0 : p == once ? 1 : p == twice ? 2 : 3;
        ++counts[k];
    }
    return counts;
}

}  // namespace

// Both kinds of edge error show up: a pixel drawn by both neighbours lands in counts[2], and one
// drawn by neither pulls counts[1] below the area.
TEST(SoftwareDevice, TrianglesSharingEdgesCoverEachPixelOnce) {
    struct Case {
        const char* name;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        double area;  // pixels
    };
    // The outline of the half-pixel quad runs through pixel centres. It comes to 30 x 20 = 600
    // pixels only if one of each two opposite edges owns its centres; with both it would be 31 x
    // 21 = 651, beyond the tolerance.
    std::vector<Case> cases = {
        {"quad on whole pixels (its diagonal through pixel centres)",
         {V(10, 10), V(50, 10), V(50, 50), V(10, 50)},
         {0, 1, 2, 0, 2, 3},
         1600},
        {"quad on half pixels",
         {V(10.5f, 10.5f), V(40.5f, 10.5f), V(40.5f, 30.5f), V(10.5f, 30.5f)},
         {0, 1, 2, 0, 2, 3},
         600},
        {"same quad wound the other way", {V(10, 10), V(10, 50), V(50, 50), V(50, 10)}, {0, 1, 2, 0, 2, 3}, 1600},
    };
    {
        // A square turned by 30 degrees, and a fan of 12 triangles around a centre.
        Case turned{"turned square", {}, {0, 1, 2, 0, 2, 3}, 900};
        for (int i = 0; i < 4; ++i) {
            // 0.5236 is 30 degrees and 1.5708 a quarter turn. 21.2132 is half the diagonal of a
            // square with sides of 30, hence the area of 900.
            const float a = 0.5236f + i * 1.5708f;
            turned.vertices.push_back(V(32 + 21.2132f * std::cos(a), 32 + 21.2132f * std::sin(a)));
        }
        cases.push_back(turned);
        Case fan{"fan", {V(32.3f, 31.7f)}, {}, 0};
        for (int i = 0; i < 12; ++i) {
            const float a = i * 0.5236f;
            fan.vertices.push_back(V(32.3f + 25 * std::cos(a), 31.7f + 25 * std::sin(a)));
            // Vertex 0 is the centre and 1 to 12 are the rim. The remainder closes the ring: i =
            // 11 gives 0, 12, 1.
            fan.indices.insert(fan.indices.end(), {0, 1 + i, 1 + (i + 1) % 12});
        }
        // Each triangle has two sides of 25 with 30 degrees between them, so 156.25 pixels, and
        // twelve make about 1875.
        fan.area = 0.5 * 12 * 25 * 25 * std::sin(0.5236);
        cases.push_back(fan);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoftwareGraphicsDevice d(64, 64);
        d.Clear(Color::black());
        d.DrawTriangles(nullptr, c.vertices, c.indices);
        auto counts = CoverCounts(d);
        EXPECT_EQ(counts[2], 0) << "pixels blended twice along a shared edge";
        EXPECT_EQ(counts[3], 0);
        // Slanted edges cut through pixels, so the count only approximates the area. For 1600
        // pixels the margin is 33; double blending gets no margin at all.
        EXPECT_NEAR(counts[1], c.area, c.area * 0.02 + 1);
    }
}

TEST(SoftwareDevice, TexelsLandWhereTheirCoordinatesSay) {
    // 4 x 3 texels, each its own colour; drawn twice as large on an 8 x 6 pixel quad.
    auto tex = std::make_shared<Texture2D>(4, 3);
    auto texel = [](int x, int y) {
        // Red carries the column and green the row, so a wrong pixel tells which texel it came
        // from: (3, 2) is 130, 130.
        return Color32{static_cast<uint8_t>(40 * x + 10), static_cast<uint8_t>(60 * y + 10), 99, 255};
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) tex->SetPixel32(x, y, texel(x, y));
    struct Case {
        const char* name;
        Vector2 uv[4];                            // at lower-left, lower-right, upper-right, upper-left
        std::function<Color32(int, int)> expect;  // pixel -> texel
    };
    // Each texel covers two pixels each way, so integer halving finds it. Mirrored, pixel column 5
    // shows texel column 3 - 5 / 2 = 1.
    const Case cases[] = {
        {"upright", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, [&](int x, int y) { return texel(x / 2, y / 2); }},
        {"mirrored left to right",
         {{1, 0}, {0, 0}, {0, 1}, {1, 1}},
         [&](int x, int y) { return texel(3 - x / 2, y / 2); }},
        {"upside down", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, [&](int x, int y) { return texel(x / 2, 2 - y / 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoftwareGraphicsDevice d(12, 10);
        d.Clear(Color::black());
        // White leaves the texel colour unchanged, which allows exact comparison.
        const Color32 w{255, 255, 255, 255};
        d.DrawTriangles(tex, {V(2, 3, w, c.uv[0]), V(10, 3, w, c.uv[1]), V(10, 9, w, c.uv[2]), V(2, 9, w, c.uv[3])},
                        {0, 1, 2, 0, 2, 3});
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) EXPECT_EQ(At(d, 2 + x, 3 + y), c.expect(x, y)) << "pixel " << x << ", " << y;
        // The quad fills columns 2 to 9 and rows 3 to 8. These pixels touch it from outside at the
        // left, the right and the row after its last.
        EXPECT_EQ(At(d, 1, 3), (Color32{0, 0, 0, 255}));
        EXPECT_EQ(At(d, 10, 3), (Color32{0, 0, 0, 255}));
        EXPECT_EQ(At(d, 2, 9), (Color32{0, 0, 0, 255}));
    }
}

TEST(SoftwareDevice, ColourModulatesTheTexelAndBlendsOverWhatIsThere) {
    auto tex = std::make_shared<Texture2D>(1, 1);
    tex->SetPixel32(0, 0, {200, 100, 50, 128});
    SoftwareGraphicsDevice d(4, 4);
    d.Clear(Color{0.2f, 0.4f, 0.6f, 1});  // 51, 102, 153
    // Only green is dimmed: 100 * 128 / 255 is about 50, while red, blue and alpha pass through.
    const Color32 tint{255, 128, 255, 255};
    d.DrawTriangles(tex, {V(0, 0, tint), V(4, 0, tint), V(4, 4, tint), V(0, 4, tint)}, {0, 1, 2, 0, 2, 3});
    // Source (200, 50, 50) at alpha 128/255 over the destination.
    const float a = 128 / 255.0f;
    const Color32 p = At(d, 1, 1);
    // Red comes to about 100.4 + 25.4 = 125.8. The margin leaves room for rounding in both the
    // tint and the blend.
    EXPECT_NEAR(p.r, 200 * a + 51 * (1 - a), 1.5);
    EXPECT_NEAR(p.g, 50 * a + 102 * (1 - a), 1.5);
    EXPECT_NEAR(p.b, 50 * a + 153 * (1 - a), 1.5);
    EXPECT_EQ(p.a, 255);
    // Per-vertex colours shade across the triangle.
    SoftwareGraphicsDevice g(101, 3);
    g.Clear(Color::black());
    const Color32 dark{0, 0, 0, 255}, light{255, 255, 255, 255};
    g.DrawTriangles(nullptr, {V(0, 0, dark), V(101, 0, light), V(101, 3, light), V(0, 3, dark)}, {0, 1, 2, 0, 2, 3});
    // With 101 columns, the centre of column 50 is at 50.5, exactly halfway, so the shade is
    // 127.5. Column 5 comes to about 14 and column 95 to about 241.
    EXPECT_NEAR(At(g, 50, 1).r, 128, 3);
    EXPECT_LT(At(g, 5, 1).r, 20);
    EXPECT_GT(At(g, 95, 1).r, 235);
}

TEST(SoftwareDevice, ClipBoundsClearsAndTrianglesAndFarVerticesAreSafe) {
    SoftwareGraphicsDevice d(40, 30);
    d.Clear(Color::black());
    // Covers columns 5 to 14 and rows 6 to 13. The white clear and the huge green triangle both
    // have to stay inside; either one leaking would lower the outside count.
    d.SetClip(RectInt{5, 6, 10, 8});
    d.Clear(Color::white());
    const Color32 green{0, 255, 0, 255};
    // A triangle reaching far past every side of the target.
    d.DrawTriangles(nullptr, {V(-3e5f, -3e5f, green), V(3e5f, -3e5f, green), V(0, 3e5f, green)}, {0, 1, 2});
    // With the clip gone, a malformed triangle that did draw could mark pixels outside the old
    // rectangle, where the count below would notice. One triangle has a NaN corner, the other
    // names vertex 7 of three.
    d.SetClip(std::nullopt);
    // Nonsense indices and coordinates are skipped, not read.
    d.DrawTriangles(nullptr, {V(0, 0, green), V(1e30f, 0, green), V(0, NAN, green)}, {0, 1, 2, 0, 1, 7});
    int inside = 0, outside = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool in = x >= 5 && x < 15 && y >= 6 && y < 14;
            const Color32 p = At(d, x, y);
            (in ? inside : outside) += p == (in ? green : Color32{0, 0, 0, 255});
        }
    EXPECT_EQ(inside, 80);
    EXPECT_EQ(outside, 40 * 30 - 80);
    // An empty clip draws nothing.
    d.SetClip(RectInt{3, 3, 0, 5});
    d.Clear(Color::red());
    EXPECT_EQ(At(d, 3, 3), (Color32{0, 0, 0, 255}));
}

// Rotated pictures whose texture coordinates run right up to the texture's far edges: the
// texel stepped along a long span stays inside the texture (under the address sanitizer a
// read past its last row or column fails the run).
TEST(SoftwareDevice, RotatedPicturesReadOnlyTheirOwnTexels) {
    auto tex = std::make_shared<Texture2D>(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) tex->SetPixel(x, y, {1, 1, 1, 1});
    tex->Apply();
    SoftwareGraphicsDevice d(400, 400);
    const Color32 w{255, 255, 255, 255};
    // 180 steps of 0.0349 radians make about one full turn. Half the side grows from 100 to about
    // 262, so the larger quads hang over the 400-pixel target and their spans start part way into
    // the texture.
    for (int i = 0; i < 180; ++i) {
        const float angle = 0.0021f + static_cast<float>(i) * 0.0349f,
                    size = 100.0f + static_cast<float>(i % 9) * 20.3f;
        const float c = std::cos(angle) * size, s = std::sin(angle) * size;
        const Vector2 o{200.3f, 199.7f};
        d.DrawTriangles(tex,
                        {{{o.x - c + s, o.y - s - c}, w, {0, 0}},
                         {{o.x + c + s, o.y + s - c}, w, {1, 0}},
                         {{o.x + c - s, o.y + s + c}, w, {1, 1}},
                         {{o.x - c - s, o.y - s + c}, w, {0, 1}}},
                        {0, 1, 2, 0, 2, 3});
    }
    // Every quad covers this pixel, and opaque white over white stays white.
    EXPECT_EQ(At(d, 200, 200), w);
}

TEST(SoftwareDevice, ScaledTargetPlacesTrianglesAndClipsInItsOwnPixels) {
    // 200 x 100 screen pixels drawn into 50 x 40: x shrinks by 4, y by 2.5.
    SoftwareGraphicsDevice d(200, 100, 50, 40, false);
    // Callers go on working in screen units; the 50 x 40 grid shows in the stored pixels and in
    // ReadPixels.
    EXPECT_EQ(d.width(), 200);
    EXPECT_EQ(d.height(), 100);
    d.Clear(Color::black());
    const Color32 green{0, 255, 0, 255};
    d.DrawTriangles(nullptr, QuadVertices(40, 20, 120, 60, green), kQuad);  // pixels x 10..29, y 8..23
    d.SetClip(RectInt{160, 0, 40, 100});                                    // pixels x 40..49
    // Red must not survive anywhere. Left inside the clip, it would mean that clears and triangles
    // round the clip's edges differently; outside, that the clear ignored it.
    d.Clear(Color::red());
    d.DrawTriangles(nullptr, QuadVertices(0, 0, 200, 100, green), kQuad);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x) {
            const Color32 want = x >= 40                                 ? green
                                 : x >= 10 && x < 30 && y >= 8 && y < 24 ? green
                                                                         : Color32{0, 0, 0, 255};
            // ASSERT stops at the first wrong pixel, where EXPECT could report up to 2000.
            ASSERT_EQ(At(d, x, y), want) << "pixel " << x << ", " << y;
        }
    auto shot = d.ReadPixels();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 50);
    EXPECT_EQ(shot->height(), 40);
}

TEST(SoftwareDevice, TexturesDrawnSmallerAreAveragedWhenSmoothingIsOn) {
    // Columns of one texel alternating black and white, drawn at a half and a quarter of their size.
    auto stripes = [](FilterMode mode) {
        // Each pair of neighbouring columns averages to 127.5, so a halved copy is the same grey
        // all over and it does not matter where a pixel samples it.
        auto tex = std::make_shared<Texture2D>(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                tex->SetPixel32(x, y, x % 2 ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255});
        tex->filterMode = mode;
        return tex;
    };
    struct Case {
        const char* name;
        bool smooth;
        FilterMode mode;
        float size;     // pixels the 16 texels cover
        bool averaged;  // every pixel mid-grey, not black or white
    };
    // The cases bracket the point where averaging begins: 16 / 12.8 = 1.25 texels per pixel stays
    // sharp, 16 / 10.5, about 1.52, is averaged. Moving that point past either value breaks a
    // case.
    const Case cases[] = {
        {"half size, smoothing", true, FilterMode::Bilinear, 8, true},
        {"quarter size, smoothing", true, FilterMode::Bilinear, 4, true},
        {"two thirds of the size, smoothing", true, FilterMode::Bilinear, 10.5f, true},
        {"full size stays sharp", true, FilterMode::Bilinear, 16, false},
        {"four fifths of the size stays sharp", true, FilterMode::Bilinear, 12.8f, false},
        {"point filtering stays sharp", true, FilterMode::Point, 8, false},
        {"no smoothing stays sharp", false, FilterMode::Bilinear, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoftwareGraphicsDevice d(32, 32, 32, 32, c.smooth);
        d.Clear(Color::red());
        d.DrawTriangles(stripes(c.mode), QuadVertices(0, 0, c.size, c.size), kQuad);
        // The size is cut to whole pixels, so 10.5 checks columns 0 to 9 and leaves out the one
        // the quad covers in part.
        for (int y = 0; y < static_cast<int>(c.size); ++y)
            for (int x = 0; x < static_cast<int>(c.size); ++x) {
                const Color32 p = At(d, x, y);
                if (c.averaged)
                    ASSERT_NEAR(p.r, 128, 1) << "pixel " << x << ", " << y;
                else
                    ASSERT_TRUE(p.r == 0 || p.r == 255) << "pixel " << x << ", " << y << ": " << int(p.r);
            }
    }
}

TEST(SoftwareDevice, ShrunkTextureFollowsItsChanges) {
    // A texture drawn small is sampled from a halved copy; a change to it (or a new texture at
    // the same address) must show on the next draw, not the copy made before.
    SoftwareGraphicsDevice d(8, 8, 8, 8, true);
    // 16 texels on 8 pixels is two per pixel, enough for the halved copy to be used.
    auto tex = std::make_shared<Texture2D>(16, 16);
    tex->Fill({255, 0, 0, 255});
    tex->Apply();
    auto draw = [&](const std::shared_ptr<Texture2D>& t) {
        // Every draw is a frame of its own, cleared to black, so the colour read back can only
        // come from this draw.
        d.BeginFrame();
        d.Clear(Color::black());
        d.DrawTriangles(t, QuadVertices(0, 0, 8, 8), kQuad);
        return At(d, 3, 3);
    };
    EXPECT_EQ(draw(tex), (Color32{255, 0, 0, 255}));
    tex->Fill({0, 0, 255, 255});
    tex->Apply();
    EXPECT_EQ(draw(tex), (Color32{0, 0, 255, 255}));
    // Giving up the old texture first makes it possible for the next one to get the same address,
    // though nothing guarantees it. The sizes match too, so neither address nor size tells them
    // apart.
    tex.reset();
    auto other = std::make_shared<Texture2D>(16, 16);
    other->Fill({0, 255, 0, 255});
    other->Apply();
    EXPECT_EQ(draw(other), (Color32{0, 255, 0, 255}));
}

// The shortcuts (rows or row ends with nothing in them left out, spans blended four pixels at a
// time) must draw exactly what reading every texel does: quads magnified, shrunk, mirrored, turned,
// hanging over the edges, clipped, in colours with and without tint and alpha, over a texture with
// empty borders, empty rows, holes and half-transparent texels.
TEST(SoftwareDevice, ShortcutsDrawTheSamePixelsAsReadingEveryTexel) {
    auto tex = std::make_shared<Texture2D>(37, 23);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) {
            // Besides the borders and the empty row 11, blocks of 4 x 3 texels are cut out along
            // diagonals: (8, 3) gives 2 + 1 = 3, a multiple of three, so it is a hole.
            const bool empty = x < 5 || x > 33 || y < 2 || y == 11 || (x / 4 + y / 3) % 3 == 0;
            // Partial alpha stays within 1 to 254, so it never turns into one of the two plain
            // cases. Texel (6, 2) gets 1 + 280 % 254 = 27.
            const auto a = static_cast<uint8_t>(empty ? 0 : (x + y) % 4 == 0 ? 1 + (x * 29 + y * 53) % 254 : 255);
            tex->SetPixel32(x, y, {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 11), 180, a});
        }
    tex->Apply();
    struct Case {
        const char* name;
        float x0, y0, x1, y1;  // the quad, screen pixels
        Vector2 uv0, uv1;      // texture coordinates at (x0, y0) and (x1, y1)
        std::optional<RectInt> clip;
        bool scaledTarget;  // 160 x 120 screen pixels into 103 x 77, smoothing shrunk textures
        float turn = 0;     // radians about the quad's centre
    };
    const Case cases[] = {
        {"magnified", 10.3f, 5.2f, 121.7f, 80.9f, {0, 0}, {1, 1}, {}, false},
        {"on whole pixels, twice the size", 20, 10, 94, 56, {0, 0}, {1, 1}, {}, false},
        {"shrunk", 7.6f, 9.1f, 30.2f, 21.7f, {0, 0}, {1, 1}, {}, false},
        {"mirrored left to right", 12.4f, 3.3f, 140.1f, 70.6f, {1, 0}, {0, 1}, {}, false},
        {"upside down", 12.4f, 3.3f, 140.1f, 70.6f, {0, 1}, {1, 0}, {}, false},
        {"hanging over every edge", -40.5f, -25.2f, 190.3f, 150.8f, {0, 0}, {1, 1}, {}, false},
        {"coordinates past the texture", 15.5f, 8.5f, 150.5f, 110.5f, {-0.3f, -0.2f}, {1.4f, 1.25f}, {}, false},
        {"clipped", 10.3f, 5.2f, 121.7f, 80.9f, {0, 0}, {1, 1}, RectInt{31, 17, 50, 40}, false},
        {"one pixel wide", 40.2f, 5.0f, 41.1f, 100.0f, {0, 0}, {1, 1}, {}, false},
        {"scaled target, magnified", 10.3f, 5.2f, 150.7f, 110.9f, {0, 0}, {1, 1}, {}, true},
        {"scaled target, shrunk to a half", 20.1f, 30.4f, 57.5f, 53.2f, {0, 0}, {1, 1}, {}, true},
        {"scaled target, mirrored and clipped",
         3.3f,
         2.1f,
         158.0f,
         117.0f,
         {1, 1},
         {0, 0},
         RectInt{20, 0, 100, 90},
         true},
        {"turned a little", 20.3f, 15.2f, 130.7f, 100.9f, {0, 0}, {1, 1}, {}, false, 0.05f},
        {"turned, hanging over every edge", -30.5f, -20.2f, 180.3f, 140.8f, {0, 0}, {1, 1}, {}, false, 0.6f},
        {"turned and mirrored, scaled target", 20.3f, 15.2f, 130.7f, 100.9f, {1, 0}, {0, 1}, {}, true, 2.2f},
        {"turned, coordinates past the texture",
         15.5f,
         8.5f,
         150.5f,
         110.5f,
         {-0.3f, -0.2f},
         {1.4f, 1.25f},
         {},
         false,
         -0.4f},
    };
    // White and tinted, each opaque and half transparent, since a shortcut may treat these
    // combinations differently.
    const Color32 colours[] = {{255, 255, 255, 255}, {255, 255, 255, 140}, {250, 120, 30, 255}, {90, 200, 160, 77}};
    for (const Case& c : cases)
        for (const Color32 k : colours) {
            SCOPED_TRACE(std::string(c.name) + ", colour " + std::to_string(k.r) + " " + std::to_string(k.g) + " " +
                         std::to_string(k.b) + " " + std::to_string(k.a));
            std::vector<Vertex> quad = {{{c.x0, c.y0}, k, c.uv0},
                                        {{c.x1, c.y0}, k, {c.uv1.x, c.uv0.y}},
                                        {{c.x1, c.y1}, k, c.uv1},
                                        {{c.x0, c.y1}, k, {c.uv0.x, c.uv1.y}}};
            const Vector2 centre{(c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2};
            // Only the positions turn; each corner keeps its texture coordinates, so the picture
            // turns with the quad.
            for (Vertex& v : quad) {
                const Vector2 r = v.position - centre;
                v.position = centre + Vector2{r.x * std::cos(c.turn) - r.y * std::sin(c.turn),
                                              r.x * std::sin(c.turn) + r.y * std::cos(c.turn)};
            }
            const Color background{0.3f, 0.5f, 0.7f, 1};
            auto draw = [&](bool shortcuts) {
                SoftwareGraphicsDevice d(160, 120, c.scaledTarget ? 103 : 160, c.scaledTarget ? 77 : 120,
                                         c.scaledTarget);
                d.SetShortcuts(shortcuts);
                d.Clear(background);
                // Set after the clear, so the whole target holds the background and pixels outside
                // the clip do not count as drawn.
                d.SetClip(c.clip);
                d.DrawTriangles(tex, quad, kQuad);
                // Again, shifted, over what the first left: blended over pixels of every sort.
                std::vector<Vertex> shifted = quad;
                for (Vertex& v : shifted) v.position = v.position + Vector2{3.7f, 2.2f};
                d.DrawTriangles(tex, shifted, kQuad);
                return d.pixels();
            };
            const std::vector<Color32> fast = draw(true), full = draw(false);
            ASSERT_EQ(fast.size(), full.size());
            int differ = 0, drawn = 0;
            for (size_t i = 0; i < fast.size(); ++i) {
                // Compared exactly, with no margin: a shortcut that rounds one channel differently
                // counts as a difference.
                differ += !(fast[i] == full[i]);
                drawn += !(full[i] == Color32::From(background));
            }
            EXPECT_EQ(differ, 0);
            EXPECT_GT(drawn, 0) << "the case draws nothing: it shows no difference either";
        }
}

// Two triangles making an axis-aligned rectangle are drawn as one rectangle: the pixels it
// covers must be those the two triangles cover, each once. Every pair is drawn whole and as its two
// triangles one call each; pairs that are no rectangle (sides shared, colours apart, a corner
// off) must draw as the two triangles too.
TEST(SoftwareDevice, RectanglesCoverThePixelsOfTheirTwoTriangles) {
    struct Case {
        const char* name;
        std::vector<Vertex> corners;
        std::vector<int> indices;
        std::optional<RectInt> clip = std::nullopt;
        bool scaledTarget = false;
    };
    auto rect = [](float x0, float y0, float x1, float y1) { return QuadVertices(x0, y0, x1, y1, kInk); };
    std::vector<Vertex> twoColours = rect(10.2f, 5.6f, 50.7f, 30.3f);
    twoColours[2].color = {10, 200, 40, 128};
    std::vector<Vertex> corner = rect(10.2f, 5.6f, 50.7f, 30.3f);
    corner[2].position.x += 0.01f;
    const Case cases[] = {
        {"fractional corners", rect(10.3f, 5.2f, 121.7f, 80.9f), kQuad},
        {"sides on pixel centres", rect(10.5f, 5.5f, 60.5f, 40.5f), kQuad},
        {"whole pixels", rect(20, 10, 94, 56), kQuad},
        {"the other diagonal", rect(10.3f, 5.2f, 121.7f, 80.9f), {0, 1, 3, 1, 2, 3}},
        {"turned clockwise", rect(10.5f, 5.5f, 60.5f, 40.5f), {0, 2, 1, 0, 3, 2}},
        {"corners listed from the top", rect(30.5f, 60.5f, 10.5f, 5.5f), kQuad},
        {"one pixel centre", rect(40.4f, 20.1f, 40.9f, 20.6f), kQuad},
        {"one centre high", rect(3.1f, 7.5f, 90.2f, 8.5f), kQuad},
        {"hanging over every edge", rect(-40.5f, -25.2f, 190.3f, 150.8f), kQuad},
        {"clipped", rect(10.3f, 5.2f, 121.7f, 80.9f), kQuad, RectInt{31, 17, 50, 40}},
        {"scaled target", rect(10.3f, 5.2f, 150.7f, 110.9f), kQuad, std::nullopt, true},
        {"sharing a side, not a diagonal", rect(10.3f, 5.2f, 121.7f, 80.9f), {0, 1, 2, 0, 1, 3}},
        {"corners in two colours", twoColours, kQuad},
        {"a corner off the rectangle", corner, kQuad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto draw = [&](bool whole) {
            SoftwareGraphicsDevice d(160, 120, c.scaledTarget ? 103 : 160, c.scaledTarget ? 77 : 120, false);
            d.Clear(Color::black());
            d.SetClip(c.clip);
            if (whole) {
                d.DrawTriangles(nullptr, c.corners, c.indices);
            } else {
                d.DrawTriangles(nullptr, c.corners, {c.indices.begin(), c.indices.begin() + 3});
                d.DrawTriangles(nullptr, c.corners, {c.indices.begin() + 3, c.indices.end()});
            }
            return d;
        };
        const SoftwareGraphicsDevice whole = draw(true), apart = draw(false);
        int differ = 0;
        for (size_t i = 0; i < whole.pixels().size(); ++i) differ += !(whole.pixels()[i] == apart.pixels()[i]);
        EXPECT_EQ(differ, 0);
        EXPECT_LT(CoverCounts(apart)[0], static_cast<int>(apart.pixels().size()))
            << "the case draws nothing: it shows no difference either";
    }
}

// A tinted quad reads the texels the same quad reads untinted: each pixel is the white draw's
// texel modulated and blended. Over a texture whose neighbouring texels differ (a column off by one
// shows), magnified and shrunk, mirrored, as rectangles and as quads that are none (their rows
// still read one texture row each), each a row high and shifted by a fraction of a pixel.
TEST(SoftwareDevice, TintedQuadsReadTheTexelsOfTheUntintedOnes) {
    constexpr int kWide = 1000;
    auto tex = std::make_shared<Texture2D>(kWide, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < kWide; ++x)
            tex->SetPixel32(x, y, {static_cast<uint8_t>(x * 37), static_cast<uint8_t>(x * 11), 200, 255});
    tex->Apply();
    struct Case {
        const char* name;
        float x0, x1;  // the quad's columns, screen pixels
        float u0, u1;  // texture coordinates at x0 and x1
    };
    const Case cases[] = {
        {"magnified", 3.3f, 1996.9f, 0, 1},
        {"magnified a little", 2.1f, 1187.6f, 0, 1},
        {"mirrored", 5.7f, 1911.2f, 1, 0},
        {"shrunk", 1.1f, 613.4f, 0, 1},
        {"starting inside the texture", 0.5f, 1500.0f, 0.003f, 0.9f},
    };
    const Color background{0.2f, 0.4f, 0.6f, 1};
    for (const Color32 tint : {Color32{250, 120, 30, 255}, Color32{250, 120, 30, 200}})
        for (const bool slanted : {false, true})
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (slanted ? ", slanted" : "") + ", alpha " + std::to_string(tint.a));
                auto draw = [&](Color32 k) {
                    std::vector<Vertex> quads;
                    std::vector<int> indices;
                    for (int row = 0; row < 64; ++row) {
                        const float dx = static_cast<float>(row) * 0.0137f, y = static_cast<float>(row);
                        const float lean = slanted ? 0.37f : 0;  // the top side shorter: no rectangle
                        const int at = static_cast<int>(quads.size());
                        quads.insert(quads.end(), {{{c.x0 + dx, y}, k, {c.u0, 0}},
                                                   {{c.x1 + dx, y}, k, {c.u1, 0}},
                                                   {{c.x1 + dx - lean, y + 1}, k, {c.u1, 1}},
                                                   {{c.x0 + dx + lean, y + 1}, k, {c.u0, 1}}});
                        for (int i : kQuad) indices.push_back(at + i);
                    }
                    SoftwareGraphicsDevice d(2000, 64);
                    d.Clear(background);
                    d.DrawTriangles(tex, quads, indices);
                    return d.pixels();
                };
                const std::vector<Color32> white = draw({255, 255, 255, 255}), tinted = draw(tint);
                const Color32 under = Color32::From(background);
                auto div = [](uint32_t v) { return static_cast<uint8_t>(v / 255); };
                int differ = 0, drawn = 0;
                for (size_t i = 0; i < white.size(); ++i) {
                    if (white[i] == under) continue;
                    ++drawn;
                    const Color32 t = white[i];
                    const uint32_t a = tint.a, rest = 255 - a;
                    const Color32 want{static_cast<uint8_t>(div(div(t.r * tint.r) * a) + div(rest * under.r)),
                                       static_cast<uint8_t>(div(div(t.g * tint.g) * a) + div(rest * under.g)),
                                       static_cast<uint8_t>(div(div(t.b * tint.b) * a) + div(rest * under.b)),
                                       static_cast<uint8_t>(a + div(rest * under.a))};
                    differ += !(tinted[i] == want);
                }
                EXPECT_EQ(differ, 0);
                EXPECT_GT(drawn, 0);
            }
}

// What is learnt of a texture (which rows show anything) holds only until it changes: a
// texture drawn while transparent shows what is painted into it on the next draw.
TEST(SoftwareDevice, PaintedTextureShowsOnTheNextDraw) {
    SoftwareGraphicsDevice d(16, 16);
    // Eight texels on 16 pixels double in size, so pixel (9, 5) reads texel (4, 2), the one
    // painted below.
    auto tex = std::make_shared<Texture2D>(8, 8);
    tex->Fill({});
    tex->Apply();
    const Color32 tints[] = {{255, 255, 255, 255}, {255, 0, 0, 255}};
    for (const Color32 tint : tints) {
        auto draw = [&] {
            d.BeginFrame();
            d.Clear(Color::black());
            d.DrawTriangles(tex, QuadVertices(0, 0, 16, 16, tint), kQuad);
            return At(d, 9, 5);
        };
        // Emptied again for each tint, because the first round leaves its painted texel behind.
        // Drawing it empty first gives the device the chance to note that nothing shows.
        tex->Fill({});
        tex->Apply();
        EXPECT_EQ(draw(), (Color32{0, 0, 0, 255}));
        tex->SetPixel32(4, 2, {255, 255, 0, 255});
        tex->Apply();
        EXPECT_EQ(draw(), (Color32{tint.r, tint.g, 0, 255}));
    }
}
