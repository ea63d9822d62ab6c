// The dotted guide and what a line's reset does to the guide and to the traced line.
#include "tests/gameplay/lines/LineStage.h"

using namespace Engine;
using LinesTesting::LineSpec;

namespace {

class DotsLineTest : public LinesTesting::LineStage {
protected:
    // Alpha of the guide's composite at a world point.
    int GuideAlpha(Vector3 world) { return AlphaAt(dots->_objectForPaint.get(), world); }
    static int AlphaAt(PaintManager* pm, Vector3 world) {
        auto tex = pm->WorldToTexture(world);
        // A point off the surface gives -1, so it cannot pass for a blank pixel, which gives 0.
        if (!tex) return -1;
        return pm->result()->GetPixel32(static_cast<int>(tex->x), static_cast<int>(tex->y)).a;
    }
    // Dabs of 0.1 world units across, so neighbouring dots 0.3 apart stay separate.
    void SmallGuideBrush() { dots->_objectForPaint->brush.pixelSize = 4.0f; }
    static LineSpec Along(float length) {
        LineSpec s;
        s.points = {{0, 0, 0}, {length, 0, 0}};
        s.overshoot = {{length, 0, 0}, {length + 1, 0, 0}};
        // Keeps the end window small on short lines: with length 1 it opens at 0.8, while the
        // default tolerance of 1 would open it at the very start.
        s.tolerance = 0.2f;
        return s;
    }
};

TEST_F(DotsLineTest, GuideDotsStartAt02EveryDetailAndMarkTheEnd) {
    SmallGuideBrush();
    Wire({Along(1.0f)});
    dots->DrawDotsLine(lines[0]);
    // Dots fall at 0.2, 0.5 and 0.8. The next would be 1.1, past the end, so the end point gets
    // its own dot at 1.0.
    for (float at : {0.2f, 0.5f, 0.8f, 1.0f}) EXPECT_GT(GuideAlpha({at, 0, 0}), 200) << at;
    // A dab reaches 0.05 to each side, so 0.9 lies between the dot ending at 0.85 and the one
    // starting at 0.95. The start has no dot.
    for (float gap : {0.0f, 0.35f, 0.65f, 0.9f}) EXPECT_EQ(GuideAlpha({gap, 0, 0}), 0) << gap;
}

TEST_F(DotsLineTest, ALineShorterThanTheFirstDotGetsOnlyItsEnd) {
    SmallGuideBrush();
    Wire({Along(0.15f)});
    dots->DrawDotsLine(lines[0]);
    // The first dot would be at 0.2, beyond the end at 0.15, so the end mark is the only one left.
    EXPECT_GT(GuideAlpha({0.15f, 0, 0}), 200);
    EXPECT_EQ(GuideAlpha({0.0f, 0, 0}), 0);
}

TEST_F(DotsLineTest, ADotsDetailOfZeroIsLoggedAndMarksOnlyTheEnd) {
    SmallGuideBrush();
    LineSpec s = Along(1.0f);
    // With no spacing the dots could not advance along the line.
    s.dotsDetail = 0;
    Wire({s});
    dots->DrawDotsLine(lines[0]);
    EXPECT_TRUE(log.Contains(LogType::Error, "Line_1"));
    EXPECT_GT(GuideAlpha({1.0f, 0, 0}), 200);
    // Even the first regular dot is left out.
    EXPECT_EQ(GuideAlpha({0.2f, 0, 0}), 0);
}

TEST_F(DotsLineTest, TheGuideAppearsWhenThePencilReachesTheStartAndGoesWhenTheLineIsDone) {
    SmallGuideBrush();
    Wire({Along(1.0f)});
    CmFollowPath* step = Step(0);
    // In this state the pencil waits above the start, and the guide has been drawn by then.
    ASSERT_TRUE(StepUntil([&] { return step->State() == CmFollowPath::CmState::Up; }));
    EXPECT_GT(GuideAlpha({0.5f, 0, 0}), 200);
    Press();
    // Lifting after this point finishes the line, while an earlier lift would just pause it.
    ASSERT_TRUE(StepUntil([&] { return step->CanEndPath(); }));
    Lift();
    ASSERT_TRUE(StepUntil([&] { return step->IsComplete(); }));
    EXPECT_EQ(GuideAlpha({0.5f, 0, 0}), 0);
    // The traced line stays painted on the line's own surface.
    EXPECT_GT(AlphaAt(lines[0]->ObjectForPaint.get(), {0.5f, 0, 0}), 200);
}

TEST_F(DotsLineTest, ResettingALineThatDrewErasesItsTraceAndKeepsTheGuide) {
    // Long enough that the trace is still far from its end: 0.5 s at speed 4 is 2 units, and the
    // end window opens at 5.8. The checked point at 0.5 has been passed by then.
    Wire({Along(6.0f)});
    CmFollowPath* step = Step(0);
    ASSERT_TRUE(StepUntil([&] { return step->State() == CmFollowPath::CmState::Up; }));
    Press();
    ASSERT_TRUE(StepUntil([&] { return step->TravelPathTime() > 0.5f; }));
    Lift();
    // Lets the lift take effect before the undo.
    Steps(2);
    PaintManager* surface = lines[0]->ObjectForPaint.get();
    ASSERT_GT(AlphaAt(surface, {0.5f, 0, 0}), 200);
    // Remembered so the check below can show that the undo neither adds nor removes a guide layer.
    const int guideLayers = dots->_objectForPaint->layerCount();

    controller->LinkCmBehavior().Undo();
    // The step had drawn, so its own trace goes and the guide stays for the next try.
    EXPECT_EQ(AlphaAt(surface, {0.5f, 0, 0}), 0);
    EXPECT_EQ(surface->layerCount(), 1);
    EXPECT_GT(GuideAlpha({0.5f, 0, 0}), 200);
    EXPECT_EQ(dots->_objectForPaint->layerCount(), guideLayers);
}

TEST_F(DotsLineTest, ResettingALineThatDrewNothingClearsTheGuide) {
    Wire({Along(1.0f)});
    CmFollowPath* step = Step(0);
    ASSERT_TRUE(StepUntil([&] { return step->State() == CmFollowPath::CmState::Up; }));
    ASSERT_GT(GuideAlpha({0.5f, 0, 0}), 200);
    // No press came before this, so there is no trace to erase and the undo clears the guide
    // instead.
    controller->LinkCmBehavior().Undo();
    EXPECT_EQ(GuideAlpha({0.5f, 0, 0}), 0);
    EXPECT_EQ(dots->currentLayer->name, "layer");
}

TEST_F(DotsLineTest, UndoOnANewLineTakesBackTheFinishedOneBeforeIt) {
    LineSpec second = Along(1.0f);
    // Two units above the first line, so the check on the first trace reads none of the second
    // line's paint.
    second.points = {{0, 2, 0}, {1, 2, 0}};
    second.overshoot = {{1, 2, 0}, {2, 2, 0}};
    Wire({Along(1.0f), second});
    CmFollowPath* first = Step(0);
    ASSERT_TRUE(StepUntil([&] { return first->State() == CmFollowPath::CmState::Up; }));
    Press();
    ASSERT_TRUE(StepUntil([&] { return first->CanEndPath(); }));
    Lift();
    // The second line is waiting with nothing drawn, which is the case where an undo goes back one
    // step.
    ASSERT_TRUE(StepUntil([&] { return Step(1)->State() == CmFollowPath::CmState::Up; }));
    ASSERT_GT(AlphaAt(lines[0]->ObjectForPaint.get(), {0.5f, 0, 0}), 200);

    controller->LinkCmBehavior().Undo();
    EXPECT_EQ(controller->LinkCmBehavior().Current(), first);
    EXPECT_FALSE(first->IsComplete());
    EXPECT_EQ(AlphaAt(lines[0]->ObjectForPaint.get(), {0.5f, 0, 0}), 0);
    ASSERT_TRUE(StepUntil([&] { return first->State() == CmFollowPath::CmState::Up; }));
    // The pencil waits at the first line's start plus the distance delta, (0, 0) + (0.5, 0.5), so
    // the line begins anew and does not resume from its end.
    EXPECT_NEAR(PencilPos().x, 0.5f, 1e-4f);
    EXPECT_NEAR(PencilPos().y, 0.5f, 1e-4f);
}

}  // namespace
