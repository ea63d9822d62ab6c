/*
 * Checks Bézier paths against shapes whose answers are known by hand: straight lines, circles and
 * polygons. Paths are built from segments, polylines, anchors or JSON and then asked for points
 * and directions by distance, by normalised time or by raw parameter. Much of it turns on the
 * difference between these measures and on what happens past the ends, where a path either stops
 * or loops. The rest covers closing, even spacing, empty paths and malformed JSON.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/bezier.h"

using namespace Engine;

namespace {

// This is 4/3 * (sqrt(2) - 1) for a radius of 1. The curve only approximates the circle, so the
// checks on it need tolerances.
constexpr float kCircle = 0.55228475f;  // handle length of the usual four-segment circle

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// (0,0) to (3,4), length 5, with its handles where the case puts them along the line.
BezierPath Straight(float h1, float h2) {
    // The handles are fractions of the way from a to b: 1/3 and 2/3 give (1, 4/3) and (2, 8/3),
    // where the parameter runs evenly.
    Vector3 a{0, 0}, b{3, 4};
    return BezierPath({{a, a + (b - a) * h1, a + (b - a) * h2, b}}, false);
}

BezierPath QuarterCircle() { return BezierPath({{{1, 0}, {1, kCircle}, {kCircle, 1}, {0, 1}}}, false); }

}  // namespace

TEST(BezierPath, StraightCubicIsMeasuredByArcLengthWhateverItsHandles) {
    // Handles bunched near the start make the raw parameter run unevenly; distances must not.
    for (auto [h1, h2] : {std::pair{1 / 3.0f, 2 / 3.0f}, {0.05f, 0.1f}, {0.9f, 0.95f}, {0.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "handles at " << h1 << ", " << h2);
        BezierPath p = Straight(h1, h2);
        EXPECT_NEAR(p.length(), 5.0f, 1e-3f);
        // The direction is (0.6, 0.8), so distance 2.5 is (1.5, 2). Time 0.2 below is a fifth of
        // the length, distance 1.
        ExpectNear(p.GetPointAtDistance(2.5f, EndOfPathInstruction::Stop), {1.5f, 2.0f});
        ExpectNear(p.GetPointAtTime(0.2f, EndOfPathInstruction::Stop), {0.6f, 0.8f});
        ExpectNear(p.GetDirectionAtDistance(1.0f), {0.6f, 0.8f});
    }
}

TEST(BezierPath, QuarterCircleApproximationHasTheArcsLengthAndRadius) {
    BezierPath p = QuarterCircle();
    EXPECT_NEAR(p.length(), Mathf::PI / 2, 1e-3f);
    for (float d = 0; d <= p.length(); d += 0.1f) {
        Vector3 q = p.GetPointAtDistance(d, EndOfPathInstruction::Stop);
        EXPECT_NEAR(q.magnitude(), 1.0f, 5e-4f) << "at distance " << d;
        // On a circle, arc length is the angle.
        EXPECT_NEAR(std::atan2(q.y, q.x), d, 2e-3f) << "at distance " << d;
    }
    ExpectNear(p.GetDirection(0), {0, 1});
    // Stop matters here: when looping, time 1 is the start again and the direction would be (0,
    // 1).
    ExpectNear(p.GetDirection(1, EndOfPathInstruction::Stop), {-1, 0});
}

TEST(BezierPath, DistancesPastTheEndsStopOrLoop) {
    BezierPath p = Straight(1 / 3.0f, 2 / 3.0f);  // length 5 along (0.6, 0.8)
    struct Case {
        float distance;
        float stopAt, loopAt;  // distance along the line answered
    };
    // Looping takes the remainder by the length 5 and keeps it positive: 12 gives 2, -1 gives 4
    // and -6 gives 4. Exactly 5 is already the start again, whereas Stop clamps to between 0 and
    // 5.
    for (Case c : {Case{0, 0, 0}, {2, 2, 2}, {5, 5, 0}, {6, 5, 1}, {12, 5, 2}, {-1, 0, 4}, {-6, 0, 4}}) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance);
        ExpectNear(p.GetPointAtDistance(c.distance, EndOfPathInstruction::Stop), Vector3{0.6f, 0.8f} * c.stopAt);
        ExpectNear(p.GetPointAtDistance(c.distance, EndOfPathInstruction::Loop), Vector3{0.6f, 0.8f} * c.loopAt);
    }
    // Time 1: the end when stopping, the start again when looping.
    ExpectNear(p.GetPointAtTime(1, EndOfPathInstruction::Stop), {3, 4});
    ExpectNear(p.GetPointAtTime(1, EndOfPathInstruction::Loop), {0, 0});
}

TEST(BezierPath, ClosedPathsJoinTheirEndToTheirStart) {
    // Explicit segments of three sides of a unit square: closing adds the fourth.
    BezierPath open = BezierPath::FromPolyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false);
    BezierPath closed = BezierPath::FromPolyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
    EXPECT_FALSE(open.isClosed());
    EXPECT_TRUE(closed.isClosed());
    EXPECT_NEAR(open.length(), 3.0f, 1e-3f);
    EXPECT_NEAR(closed.length(), 4.0f, 1e-3f);
    EXPECT_EQ(closed.segmentCount(), 4);
    // The added side runs from (0,1) back to (0,0), and distance 3.5 is halfway down it.
    ExpectNear(closed.GetPointAtDistance(3.5f), {0, 0.5f});
    // No instruction is given, and 4.25 comes out as 0.25 on the first side: the default is to
    // loop.
    ExpectNear(closed.GetPointAtDistance(4.25f), {0.25f, 0});
    ExpectNear(closed.GetPointAtTime(1, EndOfPathInstruction::Stop), {0, 0});

    // Anchors: a closed circle of four anchors, the last joined back to the first.
    std::vector<BezierAnchor> anchors;
    for (int i = 0; i < 4; ++i) {
        float a = i * Mathf::PI / 2;
        Vector3 pos{std::cos(a), std::sin(a)}, tangent{-std::sin(a) * kCircle, std::cos(a) * kCircle};
        // Handles are offsets from the anchor, not positions. At (1,0) the outgoing one is (0,
        // 0.552) and the incoming one its opposite, which keeps the joint smooth.
        anchors.push_back({pos, -tangent, tangent});
    }
    BezierPath circle = BezierPath::FromAnchors(anchors, true);
    EXPECT_EQ(circle.segmentCount(), 4);
    EXPECT_NEAR(circle.length(), 2 * Mathf::PI, 4e-3f);
    ExpectNear(circle.GetPointAtTime(0.75f), {0, -1}, 2e-3f);
    // Without the closing segment, four anchors make three.
    EXPECT_EQ(BezierPath::FromAnchors(anchors, false).segmentCount(), 3);
}

TEST(BezierPath, NormalisedTimeFollowsLengthWhileTheParameterFollowsSegments) {
    // A short first segment (length 1) and a long second one (length 3).
    BezierPath p = BezierPath::FromPolyline({{0, 0}, {1, 0}, {4, 0}}, false);
    // Half of the total length 4 is distance 2, already inside the second segment.
    ExpectNear(p.GetPointAtTime(0.5f), {2, 0});
    // The parameter gives each segment an equal share whatever its length: 0.5 is the joint, and
    // 0.75 the middle of the second, 1 + 1.5 = 2.5.
    ExpectNear(p.GetPointAtParameter(0.5f), {1, 0});
    ExpectNear(p.GetPointAtParameter(0.75f), {2.5f, 0});
    ExpectNear(p.GetPointAtParameter(1.0f), {4, 0});
}

TEST(BezierPath, DirectionSurvivesAHandleFoldedOntoItsAnchor) {
    // Both handles lie on their anchors, so the curve's derivative is zero at either end and
    // cannot give a direction by itself.
    BezierPath p({{{0, 0}, {0, 0}, {2, 0}, {2, 0}}}, false);
    ExpectNear(p.GetDirectionAtDistance(0), {1, 0});
    ExpectNear(p.GetDirectionAtDistance(2, EndOfPathInstruction::Stop), {1, 0});
}

TEST(BezierPath, EvenlySpacedPointsEndOnTheEnd) {
    BezierPath p = BezierPath::FromPolyline({{0, 0}, {1, 0}}, false);
    auto pts = p.GetEvenlySpacedPoints(0.3f);
    // The steps fall at 0, 0.3, 0.6 and 0.9, then the end is added, so the last gap is only 0.1.
    ASSERT_EQ(pts.size(), 5u);
    const float expected[] = {0, 0.3f, 0.6f, 0.9f, 1.0f};
    for (size_t i = 0; i < pts.size(); ++i) ExpectNear(pts[i], {expected[i], 0});
    // The fourth step lands on the end itself, which must not appear twice.
    EXPECT_EQ(p.GetEvenlySpacedPoints(0.25f).size(), 5u);  // 0, .25, .5, .75 and the end
    // A spacing of zero or less would never reach the end, so it gives no points.
    EXPECT_TRUE(p.GetEvenlySpacedPoints(0).empty());
    EXPECT_TRUE(p.GetEvenlySpacedPoints(-1).empty());
}

TEST(BezierPath, EmptyPathAnswersTheOrigin) {
    BezierPath p;
    EXPECT_EQ(p.length(), 0.0f);
    ExpectNear(p.GetPointAtDistance(3), {0, 0});
    ExpectNear(p.GetPointAtTime(0.5f), {0, 0});
    EXPECT_TRUE(p.GetEvenlySpacedPoints(1).empty());
}

TEST(BezierPath, BuildsFromJson) {
    // A bare array is an open path. One point has three coordinates and the others two, so z may
    // be left out.
    auto segs = BezierPath::FromJson(Json::parse(R"([[[0,0],[1,0],[2,0],[3,0,0]], [[3,0],[3,1],[3,2],[3,3]]])"));
    ASSERT_TRUE(segs);
    EXPECT_FALSE(segs->isClosed());
    EXPECT_NEAR(segs->length(), 6.0f, 1e-3f);

    auto closed = BezierPath::FromJson(
        Json::parse(R"({"closed": true, "segments": [[[0,0],[1,0],[2,0],[3,0]], [[3,0],[3,1],[3,2],[3,3]]]})"));
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed->isClosed());
    // The closing segment runs from (3,3) back to (0,0), sqrt(18) or about 4.24 long.
    EXPECT_NEAR(closed->length(), 6.0f + std::sqrt(18.0f), 1e-3f);

    auto anchors = BezierPath::FromJson(
        Json::parse(R"({"anchors": [{"position": [0,0], "out": [1,0]}, {"position": [3,0], "in": [-1,0]}]})"));
    ASSERT_TRUE(anchors);
    // The handles are offsets again, at (1,0) and (2,0). An anchor may omit the one it does not
    // need.
    EXPECT_NEAR(anchors->length(), 3.0f, 1e-3f);
    ExpectNear(anchors->GetPointAtDistance(1.5f), {1.5f, 0});
}

TEST(BezierPath, RejectsMalformedJsonWithAReason) {
    // All of these parse as JSON and are wrong only in shape: a bare number, a segment of three
    // points, a coordinate that is text, a closed flag that is no boolean, missing segments, an
    // anchor without a position and a position with one coordinate.
    for (const char* text :
         {R"(42)", R"([[[0,0],[1,0],[2,0]]])", R"([[[0,0],[1,0],[2,0],["x",0]]])", R"({"closed": 1, "segments": []})",
          R"({"closed": true})", R"({"anchors": [{"in": [0,0]}]})", R"({"anchors": [{"position": [0]}]})"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(BezierPath::FromJson(Json::parse(text), &error));
        EXPECT_NE(error.find("BezierPath"), std::string::npos);
    }
}
