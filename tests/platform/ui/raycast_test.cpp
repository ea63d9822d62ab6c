/*
 * Checks which graphic a screen point hits, by building small canvases and asking for the topmost
 * hit by name. The order comes from render mode, sorting order, nesting and sibling order, and
 * further tests cover what takes a graphic out of the hits and how rotation and scale change its
 * area. Queries are made straight after a change with no frame between, so hits must reflect the
 * current state of the scene. Only the pointer test runs frames, because the event system updates
 * there.
 */
#include <gtest/gtest.h>

#include "tests/platform/ui/UiScene.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using UiScene::MakeCanvas;
using UiScene::MakeGraphic;
using UiScene::TopHit;

namespace {

class RaycastTest : public EngineTesting::EngineTest {};

const Vector2 kCentre{540, 960};
const Vector2 kCorner{20, 20};

TEST_F(RaycastTest, HigherSortingOrderWinsThenLaterSiblings) {
    Canvas* low = MakeCanvas("Low", 0);
    MakeGraphic(low->transform(), "Backdrop", kCentre, {1080, 1920});
    Canvas* high = MakeCanvas("High", 5);
    MakeGraphic(high->transform(), "First", kCentre, {200, 200});
    Image* second = MakeGraphic(high->transform(), "Second", kCentre, {200, 200});
    EXPECT_EQ(TopHit(kCentre), "Second");
    EXPECT_EQ(TopHit(kCorner), "Backdrop");
    auto hits = GraphicRaycaster::RaycastAll(kCentre);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[2].gameObject->name(), "Backdrop");

    // Within one canvas the later sibling is in front, so moving Second to the first place puts
    // First on top.
    second->transform()->SetAsFirstSibling();
    EXPECT_EQ(TopHit(kCentre), "First");
    // Now -1 is below the 0 of the Low canvas, so the full-screen backdrop covers both images of
    // this canvas.
    high->sortingOrder = -1;
    EXPECT_EQ(TopHit(kCentre), "Backdrop");
}

TEST_F(RaycastTest, NestedCanvasSortsWithItsParentUnlessItOverrides) {
    struct Case {
        bool overrideSorting;
        int nestedOrder;
        const char* top;
    };
    // Middle sits at order 5. Without the override the nested canvas counts as part of the root at
    // 0 and its own 10 is ignored; with it, 10 beats 5 but 3 does not.
    const Case cases[] = {{false, 10, "Middle"}, {true, 10, "Nested"}, {true, 3, "Middle"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("override ") + (c.overrideSorting ? "on" : "off") + ", order " +
                     std::to_string(c.nestedOrder));
        Restart();
        Canvas* root = MakeCanvas("Root", 0);
        // It gets no raycaster of its own, yet the second case expects a hit on its image, so the
        // root's raycaster has to reach into nested canvases.
        Canvas* nested = MakeCanvas("NestedCanvas", c.nestedOrder, root->transform(), false);
        nested->overrideSorting = c.overrideSorting;
        // Stretching makes the nested lower-left corner match the root's, so kCentre means the
        // same screen point in both.
        UiScene::Rt(nested)->StretchToParent();
        MakeGraphic(nested->transform(), "Nested", kCentre, {300, 300});
        Canvas* middle = MakeCanvas("MiddleCanvas", 5);
        MakeGraphic(middle->transform(), "Middle", kCentre, {300, 300});
        EXPECT_EQ(TopHit(kCentre), c.top);
    }
}

