/*
 * Checks AverageColor against hand-worked and brute-force averages, with and without a PixelMask.
 * A mask is built from a source texture and kept as runs of counted pixels in row-by-row order.
 * The source thus decides which pixels count, while the painted texture supplies their values,
 * alpha included.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/paint.h"

using namespace Engine;

namespace {
void ExpectColor(Color c, Color e, float tol = 1e-4f) {
    EXPECT_NEAR(c.r, e.r, tol);
    EXPECT_NEAR(c.g, e.g, tol);
    EXPECT_NEAR(c.b, e.b, tol);
    EXPECT_NEAR(c.a, e.a, tol);
}
}  // namespace

TEST(AverageColor, SkipsPixelsTransparentInTheSourceButCountsErasedOnes) {
    // A 4 x 2 picture whose right half is outside its shape (transparent in the source).
    Texture2D source(4, 2);
    source.Fill({255, 255, 255, 255});
    for (int y = 0; y < 2; ++y) {
        source.SetPixel32(2, y, {0, 0, 0, 0});
        source.SetPixel32(3, y, {0, 0, 0, 0});
    }
    Texture2D painted(4, 2);
    painted.SetPixels32(source.GetPixels32());
    painted.SetPixel32(0, 0, {255, 255, 255, 0});  // erased inside the shape: counts
    painted.SetPixel32(1, 1, {0, 0, 0, 255});      // painted black: counts
    painted.SetPixel32(3, 0, {0, 0, 0, 255});      // outside the shape: skipped

    PixelMask mask = PixelMask::FromOpaque(source);
    EXPECT_EQ(mask.count(), 4u);
    // Of the four counted pixels, three have full red and three have full alpha, so both come to
    // 3/4. The erased pixel still adds its white, so colour is not weighted by alpha. Unmasked,
    // the black pixel outside the shape adds to alpha only, giving 3/8 and 4/8.
    ExpectColor(AverageColor(painted, &mask), {0.75f, 0.75f, 0.75f, 0.75f});
    // Without a mask every pixel counts.
    ExpectColor(AverageColor(painted), {3 / 8.0f, 3 / 8.0f, 3 / 8.0f, 4 / 8.0f});
}

TEST(AverageColor, MasksAreRunsAcrossRows) {
    Texture2D source(3, 3);
    source.Fill({0, 0, 0, 0});
    // Row 0's end and row 1's start are one run in pixel order.
    source.SetPixel32(2, 0, {9, 9, 9, 1});
    // An alpha of 1 is enough to count; FromOpaque leaves out fully transparent pixels, not faint
    // ones.
    source.SetPixel32(0, 1, {9, 9, 9, 1});
    source.SetPixel32(2, 2, {9, 9, 9, 1});
    PixelMask mask = PixelMask::FromOpaque(source);
    // In a picture 3 wide, (2, 0) is pixel 2 and (0, 1) is pixel 3, so they form one run of length
    // 2; (2, 2) is pixel 8 and stands alone.
    ASSERT_EQ(mask.runs().size(), 2u);
    EXPECT_EQ(mask.runs()[0].start, 2u);
    EXPECT_EQ(mask.runs()[0].length, 2u);
    EXPECT_EQ(mask.count(), 3u);
}

TEST(AverageColor, AnswersClearWhenNothingCounts) {
    Texture2D source(2, 2);
    source.Fill({0, 0, 0, 0});
    Texture2D painted(2, 2);
    // The size fits but there are no runs, so there is no count to divide by.
    PixelMask empty = PixelMask::FromOpaque(source);
    ExpectColor(AverageColor(painted, &empty), Color::clear());
    // Runs made for another size do not line up with these pixels, so the answer is clear as well.
    PixelMask otherSize = PixelMask::All(3, 3);
    ExpectColor(AverageColor(painted, &otherSize), Color::clear());
}

TEST(AverageColor, MatchesAPlainSumForRunsOfEveryShape) {
    // Saturated channels make a sum that carries between lanes show at once.
    Texture2D painted(613, 401);
    // A fixed seed gives the same picture on each run, and unsigned arithmetic wraps without
    // undefined behaviour.
    uint32_t seed = 11;
    for (auto& p : painted.pixels()) {
        seed = seed * 1664525u + 1013904223u;
        // Green is always 255 and alpha at least 240, which drives their sums high, while red and
        // blue vary.
        p = {static_cast<uint8_t>(seed >> 24), 255, static_cast<uint8_t>(seed >> 16),
             static_cast<uint8_t>(seed >> 8 | 0xF0)};
    }
    struct Case {
        const char* name;
        std::function<bool(int x, int y)> counted;
    };
    // The width is odd, so a fixed column falls on an even pixel index in one row and an odd one
    // in the next.
    const Case cases[] = {
        {"every pixel", [](int, int) { return true; }},
        {"single pixels at odd places", [](int x, int y) { return (x * 7 + y) % 13 == 1; }},
        {"runs of 2 from odd columns", [](int x, int) { return x % 5 == 1 || x % 5 == 2; }},
        {"long runs starting odd", [](int x, int y) { return x >= 3 + y % 2 && x < 600; }},
        {"one pixel", [](int x, int y) { return x == 0 && y == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D source(painted.width(), painted.height());
        source.Fill({0, 0, 0, 0});
        // Doubles hold these sums exactly: 613 x 401 pixels of at most 255 stay below 63 million.
        double sum[4] = {};
        size_t n = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x) {
                if (!c.counted(x, y)) continue;
                source.SetPixel32(x, y, {0, 0, 0, 1});
                const Color32 p = painted.GetPixel32(x, y);
                sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a;
                ++n;
            }
        PixelMask mask = PixelMask::FromOpaque(source);
        const Color avg = AverageColor(painted, &mask);
        // Each case counts at least one pixel, so n is not zero; dividing by 255 brings bytes to
        // the 0..1 range of Color.
        EXPECT_NEAR(avg.r, sum[0] / n / 255, 1e-5);
        EXPECT_NEAR(avg.g, sum[1] / n / 255, 1e-5);
        EXPECT_NEAR(avg.b, sum[2] / n / 255, 1e-5);
        EXPECT_NEAR(avg.a, sum[3] / n / 255, 1e-5);
    }
}
