// Painting at the pencil: world-space strokes, the enlarge trail, and the measure of a
// partly erased cover.
#include "gameplay/lines/Utilities.h"
#include "gameplay/lines/WorldSpacePaintObject.h"
#include "tests/gameplay/lines/LineStage.h"

using namespace Engine;

namespace {

class PencilPaintTest : public LinesTesting::LineStage {
protected:
    // Runs frames until the frame number is a multiple of 3 (the trail's gate).
    void ToGateFrame() {
        while (Time::frameCount() % 3 != 0) Frames(1);
    }
    // One trail pass outside the frame loop: its own physics update.
    void Pass() { paint->FixedUpdate(); }

    // The surface is 400 pixels wide at 40 per unit, so it spans 10 world units around the origin,
    // from -5 to 5 on both axes. With the component disabled, the frames a test runs to move the
    // clock don't also age the trail.
    PaintManager* SegmentSurface() {
        PaintManager* pm = nullptr;
        LinesTesting::Build([&] { pm = LinesTesting::MakeSurface("Segment", {0, 0, 0}, 400, 400, 40); });
        paint->SetEnabled(false);  // passes are run by the test
        paint->SetObjectForPaint(pm);
        WorldSpacePaintObject::Of(pm);
        return pm;
    }
};

TEST_F(PencilPaintTest, WorldPositionsMapOntoTheSurfaceLikeASpriteOnItsObject) {
    PaintManager* pm = nullptr;
    LinesTesting::Build([&] { pm = LinesTesting::MakeSurface("S", {1, 2, 0}, 200, 100, 100); });
    WorldSpacePaintObject* p = WorldSpacePaintObject::Of(pm);
    // The surface is 2 by 1 units centred on (1, 2), so its lower left corner is (0, 1.5). World
    // (1.9, 2.4) gives x = (1.9 - 1) * 100 + 100 = 190 and y = (2.4 - 2) * 100 + 50 = 90. At x =
    // 3.1 the result would be 310, past the width of 200.
    struct Case {
        Vector3 world;
        bool inBounds;
        Vector2 tex;
    } cases[] = {
        {{1, 2, 0}, true, {100, 50}}, {{0, 1.5f, 0}, true, {0, 0}}, {{1.9f, 2.4f, 0}, true, {190, 90}},
        {{3.1f, 2, 0}, false, {}},    {{1, 2, 0.5f}, false, {}},  // at the sprite's position, another depth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world.x);
        auto tex = p->MyCalculatePaintPosition(c.world, false);
        // The flag is left on the object by the call above, so it has to be read before the next
        // position is calculated.
        EXPECT_EQ(p->inBounds, c.inBounds);
        ASSERT_EQ(tex.has_value(), c.inBounds);
        if (tex) {
            EXPECT_NEAR(tex->x, c.tex.x, 1e-3f);
            EXPECT_NEAR(tex->y, c.tex.y, 1e-3f);
        }
    }
}

TEST_F(PencilPaintTest, LineStrokesPaintOnlyWhilePaintingIsEnabled) {
    PaintManager* pm = nullptr;
    LinesTesting::Build([&] { pm = LinesTesting::MakeSurface("Line", {0, 0, 0}, 400, 400, 40); });
    paint->_enablePaint = false;
    paint->PaintingLine(Vector3(1, 1, 0), pm);
    EXPECT_TRUE(pm->paintObject()->pendingLine.empty());
    paint->_enablePaint = true;
    paint->PaintingLine(Vector3(1, 1, 0), pm);
    paint->PaintingLine(Vector3(2, 1, 0), pm);
    EXPECT_EQ(pm->paintObject()->pendingLine.positions.size(), 2u);
    // The stroke is only staged until this call, so the pixel can't be read before it.
    pm->paintObject()->FinishPainting();
    // The midpoint of the two positions, at pixel (260, 240). Neither call named it, so ink here
    // shows that the stroke is joined up and not just two dabs.
    auto tex = pm->WorldToTexture({1.5f, 1, 0});
    ASSERT_TRUE(tex);
    EXPECT_GT(pm->currentLayer()->texture->GetPixel32(static_cast<int>(tex->x), static_cast<int>(tex->y)).a, 200);
}

TEST_F(PencilPaintTest, TheTrailGrowsEachPassAndDropsPointsThatPassTheMaximum) {
    PaintManager* pm = SegmentSurface();
    auto& staged = pm->paintObject()->pendingLine;
    ToGateFrame();
    paint->PaintingLine(Vector3(0, 0, 0), true);
    ASSERT_EQ(paint->Positions().size(), 1u);
    Pass();
    // A trail of one point: one position with two equal sizes.
    EXPECT_EQ(staged.positions.size(), 1u);
    ASSERT_EQ(staged.brushSizes.size(), 2u);
    EXPECT_EQ(staged.brushSizes[0], staged.brushSizes[1]);

    std::vector<float> before;
    int passes = 1;
    // A point starts at 1.0 and gains 0.06 a pass: about 1.30 after five passes, where rounding
    // decides, and 1.36 after six, which is over. The last point is added before the third pass,
    // so the trail is empty by the eighth. The bound of 20 only stops a trail that never ends.
    while (!paint->Positions().empty() && passes < 20) {
        // Three frames on, the frame number is again a multiple of 3, so the gate is open for the
        // next sample.
        Frames(3);
        if (passes < 3) paint->PaintingLine(Vector3(0.1f * static_cast<float>(passes), 0, 0), true);
        // Copied after the new sample and before the pass, so it holds every point that the pass
        // is about to age.
        before = paint->Pressures();
        Pass();
        ++passes;
        // Oldest first: every kept point aged exactly once, and all of them stay within the maximum.
        const auto& after = paint->Pressures();
        // Points leave from the front. With three before and two after, one was dropped, and
        // after[0] has to be compared with before[1].
        const size_t dropped = before.size() - after.size();
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_FLOAT_EQ(after[i], before[i + dropped] + 0.06f);
            EXPECT_LE(after[i], 1.3f);
        }
        for (size_t i = 0; i < dropped; ++i) EXPECT_GT(before[i] + 0.06f, 1.3f);
        if (staged.brushSizes.size() == 2) {
            // The oldest point leads the list and has grown the most, so the first size is the
            // wide end of the trail.
            EXPECT_GE(staged.brushSizes[0], staged.brushSizes[1]);
        }
    }
    EXPECT_TRUE(paint->Positions().empty());
    EXPECT_LT(passes, 20);
}