TEST_F(RaycastTest, OverlayCanvasIsAboveCameraCanvases) {
    Camera* cam = UiScene::MakeCamera("Cam", {0, 0, -10}, 9.6f, 0, Color::black());
    // Order 50 against the overlay's 0 shows that the render mode is compared before the sorting
    // order.
    Canvas* onCamera = MakeCanvas("OnCamera", 50);
    onCamera->renderMode = RenderMode::ScreenSpaceCamera;
    onCamera->worldCamera = cam;
    MakeGraphic(onCamera->transform(), "CameraImage", kCentre, {300, 300});
    Canvas* overlay = MakeCanvas("Overlay", 0);
    MakeGraphic(overlay->transform(), "OverlayImage", kCentre, {100, 100});
    EXPECT_EQ(TopHit(kCentre), "OverlayImage");
    // Off the overlay image the camera canvas is hit at the same screen point it is drawn.
    EXPECT_EQ(TopHit({540 + 120, 960}), "CameraImage");
    // The camera image is 300 wide, so its half width is 150: 120 to the right is still inside,
    // 160 is outside.
    EXPECT_EQ(TopHit({540 + 160, 960}), "");
}

TEST_F(RaycastTest, MissesWhatDoesNotTakeClicks) {
    struct Case {
        const char* name;
        void (*setup)(Canvas*, Image*);
    };
    const Case cases[] = {
        {"not a ray cast target", [](Canvas*, Image* i) { i->raycastTarget = false; }},
        {"canvas group does not block",
         [](Canvas* c, Image*) { c->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"no graphic raycaster",
         [](Canvas* c, Image*) { Object::DestroyImmediate(c->GetComponent<GraphicRaycaster>()); }},
        {"object inactive", [](Canvas*, Image* i) { i->gameObject()->SetActive(false); }},
        {"canvas inactive", [](Canvas* c, Image*) { c->gameObject()->SetActive(false); }},
        {"image disabled", [](Canvas*, Image* i) { i->SetEnabled(false); }},
        {"outside a mask",
         [](Canvas* c, Image* i) {
             // The mask covers 50 to 150 on both axes. Keeping the world position while
             // reparenting leaves the target at the screen centre, outside the mask, so its own
             // rectangle would be hit but the mask cuts it off.
             Image* holder = MakeGraphic(c->transform(), "Mask", {100, 100}, {100, 100});
             holder->gameObject()->AddComponent<Mask>();
             holder->raycastTarget = false;
             i->transform()->SetParent(holder->transform(), true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Canvas* canvas = MakeCanvas("Canvas", 0);
        Image* image = MakeGraphic(canvas->transform(), "Target", kCentre, {200, 200});
        // Proves that the target can be hit before the setup runs; otherwise an empty result
        // afterwards would say nothing about the case.
        ASSERT_EQ(TopHit(kCentre), "Target");
        c.setup(canvas, image);
        EXPECT_EQ(TopHit(kCentre), "");
    }
}

TEST_F(RaycastTest, TurnedAndScaledGraphicsAreHitInsideTheirRectangleOnly) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Image* bar = MakeGraphic(canvas->transform(), "Bar", kCentre, {400, 40});
    // Turned by 90 degrees, the 400 x 40 bar reaches 200 up and down but only 20 sideways, so 180
    // above hits and 180 to the right misses.
    bar->transform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(TopHit({540, 960 + 180}), "Bar");
    EXPECT_EQ(TopHit({540 + 180, 960}), "");
    // The scale works along the bar's own x axis, now vertical on screen: its reach shrinks from
    // 200 to 100 and 180 is outside.
    bar->transform()->SetLocalScale({0.5f, 1, 1});
    EXPECT_EQ(TopHit({540, 960 + 180}), "");
}

TEST_F(RaycastTest, PointerOverGameObjectFollowsThePointer) {
    EventSystem* es = UiScene::MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas", 0);
    MakeGraphic(canvas->transform(), "Button", kCentre, {200, 200});
    ASSERT_EQ(EventSystem::current(), es);
    PointerMove(kCorner);
    // The pointer state is read after a frame, which lets the event system take in the move.
    Frames(1);
    EXPECT_FALSE(es->IsPointerOverGameObject());
    PointerMove(kCentre);
    Frames(1);
    EXPECT_TRUE(es->IsPointerOverGameObject());
}

}  // namespace
