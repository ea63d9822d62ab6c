/*
 * Checks the easing curves as plain functions of progress, with no tween or engine involved. Every
 * listed curve is held to its exact end points, and known values inside the range pin down the
 * shape of each family. Two symmetry tests then tie the In, Out and InOut forms to each other,
 * which catches a slip in one form that a single sample could miss.
 */
#include <gtest/gtest.h>

#include "platform/tween.h"

using namespace Engine;

namespace {

// Kept by hand: a curve left out of this list is not covered by the end point test.
const Ease kAll[] = {Ease::Unset,       Ease::Linear,    Ease::InSine,      Ease::OutSine,    Ease::InOutSine,
                     Ease::InQuad,      Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,    Ease::OutCubic,
                     Ease::InOutCubic,  Ease::InQuart,   Ease::OutQuart,    Ease::InOutQuart, Ease::InExpo,
                     Ease::OutExpo,     Ease::InOutExpo, Ease::InBack,      Ease::OutBack,    Ease::InOutBack,
                     Ease::InBounce,    Ease::OutBounce, Ease::InOutBounce, Ease::InElastic,  Ease::OutElastic,
                     Ease::InOutElastic};

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease e : kAll) {
        SCOPED_TRACE(Easing::ToString(e));
        // Compared exactly, not within a tolerance, so that a tween can land on its end value
        // without a rounding error.
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
        // Progress outside the range is clamped, never extrapolated.
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.0f);
    }
}

struct MidCase {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, MidValuesPerFamily) {
    // Most values follow by hand. InOutQuad at 0.25 is half of InQuad at 0.5, so 0.25 / 2 = 0.125,
    // and InOutBounce at 0.25 is likewise 0.234375 / 2 = 0.1171875. InExpo at 0.5 is 2 to the
    // power of -5, or 0.03125.
    const MidCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::Unset, 0.5f, 0.75f},  // the default curve is OutQuad
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InBack, 0.5f, -0.0876975f},  // pulls back below the start
        {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots the end
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Easing::ToString(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 2e-6f);
    }
}

// An In curve is its Out curve turned by half a circle. For InQuad at 0.3, OutQuad at 0.7 is 0.91,
// and 1 - 0.91 gives the same 0.09 as 0.3 squared.
TEST(Ease, InCurvesMirrorTheirOutCurves) {
    const std::pair<Ease, Ease> pairs[] = {{Ease::InSine, Ease::OutSine},     {Ease::InQuad, Ease::OutQuad},
                                           {Ease::InCubic, Ease::OutCubic},   {Ease::InQuart, Ease::OutQuart},
                                           {Ease::InExpo, Ease::OutExpo},     {Ease::InBack, Ease::OutBack},
                                           {Ease::InBounce, Ease::OutBounce}, {Ease::InElastic, Ease::OutElastic}};
    for (auto [in, out] : pairs) {
        SCOPED_TRACE(Easing::ToString(in));
        for (float t : {0.1f, 0.3f, 0.6f, 0.85f})
            EXPECT_NEAR(Easing::Evaluate(in, t), 1.0f - Easing::Evaluate(out, 1.0f - t), 1e-5f);
    }
}

// The two halves of an InOut curve meet here, so a wrong scale or offset in the half that answers
// for 0.5 shows up as a miss.
TEST(Ease, InOutCurvesPassThroughTheMiddle) {
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutExpo,
                   Ease::InOutBack, Ease::InOutBounce, Ease::InOutElastic}) {
        SCOPED_TRACE(Easing::ToString(e));
        EXPECT_NEAR(Easing::Evaluate(e, 0.5f), 0.5f, 1e-6f);
    }
}

}  // namespace
