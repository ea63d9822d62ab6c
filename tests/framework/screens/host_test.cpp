/*
 * Checks the host object behind the manager: its shield states and fades, the canvases and drag
 * threshold it adjusts at set-up, and its survival across scene loads. Some tests call the host
 * directly and read the state straight after the call; others load scenes and step frames. The
 * host's first three frames matter, because its set-up is spread over them and its last step drops
 * a shield raised early.
 */
#include <string>

#include "framework/screens/DontChangeCanvasCamera.h"
#include "tests/framework/screens/ScreenFixture.h"

using namespace ScreenTesting;
using Zarn::View::Manager;
using Zarn::View::ManagerObject;
using HostState = ManagerObject::State;

namespace {

class HostTest : public ScreenTest {};

TEST_F(HostTest, ShieldStatesFollowTheirTable) {
    ManagerObject* host = Host();
    host->ShieldOn();
    EXPECT_EQ(host->GetState(), HostState::SHIELD_ON);
    EXPECT_TRUE(host->Active());
    EXPECT_TRUE(host->m_Shield->gameObject()->activeSelf());
    // ShieldOn blocks with a fully transparent image; ShieldOnColor, further down, uses
    // m_ShieldColor.
    EXPECT_EQ(host->m_Shield->color, (Engine::Color{0, 0, 0, 0}));
    host->ShieldOff();
    EXPECT_EQ(host->GetState(), HostState::SHIELD_OFF);
    EXPECT_FALSE(host->m_Shield->gameObject()->activeSelf());
    host->ShieldOff();  // only from SHIELD_ON
    EXPECT_EQ(host->GetState(), HostState::SHIELD_OFF);

    host->FadeOutScene();  // by hand: nothing was requested, so the fade-out loads nothing
    EXPECT_EQ(host->GetState(), HostState::SHIELD_FADE_OUT);
    // Neither call may disturb a running fade, so the state stays SHIELD_FADE_OUT through both.
    host->ShieldOn();
    host->ShieldOff();
    EXPECT_EQ(host->GetState(), HostState::SHIELD_FADE_OUT);
    host->FadeInScene();  // from any state
    EXPECT_EQ(host->GetState(), HostState::SHIELD_FADE_IN);
    ASSERT_TRUE(RunUntil([&] { return host->GetState() == HostState::SHIELD_OFF; }, 20));
    EXPECT_FALSE(host->Active());

    // With a duration of zero FadeInScene finishes inside the call, so no frames are stepped
    // before the check.
    Manager::SetSceneFadeDuration(0.0f);
    host->ShieldOnColor();
    EXPECT_EQ(host->m_Shield->color, host->m_ShieldColor);
    host->FadeInScene();  // no fade: releases SHIELD_ON
    EXPECT_EQ(host->GetState(), HostState::SHIELD_OFF);
}

TEST_F(HostTest, FadeShieldFollowsItsCurveAndAnInactiveShieldStillEndsTheFade) {
    OpenBottom("A");
    Manager::Load("B");
    ManagerObject* host = Host();
    // Starts below any alpha, so a first value of 0 still counts as rising.
    float last = -1.0f;
    bool rising = true;
    while (host->GetState() == HostState::SHIELD_FADE_OUT) {
        Frames(1);
        // The state can change during the frame; leaving here keeps the comparison to frames of
        // the fade-out.
        if (host->GetState() != HostState::SHIELD_FADE_OUT) break;
        rising = rising && host->m_Shield->color.a >= last;
        last = host->m_Shield->color.a;
    }
    EXPECT_TRUE(rising);
    // The curve never quite reaches its end.
    EXPECT_FLOAT_EQ(host->m_Shield->color.a, Zarn::View::Tweener::easeInOutExpo(0, 1, 1));
    ASSERT_TRUE(RunUntil([&] { return host->GetState() == HostState::SHIELD_FADE_IN; }, 5));
    Frames(2);
    // Hidden two frames into the fade-in. The fade must still run to its end, or the host would
    // stay in SHIELD_FADE_IN and ignore every later load.
    host->SetActive(false);
    EXPECT_FALSE(host->m_Shield->gameObject()->activeSelf());
    ASSERT_TRUE(WaitFor("OnShown:B", 20));
    EXPECT_EQ(host->GetState(), HostState::SHIELD_OFF);
}

TEST_F(HostTest, SetUpRoutineMovesCanvasesToTheUiCameraAndDropsAnEarlyShield) {
    using namespace Engine;
    GameObject* plainGo = GameObject::CreateWith<RectTransform>("Plain");
    auto* plain = plainGo->AddComponent<Canvas>();
    GameObject* markedGo = GameObject::CreateWith<RectTransform>("Marked");
    auto* marked = markedGo->AddComponent<Canvas>();
    markedGo->AddComponent<Zarn::View::DontChangeCanvasCamera>();
    GameObject* worldGo = GameObject::CreateWith<RectTransform>("World");
    auto* world = worldGo->AddComponent<Canvas>();
    world->renderMode = RenderMode::WorldSpace;

    // Fetched after the canvases are made, so that they exist when the set-up looks for canvases
    // to move.
    ManagerObject* host = Host();
    host->ShieldOn();
    // Two frames are enough for the canvases to be moved while the shield is still up; the third
    // frame drops it.
    Frames(2);
    EXPECT_EQ(host->GetState(), HostState::SHIELD_ON);
    EXPECT_EQ(plain->renderMode, RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(plain->worldCamera.get(), host->UICamera());
    // The marker component keeps this canvas as it was; the world-space canvas is left alone
    // without a marker.
    EXPECT_EQ(marked->renderMode, RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(marked->worldCamera.get(), nullptr);
    EXPECT_EQ(world->renderMode, RenderMode::WorldSpace);
    EXPECT_EQ(world->worldCamera.get(), nullptr);
    Frames(1);
    EXPECT_EQ(host->GetState(), HostState::SHIELD_OFF);
    EXPECT_FALSE(host->Active());
}

struct DensityCase {
    float dpi;
    int threshold;
};
class DragThresholdTest : public ScreenTest, public ::testing::WithParamInterface<DensityCase> {};

TEST_P(DragThresholdTest, ScalesWithTheScreenDensityButNeverDrops) {
    options.dpi = GetParam().dpi;
    // The density is an engine option, so the engine is restarted to take it up.
    Restart();
    ASSERT_NE(Host(), nullptr);
    ASSERT_NE(Engine::EventSystem::current(), nullptr);
    EXPECT_EQ(Engine::EventSystem::current()->pixelDragThreshold, 10);
    // The threshold still has its starting value of 10 until the host's set-up has run.
    Frames(3);
    EXPECT_EQ(Engine::EventSystem::current()->pixelDragThreshold, GetParam().threshold);
}
// The cases fit 10 * dpi / 160, cut to a whole number and kept at 10 or more: 480 gives 30, 440
// gives 27.5 and so 27, and 120 gives 7.5 and so 10.
INSTANTIATE_TEST_SUITE_P(Densities, DragThresholdTest,
                         ::testing::Values(DensityCase{480.0f, 30}, DensityCase{120.0f, 10}, DensityCase{440.0f, 27}));

TEST_F(HostTest, HostAndItsEventSystemSurviveSceneChanges) {
    OpenBottom("A");
    OpenBottom("B");
    ASSERT_NE(Host(), nullptr);
    EXPECT_NE(Engine::EventSystem::current(), nullptr);
    // One host after two loads: it was neither destroyed with a scene nor created a second time.
    EXPECT_EQ(Engine::GameObject::FindObjectsOfType<ManagerObject>().size(), 1u);
}

}  // namespace
