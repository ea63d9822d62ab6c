/*
 * Checks the arithmetic that links anchors, pivot, offsets, size and local position of a
 * rectangle, first under a plain parent and then under a canvas root. Values are set through one
 * pair of properties and read back through the others, so the tests show that both describe the
 * same layout. The canvas tests add the step from the root's units to screen pixels. Most
 * comparisons are exact, which works because the inputs are chosen to give simple results.
 */
#include <gtest/gtest.h>

#include "tests/platform/ui/UiScene.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

class RectTransformTest : public EngineTesting::EngineTest {
protected:
    // A plain parent rectangle of 1000 x 500 with its pivot in the middle: local x runs -500..500.
    RectTransform* Parent() {
        auto* go = GameObject::CreateWith<RectTransform>("Parent");
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetSizeDelta({1000, 500});
        return rt;
    }
    RectTransform* Child(RectTransform* parent) {
        return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Child", parent)->transform());
    }
};

struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot;
    bool useOffsets;
    // useOffsets decides the meaning: when false, a is the anchored position and b the size delta;
    // when true, a is the lower-left offset and b the upper-right one.
    Vector2 a, b;  // anchoredPosition + sizeDelta, or offsetMin + offsetMax
    Rect rect;
    // Local position of the pivot, measured from the parent's pivot in the middle, so the parent's
    // lower-left corner is (-500, -250).
    Vector2 local;
    Vector2 offsetMin, offsetMax;
};

TEST_F(RectTransformTest, LaysOutAnchorPivotAndOffsetCases) {
    const LayoutCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         false,
         {0, 0},
         {100, 100},
         {-50, -50, 100, 100},
         {0, 0},
         {-50, -50},
         {50, 50}},
        {"lower-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         false,
         {10, 20},
         {100, 50},
         {0, 0, 100, 50},
         {-490, -230},
         {10, 20},
         {110, 70}},
        {"upper-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         false,
         {-5, -5},
         {40, 40},
         {-40, -40, 40, 40},
         {495, 245},
         {-45, -45},
         {-5, -5}},
        {"stretched 2 beyond every edge",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         true,
         {-2, -2},
         {2, 2},
         {-502, -252, 1004, 504},
         {0, 0},
         {-2, -2},
         {2, 2}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0, 0},
         true,
         {10, 20},
         {-30, -40},
         {0, 0, 960, 440},
         {-490, -230},
         {10, 20},
         {-30, -40}},
        {"horizontal band",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         false,
         {0, 10},
         {-100, 80},
         {-450, 0, 900, 80},
         {0, 10},
         {50, 10},
         {-50, 90}},
    };
    // The horizontal band traced: the anchors span the full width, so the width is 1000 - 100 =
    // 900 and the height is 80. With pivot (0.5, 0) the rect starts at -0.5 * 900 = -450 and 0.
    // The offsets are the position minus pivot times size delta, (0 + 50, 10), and plus the
    // remaining share, (0 - 50, 10 + 80).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = Child(Parent());
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        if (c.useOffsets) {
            // For the margins case the two offsets give a width of 1000 - 10 - 30 = 960 and a
            // height of 500 - 20 - 40 = 440.
            rt->SetOffsetMin(c.a);
            rt->SetOffsetMax(c.b);
        } else {
            rt->SetSizeDelta(c.b);
            rt->SetAnchoredPosition(c.a);
        }
        EXPECT_EQ(rt->rect(), c.rect);
        EXPECT_EQ(Vector2(rt->localPosition()), c.local);
        EXPECT_EQ(rt->offsetMin(), c.offsetMin);
        EXPECT_EQ(rt->offsetMax(), c.offsetMax);
    }
}

TEST_F(RectTransformTest, StretchedChildFollowsItsParentsSize) {
    RectTransform* parent = Parent();
    RectTransform* rt = Child(parent);
    rt->SetAnchors({0, 0}, {1, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta({0, 60});
    // The anchors lie on the parent's bottom edge and the pivot on the child's, so y is half the
    // parent height below its middle: -250 for 500, then -150 for 300.
    EXPECT_EQ(Vector2(rt->localPosition()), Vector2(0, -250));
    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(rt->rect().width, 600);
    EXPECT_EQ(Vector2(rt->localPosition()), Vector2(0, -150));
}

TEST_F(RectTransformTest, MovingTheLocalPositionMovesTheAnchoredPosition) {
    RectTransform* rt = Child(Parent());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({30, 40});
    rt->SetLocalPosition({-400, -200, 5});
    // The anchor is the parent corner (-500, -250), so local (-400, -200) lies (100, 50) away from
    // it.
    EXPECT_EQ(rt->anchoredPosition(), Vector2(100, 50));
    // Turning and scaling leave the anchored position exactly as set.
    rt->SetAnchoredPosition({0.1f, -1920});
    rt->SetLocalScale({2, 2, 1});
    rt->SetLocalEulerAngles({0, 0, 30});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0.1f, -1920));
    // The z given with the local position must survive the later anchored position, which sets x
    // and y only.
    EXPECT_EQ(rt->localPosition().z, 5);
}

TEST_F(RectTransformTest, OverlayCanvasCoversTheScreenInPixels) {
    Canvas* canvas = UiScene::MakeCanvas("Canvas", 0);
    // No frame runs in this test, so the canvas is refreshed directly before its root rectangle is
    // read.
    canvas->Refresh();
    RectTransform* root = canvas->rectTransform();
    EXPECT_EQ(root->rect(), Rect(-540, -960, 1080, 1920));
    RectTransform* rt = Child(root);
    rt->SetAnchors({1, 0}, {1, 0});
    rt->SetPivot({1, 0});
    rt->SetSizeDelta({200, 100});
    rt->SetAnchoredPosition({0, 0});
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // Corner 0 is the lower left and corner 2 the upper right. The 200-wide child ends at the
    // right screen edge, so it starts at 1080 - 200 = 880.
    EXPECT_EQ(corners[0], Vector3(880, 0, 0));
    EXPECT_EQ(corners[2], Vector3(1080, 100, 0));
}

TEST_F(RectTransformTest, ScalerKeepsTheReferenceWidthOnASmallerScreen) {
    Screen::Configure(540, 960, 220);
    Canvas* canvas = UiScene::MakeCanvas("Canvas", 0);
    canvas->gameObject()->AddComponent<CanvasScaler>();
    canvas->Refresh();
    // The screen is 540 wide for a reference width of 1080, which gives 540 / 1080 = 0.5. The root
    // keeps 1080 x 1920 units and its corners still land on the 540 x 960 screen.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(canvas->rectTransform()->rect().size(), Vector2(1080, 1920));
    Vector3 corners[4];
    canvas->rectTransform()->GetWorldCorners(corners);
    EXPECT_EQ(corners[2], Vector3(540, 960, 0));
    // The screen setup is static and would carry over to other tests. The checks above don't stop
    // the test when they fail, so this line is still reached.
    Screen::Reset();
}

}  // namespace
