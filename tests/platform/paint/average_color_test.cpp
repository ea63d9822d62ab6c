#include <gtest/gtest.h>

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
    ExpectColor(AverageColor(painted, &mask), {0.75f, 0.75f, 0.75f, 0.75f});
    // Without a mask every pixel counts.
    ExpectColor(AverageColor(painted), {3 / 8.0f, 3 / 8.0f, 3 / 8.0f, 4 / 8.0f});
}

TEST(AverageColor, MasksAreRunsAcrossRows) {
    Texture2D source(3, 3);
    source.Fill({0, 0, 0, 0});
    // Row 0's end and row 1's start are one run in pixel order.
    source.SetPixel32(2, 0, {9, 9, 9, 1});
    source.SetPixel32(0, 1, {9, 9, 9, 1});
    source.SetPixel32(2, 2, {9, 9, 9, 1});
    PixelMask mask = PixelMask::FromOpaque(source);
    ASSERT_EQ(mask.runs().size(), 2u);
    EXPECT_EQ(mask.runs()[0].start, 2u);
    EXPECT_EQ(mask.runs()[0].length, 2u);
    EXPECT_EQ(mask.count(), 3u);
}

TEST(AverageColor, AnswersClearWhenNothingCounts) {
    Texture2D source(2, 2);
    source.Fill({0, 0, 0, 0});
    Texture2D painted(2, 2);
    PixelMask empty = PixelMask::FromOpaque(source);
    ExpectColor(AverageColor(painted, &empty), Color::clear());
    PixelMask otherSize = PixelMask::All(3, 3);
    ExpectColor(AverageColor(painted, &otherSize), Color::clear());
}
