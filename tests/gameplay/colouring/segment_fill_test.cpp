// The segment's cover, its fill test against the threshold, its reset, and the stage root's
// numbering of its segments.
#include <gtest/gtest.h>

#include "gameplay/colouring/SegmentFillTexture.h"
#include "tests/gameplay/stages/StageTestKit.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

class SegmentFillTest : public EngineTesting::EngineTest {
protected:
    SegmentFillTexture* MakeSegment(float ratioToFill) {
        GameManager* gm = StageTestKit::Instantiate(StageTestKit::Stage({{0, 0, 1, ratioToFill}}));
        if (!gm) return nullptr;
        Frames(1);  // Start
        return gm->SegmentFillColors().front();
    }
};

struct Measure {
    float ratioToFill;
    float alpha;  // average alpha of the white cover
    bool done;
};

class FillThresholdTest : public SegmentFillTest, public ::testing::WithParamInterface<Measure> {};

// A segment is done once its cover lies ratioToFill^2 away from opaque white: for 0.8 an average
// alpha of 0.36 or less. In single precision 0.36 itself comes out a rounding short (0.64 / 0.8
// gives 0.79999995), so the edge is taken just below it.
TEST_P(FillThresholdTest, DoneOnceTheCoverIsFarEnoughFromWhite) {
    const Measure m = GetParam();
    SegmentFillTexture* seg = MakeSegment(m.ratioToFill);
    ASSERT_TRUE(seg);
    EXPECT_FLOAT_EQ(seg->FillColor().a, 1 - m.ratioToFill);
    seg->CaculatorColor(Color(1, 1, 1, m.alpha));
    EXPECT_EQ(seg->IsDone(), m.done) << "threshold " << m.ratioToFill << ", alpha " << m.alpha;
    if (!m.done) {
        EXPECT_GT(seg->RatioFilling(), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Thresholds, FillThresholdTest,
                         ::testing::Values(Measure{0.8f, 0.359f, true}, Measure{0.8f, 0.36f, false},
                                           Measure{0.8f, 0.37f, false}, Measure{0.8f, 0.0f, true},
                                           Measure{0.5f, 0.75f, true}, Measure{0.5f, 0.76f, false},
                                           Measure{0.0f, 1.0f, true}));

TEST_F(SegmentFillTest, FirstMeasurementComesAfterOneSecondAndCompletionResetsTheRatio) {
    SegmentFillTexture* seg = MakeSegment(0.8f);
    ASSERT_TRUE(seg);
    int completions = 0;
    seg->onCompleteSegment += [&](SegmentFillTexture*) { ++completions; };
    seg->ActiveSegment();
    EXPECT_TRUE(seg->paintManager()->enabled());
    seg->ActiveFillTexture(seg->Patterns()[0]);
    seg->paintManager()->FillWithColor(Color::clear());  // the whole cover painted away at once
    Frames(57);                                          // 0.95 s
    EXPECT_FALSE(seg->AverageColorCalculator());
    EXPECT_FALSE(seg->IsDone());
    ASSERT_TRUE(RunUntil([&] { return seg->IsDone(); }, 30));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(seg->RatioFilling(), 0.0f);
    Frames(2);
    EXPECT_FALSE(seg->AverageColorCalculator());
}

TEST_F(SegmentFillTest, CoverCountsOnlyThePixelsOfTheShape) {
    SegmentFillTexture* seg = MakeSegment(0.8f);
    ASSERT_TRUE(seg);
    seg->ActiveSegment();
    seg->ActiveFillTexture(seg->Patterns()[0]);
    ASSERT_TRUE(RunUntil([&] { return seg->AverageColorCalculator() != nullptr; }, 90));
    Frames(1);
    // Untouched: the transparent margin of the cover texture is not measured.
    EXPECT_FALSE(seg->IsDone());
    EXPECT_LT(seg->RatioFilling(), 0.05f);
}

TEST_F(SegmentFillTest, DeactivationRestoresAFreshCover) {
    SegmentFillTexture* seg = MakeSegment(0.8f);
    ASSERT_TRUE(seg);
    seg->ActiveSegment();
    seg->ActiveFillTexture(seg->Patterns()[1]);
    EXPECT_TRUE(seg->GoDisplay()->activeSelf());
    EXPECT_EQ(seg->TexDisplay()->color, Color(0, 1, 0, 1));
    EXPECT_FALSE(seg->NotiPaint()->activeSelf());
    seg->paintManager()->FillWithColor(Color::clear());
    seg->paintManager()->Render();
    Frames(70);
    ASSERT_TRUE(seg->IsDone());

    seg->DeActiveSegment();
    EXPECT_FALSE(seg->IsDone());
    EXPECT_FALSE(seg->TextureErase()->enabled());
    EXPECT_FALSE(seg->GoDisplay()->activeSelf());
    EXPECT_FALSE(seg->paintManager()->enabled());
    ASSERT_EQ(seg->paintManager()->layerCount(), 1);
    EXPECT_EQ(seg->paintManager()->currentLayer()->name, "layer");
    auto result = seg->paintManager()->result();
    Color32 middle = result->GetPixel32(result->width() / 2, result->height() / 2);
    EXPECT_EQ(middle.a, 255) << "the cover is back";

    seg->ActiveSegment();
    EXPECT_TRUE(seg->TextureErase()->enabled());
    EXPECT_TRUE(seg->NotiPaint()->activeSelf());
}

TEST_F(SegmentFillTest, SegmentsAreNumberedInStageOrder) {
    // Listed right to left, top to bottom: numbering follows the list, not the picture.
    GameManager* gm = StageTestKit::Instantiate(StageTestKit::Stage({{2, 2, 0.5f}, {-2, 0, 0.5f}, {0, -2, 0.5f}}));
    ASSERT_TRUE(gm);
    Frames(1);
    auto segs = gm->SegmentFillColors();
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[0]->segmentStep, 1);
    EXPECT_EQ(segs[1]->segmentStep, 2);
    EXPECT_EQ(segs[2]->segmentStep, 3);
    EXPECT_TRUE(gm->LinePaths().empty());
}

TEST_F(SegmentFillTest, PlayGameRaisesItsEventOnce) {
    GameManager* gm = StageTestKit::Instantiate(StageTestKit::Stage({{0, 0, 1}}));
    ASSERT_TRUE(gm);
    gm->PlayGame();  // no listener: nothing happens
    int raised = 0;
    gm->onPlayGame += [&] { ++raised; };
    gm->PlayGame();
    EXPECT_EQ(raised, 1);
}

}  // namespace
