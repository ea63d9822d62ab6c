// The pencil: timed moves and scales, steering, the skin and its events.
#include <algorithm>
#include <climits>

#include "gameplay/colouring/SegmentFillTexture.h"
#include "gameplay/colouring/SegmentFillTextureEvent.h"
#include "gameplay/lines/PencilColor.h"
#include "gameplay/stages/GameManager.h"
#include "gameplay/stages/StageResources.h"
#include "platform/render/Renderer.h"
#include "services/User.h"
#include "tests/gameplay/lines/LineStage.h"

using namespace Engine;

namespace {

// Drives PencilControl directly on the fixture's stage and checks what it does to its physics
// body, its skin and its shadow. Timed moves and scales are polled: each call advances a clock and
// answers true on arrival, so the tests count calls instead of waiting for real time. The skin
// tests change the equipped item and fire GameEvent::CloseShop, which makes the pencil look at
// that item again. Body positions reach the transform through a physics step, and a replaced skin
// is gone after a frame, so those tests run Steps or Frames before they look.
class PencilTest : public LinesTesting::LineStage {};

// Calls until the move answers true; the number of calls.
int CallsToArrive(PencilControl* p, Vector2 target, float time) {
    // The cap turns a move that never arrives into -1, a failed comparison instead of an endless
    // loop.
    for (int i = 1; i <= 1000; ++i)
        if (p->MoveToPos(target, time)) return i;
    return -1;
}

// The clock adds 0.02f per call in single precision: 15 calls make 0.29999998, just short of
// 0.3f, so a 0.3 s move arrives on the 16th call and a 0.1 s one on the 6th.
TEST_F(PencilTest, TimedMoveArrivesOnTheCallThatReachesItsTime) {
    struct Case {
        // 0.005 is shorter than one 0.02 clock step, so the first call already passes it; 0.04 is
        // met exactly by two steps.
        float time;
        int calls;
    } cases[] = {{0.3f, 16}, {0.1f, 6}, {0.04f, 2}, {0.02f, 1}, {0.005f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // All cases share one pencil, so the counts hold only if arrival resets the clock. With
        // 0.32 left over from the first case, the 0.1 s move would arrive on call 1.
        EXPECT_EQ(CallsToArrive(pencil, {3, 4}, c.time), c.calls);
    }
}

TEST_F(PencilTest, TimedMoveSteersTheBodyFromItsStartAndAnAbandonedMoveKeepsItsStart) {
    auto* body = pencil->_rigi.get();
    body->SetPosition({1, 1});
    for (int i = 0; i < 5; ++i) pencil->MoveToPos({11, 1}, 0.2f);  // half way, then abandoned
    body->SetPosition({-50, -50});                                 // wherever the body went meanwhile
    // The sixth call brings the clock to 0.12 of 0.2 s, a fraction of 0.6. Measured from the kept
    // start (1, 1) towards (1, 11), y is 1 + 0.6 * 10 = 7; neither the new target nor the body's
    // jump to (-50, -50) restarts the move.
    EXPECT_FALSE(pencil->MoveToPos({1, 11}, 0.2f));                // 6 of 10 steps from (1, 1)
    pencil->gameObject()->SetActive(true);
    Steps(1);
    EXPECT_NEAR(pencil->transform()->position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(pencil->transform()->position().y, 7.0f, 1e-5f);
}

TEST_F(PencilTest, TimedScaleUsesItsOwnClockAndArrivesWithTheMove) {
    Transform* skin = pencil->CurrentPencil()->transform();
    int arrivedMove = 0, arrivedScale = 0;
    // Both calls run once per pass. On a shared clock the sixth addition would fall in pass 3, and
    // the scale would arrive there instead of in pass 6.
    for (int i = 1; i <= 10 && !(arrivedMove && arrivedScale); ++i) {
        if (pencil->MoveToPos({2, 2}, 0.1f)) arrivedMove = i;
        if (pencil->ScaleToTarget(0.925f, 0.1f)) arrivedScale = i;
    }
    EXPECT_EQ(arrivedMove, 6);
    EXPECT_EQ(arrivedScale, 6);
    EXPECT_FLOAT_EQ(skin->localScale().x, 0.925f);
    EXPECT_FLOAT_EQ(skin->localScale().z, 0.925f);
}

TEST_F(PencilTest, SteeringChangesTheSpeedByAtMostTheThresholdPerCallAndStopsDead) {
    auto* body = pencil->_rigi.get();
    std::vector<float> speeds;
    for (int i = 0; i < 4; ++i) {
        // The speed limit works on the magnitude: 5 more per call until the requested 20 is
        // reached, while x stays 12/20 = 0.6 of the speed.
        pencil->MoveAlongDirection({12, 16});  // magnitude 20
        speeds.push_back(body->velocity().magnitude());
    }
    EXPECT_EQ(speeds, (std::vector<float>{5, 10, 15, 20}));
    EXPECT_NEAR(body->velocity().x / 20.0f, 0.6f, 1e-6f);
    // A zero direction skips the limit: the speed falls from 20 to 0 in one call, not through 15,
    // 10 and 5.
    pencil->MoveAlongDirection({0, 0});
    EXPECT_EQ(body->velocity(), Vector2(0, 0));
    pencil->MoveAlongDirection({0, 20});
    // The first call leaves speed 5 upwards. The second raises the magnitude to 10 and puts all of
    // it along the new direction, so no upward part remains.
    pencil->MoveAlongDirection({20, 0});  // turning keeps the speed limit: 10 along the new direction
    EXPECT_NEAR(body->velocity().x, 10.0f, 1e-5f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-5f);
}

// Over a stage of six segments the pencil, shadow included, is never hidden under a later
// segment's colour, a traced line or a marker.
TEST_F(PencilTest, DrawsOverEveryRendererOfAStage) {
    RegisterStageResources();
    auto prefab = Resources::Load<Prefab>("StagePrefabs/Stage_4");
    ASSERT_TRUE(prefab);
    auto* stage = Instantiate<GameManager>(*prefab);
    ASSERT_TRUE(stage);
    ASSERT_GE(stage->SegmentFillColors().size(), 6u);
    int highest = INT_MIN, lowest = INT_MAX;
    for (Renderer* r : stage->gameObject()->GetComponentsInChildren<Renderer>(true))
        highest = std::max(highest, r->sortingOrder);
    for (Renderer* r : pencil->CurrentPencil()->gameObject()->GetComponentsInChildren<Renderer>(true))
        lowest = std::min(lowest, r->sortingOrder);
    // Strictly greater, because renderers with equal sorting orders would leave open which one is
    // drawn on top.
    EXPECT_GT(lowest, highest);
}

TEST_F(PencilTest, ShadowTiltsOneWayOnlyStrictlyBetweenZeroAnd180) {
    PencilColor* skin = pencil->CurrentPencil();
    ASSERT_NE(skin, nullptr);
    struct Case {
        // Both limits, 0 and 180, belong to the +13 side. Angles are not wrapped: 400 would be 40
        // after wrapping and tilt to -13, yet it gives 13.
        float angle, tilt;
    } cases[] = {{0, 13}, {90, -13}, {179.9f, -13}, {180, 13}, {270, 13}, {-10, 13}, {400, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        pencil->SetRotateShadow(c.angle);
        EXPECT_EQ(skin->_shadow->transform()->localEulerAngles().z, c.tilt);
    }
}

TEST_F(PencilTest, PlayAnimPicksTheAnimationBySignOfTheDirection) {
    PencilColor* skin = pencil->CurrentPencil();
    auto data = std::make_shared<SkeletonData>();
    for (const char* n : {PencilColor::LeftAnim, PencilColor::MidAnim, PencilColor::RightAnim}) {
        SkeletonAnimationClip clip;
        clip.name = n;
        clip.keys = {{0, {}}, {0.5f, {}}};
        data->animations[n] = clip;
    }
    // PlayAnim works on the skin's own skeleton and state, so both are replaced by ones built on
    // the same three-clip data.
    skin->_skeleton = std::make_shared<Skeleton>(data);
    skin->_skeletonState = std::make_shared<AnimationState>(data);
    struct Case {
        float dir;
        // 1e-30f shows that there is no dead zone: only exactly zero plays the middle animation.
        const char* anim;
    } cases[] = {{0.0f, "point-mid"}, {1e-30f, "point-left"}, {3, "point-left"}, {-0.5f, "point-right"}};
    for (const Case& c : cases) {
        pencil->PlayAnim(c.dir);
        auto entry = skin->_skeletonState->GetCurrent(0);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->animationName, c.anim);
        EXPECT_FALSE(entry->loop);
    }
}

TEST_F(PencilTest, PatternTintsTheSkinAndANewSkinKeepsIt) {
    Pattern red;
    red.color = Color::red();
    pencil->ChangePattern(red);
    EXPECT_EQ(pencil->CurrentPencil()->_spriteColor->color, Color::red());

    PencilColor* before = pencil->CurrentPencil();
    // The raw pointer cannot tell that its object is gone; the Ref turns false once the old skin
    // is destroyed.
    Ref<PencilColor> beforeRef = before;
    GameEvent::Trigger(GameEvent::CloseShop);  // same item still equipped
    EXPECT_EQ(pencil->CurrentPencil(), before);

    User::SetEquipItem(ItemType::Pencil, "Pencil_02");
    GameEvent::Trigger(GameEvent::CloseShop);
    Frames(1);
    ASSERT_NE(pencil->CurrentPencil(), nullptr);
    EXPECT_EQ(pencil->CurrentPencil()->id, "Pencil_02");
    EXPECT_EQ(pencil->CurrentPencil()->_spriteColor->color, Color::red());
    EXPECT_FALSE(beforeRef);
}

// An equipped id that is not a plain name never becomes a resource path: the default skin shows,
// and the stored id is left as it was.
TEST_F(PencilTest, AnEquippedIdThatIsNoPlainNameShowsTheDefaultSkin) {
    for (const char* id : {"../../StagePrefabs/Stage_1", "Pencil 02", "Pencil_02/"}) {
        SCOPED_TRACE(id);
        // Each pass first shows Pencil_02, so seeing Pencil_00 afterwards proves a real fallback
        // and not a skin left from the pass before.
        User::SetEquipItem(ItemType::Pencil, "Pencil_02");
        GameEvent::Trigger(GameEvent::CloseShop);
        User::SetEquipItem(ItemType::Pencil, id);
        GameEvent::Trigger(GameEvent::CloseShop);
        Frames(1);
        ASSERT_NE(pencil->CurrentPencil(), nullptr);
        EXPECT_EQ(pencil->CurrentPencil()->id, "Pencil_00");
        EXPECT_TRUE(log.Contains(LogType::Warning, "not a valid item id"));
        EXPECT_EQ(User::GetEquipItem(ItemType::Pencil), id);
    }
}

TEST_F(PencilTest, ABadPickIsLoggedAndChangesNothing) {
    SegmentFillTexture* segment = nullptr;
    LinesTesting::Build([&] { segment = GameObject::Create("Segment")->AddComponent<SegmentFillTexture>(); });
    // An int and a string are both wrong payloads for a pick; each must be logged once, hence the
    // count of 2.
    SegmentFillTextureEvent::Trigger(SegmentFillTextureEvent::PickPattern, segment, 3);
    SegmentFillTextureEvent::Trigger(SegmentFillTextureEvent::PickPattern, segment, std::string("3"));
    EXPECT_EQ(log.Count("PickPattern"), 2);
    EXPECT_EQ(pencil->CurrentPattern().color, Color::black());
}

}  // namespace