TEST_F(PencilPaintTest, TheTrailSamplesOnlyOnGateFramesAndNotWhilePaintingIsOff) {
    SegmentSurface();
    ToGateFrame();
    // One frame past a multiple of 3, so both calls below have to be ignored.
    Frames(1);
    paint->PaintingLine(Vector3(0, 0, 0), true);
    paint->PaintingLine(Vector3(0, 0, 0), true);
    EXPECT_TRUE(paint->Positions().empty());
    ToGateFrame();
    paint->PaintingLine(Vector3(0, 0, 0), true);
    ASSERT_EQ(paint->Positions().size(), 1u);
    paint->_enablePaint = false;
    paint->PaintingLine(Vector3(0, 0, 0), true);
    Pass();
    // With painting off the call adds no second point and the pass doesn't age the first. The
    // value is still exactly the starting pressure, so no tolerance is needed.
    EXPECT_EQ(paint->Pressures(), std::vector<float>{1.0f});
    paint->ResetEnlargePoint();
    EXPECT_TRUE(paint->Positions().empty());
}

TEST_F(PencilPaintTest, TheCoverMeasureCountsErasedPixelsAndSkipsThePictureOutline) {
    // A cover whose source is white on its left half and transparent on its right half.
    auto source = std::make_shared<Texture2D>(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) source->SetPixel32(x, y, x < 50 ? Color32{255, 255, 255, 255} : Color32{});
    PaintManager* pm = nullptr;
    AverageColorCalculator* calc = nullptr;
    LinesTesting::Build([&] {
        GameObject* go = GameObject::Create("Cover");
        pm = go->AddComponent<PaintManager>();
        pm->sourceTexture = source;
        pm->pixelsPerUnit = 10;
        pm->brush.mode = PaintMode::Erase;
        pm->brush.pixelSize = 300;
        pm->brush.size = 1;
        calc = go->AddComponent<AverageColorCalculator>();
        calc->paintManager = pm;
    });
    pm->Init();
    // Half of the source is transparent, so a plain average would give an alpha of 0.5. A result
    // of 1 shows that pixels transparent in the source are left out of the count.
    const Color untouched = calc->Calculate();
    EXPECT_NEAR(untouched.r, 1.0f, 1e-4f);
    EXPECT_NEAR(untouched.a, 1.0f, 1e-4f);
    // The colour of a cover that counts as filled at a ratio of 0.8: white with an alpha of 0.2.
    const Color fill(1, 1, 1, 1 - 0.8f);
    EXPECT_NEAR(Utilities::InverseLerpColor(Color::white(), fill, untouched), 0.0f, 1e-4f);

    WorldSpacePaintObject* p = WorldSpacePaintObject::Of(pm);
    // At 10 pixels per unit on a 100 pixel texture this position is pixel (25, 50), the middle of
    // the white half.
    p->MyOnMouseButton({-2.5f, 0, 0}, 1.0f);  // one dab over the whole white half
    p->FinishPainting();
    const Color erased = calc->Calculate();
    EXPECT_NEAR(erased.a, 0.0f, 1e-3f);
    // Erased alpha 0 is a distance of 1 from white, while the fill colour is 0.8 away. The ratio
    // of 1.25 is capped at 1.
    EXPECT_FLOAT_EQ(Utilities::InverseLerpColor(Color::white(), fill, erased), 1.0f);
}

}  // namespace
