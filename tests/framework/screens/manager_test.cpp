/*
 * Pins down how the screen manager replaces the bottom screen, stacks popups over it and blocks
 * input while something is changing. A request goes through Manager, its scene arrives some frames
 * later, and the screens' hooks leave entries such as "OnShown:P1" in a journal that the tests
 * wait on and compare for order. The host's state is followed alongside: fade-out, loading and
 * fade-in for a Load, shield on and off for popups. Entries stay in the journal, so tests clear it
 * before steps whose entries could already be there. The last test runs without the fixture
 * because it makes the set-up itself fail.
 */
#include <algorithm>
#include <string>

#include "tests/framework/screens/ScreenFixture.h"

using namespace ScreenTesting;
using Zarn::View::Manager;
using HostState = Zarn::View::ManagerObject::State;

namespace {

// Adds nothing to ScreenTest; it only gives these tests a suite name of their own.
class ManagerTest : public ScreenTest {};

TEST_F(ManagerTest, LoadFadesOutLoadsAndFadesInOnRealTime) {
    Engine::Time::SetTimeScale(0.0f);  // the fades run on real time
    Manager::Load("A", std::string("payload"));
    // The state changes and the shield goes up inside the Load call, before any frame has run, so
    // there is no gap in which input could get through.
    EXPECT_EQ(HostState(), HostState::SHIELD_FADE_OUT);
    EXPECT_TRUE(Host()->Active());
    ASSERT_TRUE(RunUntil([] { return HostState() == HostState::SCENE_LOADING; }, 30));
    ASSERT_TRUE(WaitFor("OnActive:A:payload", 5));
    EXPECT_EQ(HostState(), HostState::SHIELD_FADE_IN);
    EXPECT_LT(IndexOf("OnActive:A:payload"), IndexOf("Start:A"));  // payload before the start hooks
    ASSERT_TRUE(WaitFor("OnShown:A", 30));
    EXPECT_EQ(HostState(), HostState::SHIELD_OFF);
    EXPECT_FALSE(Host()->Active());
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_EQ(Manager::MainController(), Top());
}

TEST_F(ManagerTest, LoadHidesTheOldBottomAtTheEndOfTheFadeOutAndEmptiesTheStack) {
    OpenBottom("A");
    int hiddenCalls = 0;
    Manager::Add("P1", {}, nullptr, [&] { ++hiddenCalls; });
    ASSERT_TRUE(WaitFor("OnShown:P1"));
    // Drops the entries made while A and P1 opened, so that what follows can only come from the
    // Load.
    Journal().clear();
    Manager::Load("B", std::string("b"));
    // The loading state begins when the fade-out ends. A must have its OnHidden by then, while the
    // screen is covered and before B arrives.
    ASSERT_TRUE(RunUntil([] { return HostState() == HostState::SCENE_LOADING; }, 30));
    EXPECT_TRUE(Has("OnHidden:A"));
    EXPECT_FALSE(Has("OnHidden:P1"));  // popups above the bottom screen are not told
    ASSERT_TRUE(WaitFor("OnShown:B"));
    // Load discards the popup without running the onHidden callback given to Add, so cleanup
    // placed in that callback does not happen on this path.
    EXPECT_EQ(hiddenCalls, 0);
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_EQ(TopName(), "B");
    EXPECT_FALSE(Loaded("A"));
    EXPECT_FALSE(Loaded("P1"));
}

TEST_F(ManagerTest, LoadDuringAFadeIsIgnored) {
    Manager::Load("A", std::string("a"));
    Manager::Load("B", std::string("b"));  // fading out
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Scene is fading in/out, this load will be ignored"));
    ASSERT_TRUE(RunUntil([] { return HostState() == HostState::SHIELD_FADE_IN; }, 30));
    // Without this, the warning left by the first refused Load would satisfy the next check as
    // well.
    log.Clear();
    Manager::Load("C");  // fading in
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Scene is fading in/out, this load will be ignored"));
    ASSERT_TRUE(WaitFor("OnShown:A"));
    // Gives a request that had been queued instead of dropped the time to show itself.
    Frames(30);
    EXPECT_EQ(TopName(), "A");
    EXPECT_FALSE(Loaded("B"));
    EXPECT_FALSE(Loaded("C"));
}

TEST_F(ManagerTest, LoadWhileThePopupShieldIsUpIsAccepted) {
    OpenBottom("A");
    Manager::Add("P1");
    // The shield of an arriving popup also blocks input, but it is not a fade. Load is refused in
    // the two fade states, not whenever the shield is up.
    EXPECT_EQ(HostState(), HostState::SHIELD_ON);
    Manager::Load("B", std::string("b"));
    EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "this load will be ignored"));
    ASSERT_TRUE(WaitFor("OnShown:B", 180));
    EXPECT_TRUE(Has("OnActive:B:b"));
    EXPECT_EQ(TopName(), "B");
}

TEST_F(ManagerTest, ZeroFadeReplacesAtOnceAndLeavesTheHostLoadingUntilAFadedLoad) {
    OpenBottom("A");
    // With no fade, the old bottom is hidden and the load begins within the call. There is no
    // fade-in either, so nothing reports B as shown or moves the state on from SCENE_LOADING, even
    // after thirty more frames.
    Manager::SetSceneFadeDuration(0.0f);
    Journal().clear();
    Manager::Load("B", std::string("b"));
    EXPECT_TRUE(Has("OnHidden:A"));  // inside the call
    EXPECT_EQ(HostState(), HostState::SCENE_LOADING);
    ASSERT_TRUE(WaitFor("OnActive:B:b", 5));
    Frames(30);
    EXPECT_FALSE(Has("OnShown:B"));
    EXPECT_EQ(HostState(), HostState::SCENE_LOADING);

    // Popups open and close without the invisible shield meanwhile.
    Manager::Add("P1");
    EXPECT_FALSE(Host()->Active());
    ASSERT_TRUE(WaitFor("OnShown:P1"));
    Manager::Close();
    EXPECT_FALSE(Host()->Active());
    ASSERT_TRUE(WaitFor("OnHidden:P1"));
    // The popup's show and hide must not write SHIELD_ON or SHIELD_OFF over the loading state.
    EXPECT_EQ(HostState(), HostState::SCENE_LOADING);

    // A positive duration brings the fades back, and the end of the next fade-in is what finally
    // takes the host to SHIELD_OFF.
    Manager::SetSceneFadeDuration(0.15f);
    Manager::Load("C");
    EXPECT_EQ(HostState(), HostState::SHIELD_FADE_OUT);
    ASSERT_TRUE(WaitFor("OnShown:C"));
    EXPECT_EQ(HostState(), HostState::SHIELD_OFF);
}

TEST_F(ManagerTest, PopupArrivesShowsAfterFourUpdatesAndThenRunsItsCallbacks) {
    OpenBottom("A");
    Journal().clear();
    std::vector<std::string> order;
    Manager::Add(
        "Full", std::string("data"), [&] { order.push_back("onShown"); }, nullptr);
    EXPECT_EQ(HostState(), HostState::SHIELD_ON);
    EXPECT_TRUE(Host()->Active());
    ASSERT_TRUE(WaitFor("OnActive:Full:data", 5));
    auto* popup = Top();
    ASSERT_NE(popup, nullptr);
    auto* anim = popup->Animation.get();
    ASSERT_NE(anim, nullptr);
    // The arrival frame's update counts as the first; the show starts on the fourth.
    Frames(2);
    // WaitFor returned on update one, and two more frames make three, so the show is still
    // waiting. The next frame is the fourth and starts it.
    EXPECT_FALSE(anim->isPlaying());
    Frames(1);
    EXPECT_TRUE(anim->isPlaying());
    // A stays on while the popup is still animating, because the popup does not cover it fully
    // until the show has ended.
    EXPECT_TRUE(Engine::GameObject::Find("ARoot")->activeSelf());
    ASSERT_TRUE(WaitFor("OnShown:Full", 30));
    EXPECT_EQ(order, (std::vector<std::string>{"onShown"}));
    EXPECT_EQ(HostState(), HostState::SHIELD_OFF);
    EXPECT_FALSE(Host()->Active());
    // A full-screen popup switches off the screen under it once shown.
    EXPECT_FALSE(Engine::GameObject::Find("ARoot") && Engine::GameObject::Find("ARoot")->activeSelf());
}

TEST_F(ManagerTest, CloseReactivatesAtOnceThenHidesUnloadsAndRefocusesInOrder) {
    OpenBottom("A");
    // Taken while A is active, so the later checks do not depend on finding a switched-off object
    // by name.
    Engine::GameObject* a = Engine::GameObject::Find("ARoot");
    ASSERT_NE(a, nullptr);
    std::vector<std::string>& journal = Journal();
    Manager::Add("Full", {}, nullptr, [&] {
        // Records the stack and the loaded state at the moment of the callback, in the same
        // journal the hooks write to. One comparison then proves both the order and the state at
        // each step.
        journal.push_back("onHidden:stack=" + std::to_string(Manager::stackCount()) +
                          ":loaded=" + (Loaded("Full") ? "yes" : "no"));
    });
    ASSERT_TRUE(WaitFor("OnShown:Full"));
    ASSERT_FALSE(a->activeSelf());
    journal.clear();

    Manager::Close();
    EXPECT_TRUE(a->activeSelf());  // at once
    EXPECT_EQ(HostState(), HostState::SHIELD_ON);
    ASSERT_TRUE(WaitFor("OnReFocus:A:stack=1", 40));
    // The popup is still stacked and loaded when its hidden hook and callback run, so both may use
    // it. It has left the stack by the time A is told of its focus, hence stack=2 first and
    // stack=1 after.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"OnHidden:Full", "onHidden:stack=2:loaded=yes", "OnReFocus:A:stack=1"}));
    EXPECT_EQ(HostState(), HostState::SHIELD_OFF);
    // The unload is not finished when the refocus is reported; it is given two frames to complete.
    Frames(2);
    EXPECT_FALSE(Loaded("Full"));
    EXPECT_EQ(TopName(), "A");
}

TEST_F(ManagerTest, TwoPopupsInOneFrameKeepRequestOrderAndStackTheirCanvases) {
    OpenBottom("A");
    Manager::SetShieldColor({0.1f, 0.2f, 0.3f, 0.4f});
    Manager::Add("P1", std::string("first"));
    Manager::Add("P2", std::string("second"));
    ASSERT_TRUE(WaitFor("OnShown:P2"));
    EXPECT_TRUE(Has("OnActive:P1:first"));
    EXPECT_TRUE(Has("OnActive:P2:second"));
    EXPECT_EQ(Manager::stackCount(), 3);

    auto canvasOf = [](const std::string& root) {
        return Engine::GameObject::Find(root)->GetComponentInChildren<Engine::Canvas>(true);
    };
    // Orders go up in steps of two from the bottom: 0 for A, 2 for P1, 4 for P2.
    EXPECT_EQ(canvasOf("ARoot")->sortingOrder, 0);
    EXPECT_EQ(canvasOf("P1Root")->sortingOrder, 2);
    EXPECT_EQ(canvasOf("P2Root")->sortingOrder, 4);
    EXPECT_EQ(canvasOf("P2Root")->worldCamera.get(), Host()->UICamera());

    // Popups get a shield behind their content in the colour of the moment; the bottom none.
    Engine::Canvas* p2 = canvasOf("P2Root");
    // Being the first child is what puts the shield behind the content, since siblings are drawn
    // in child order.
    Engine::Transform* shield = p2->transform()->GetChild(0);
    EXPECT_EQ(shield->gameObject()->name(), "Shield");
    EXPECT_EQ(shield->gameObject()->layer(), Engine::LayerMask::NameToLayer("UI"));
    EXPECT_EQ(shield->GetComponent<Engine::Image>()->color, (Engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    auto* rect = static_cast<Engine::RectTransform*>(shield);
    EXPECT_EQ(rect->anchorMin(), (Engine::Vector2{0, 0}));
    EXPECT_EQ(rect->anchorMax(), (Engine::Vector2{1, 1}));
    // The anchors stretch the shield over the whole canvas and the offsets push it 2 units past
    // each edge, so no uncovered rim is left.
    EXPECT_EQ(rect->offsetMin(), (Engine::Vector2{-2, -2}));
    EXPECT_EQ(rect->offsetMax(), (Engine::Vector2{2, 2}));
    EXPECT_EQ(canvasOf("ARoot")->transform()->Find("Shield"), nullptr);
}

TEST_F(ManagerTest, CanvasWithItsOwnCameraKeepsItsOrder) {
    RegisterScreen("Cam0", {.canvasCameraOrder = 0});
    RegisterScreen("Cam7", {.canvasCameraOrder = 7});
    OpenBottom("A");
    OpenPopup("Cam0");
    OpenPopup("Cam7");
    auto canvasOf = [](const std::string& root) {
        return Engine::GameObject::Find(root)->GetComponentInChildren<Engine::Canvas>(true);
    };
    // The two screens differ only in the order they bring along. Both keep it instead of getting
    // one from the stack, but the canvas at 0 gets no shield and the one at 7 does.
    EXPECT_EQ(canvasOf("Cam0Root")->sortingOrder, 0);
    EXPECT_EQ(canvasOf("Cam0Root")->transform()->Find("Shield"), nullptr);
    EXPECT_EQ(canvasOf("Cam7Root")->sortingOrder, 7);
    EXPECT_NE(canvasOf("Cam7Root")->transform()->Find("Shield"), nullptr);
}

TEST_F(ManagerTest, EmptyStackAnswersNothing) {
    EXPECT_EQ(Manager::TopController(), nullptr);
    EXPECT_EQ(Manager::stackCount(), 0);
    // Closing with nothing on the stack must do nothing, and in particular must not raise a shield
    // that no hide would ever lower.
    Manager::Close();
    Frames(10);
    EXPECT_EQ(HostState(), HostState::SHIELD_OFF);
    EXPECT_FALSE(Manager::IsActiveShield());
}

TEST_F(ManagerTest, SceneWithoutAControllerIsAnEmptyEntryThatLeavesTheShieldDown) {
    Engine::SceneManager::RegisterScene("Bare", [] { Engine::GameObject::Create("Nothing"); });
    OpenBottom("A");
    Manager::Add("Bare");
    ASSERT_TRUE(RunUntil([] { return Loaded("Bare"); }, 5));
    EXPECT_EQ(Manager::stackCount(), 2);
    // The entry counts towards the stack although its controller is null, so a stack count above
    // zero does not promise a top controller.
    EXPECT_EQ(Manager::TopController(), nullptr);
    EXPECT_EQ(HostState(), HostState::SHIELD_OFF);
    Manager::Close();
    EXPECT_EQ(HostState(), HostState::SHIELD_OFF);
    Key(Engine::KeyCode::Escape);
    // Escape must not fall through to A past the empty entry, even though the shield is down.
    EXPECT_FALSE(Has("OnKeyBack:A"));
}

TEST_F(ManagerTest, InitialisationSetsDefaultsAndAWriteAtFirstUseWins) {
    // This setter is the first use, so the set-up runs inside it. The defaults have to be written
    // before the 0 is stored; in the other order they would overwrite it. The remaining checks
    // show that the other defaults are in place.
    Manager::SetSceneFadeDuration(0.0f);
    EXPECT_EQ(Manager::SceneFadeDuration(), 0.0f);
    EXPECT_EQ(Manager::SceneAnimationDuration(), 0.283f);
    EXPECT_EQ(Manager::ShieldColor(), (Engine::Color{0, 0, 0, 0.45f}));
    EXPECT_EQ(Manager::DefaultShieldColor(), (Engine::Color{0, 0, 0, 0.7f}));
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    ASSERT_NE(Engine::GameObject::Find("ManagerObject"), nullptr);
    EXPECT_EQ(Engine::GameObject::Find("ManagerObject")->GetComponent<Zarn::View::ManagerObject>(), Host());
}

TEST_F(ManagerTest, ScenesLoadedBeforeTheFirstUseAreNotStacked) {
    Engine::SceneManager::RegisterScene(
        "First", [] { Engine::GameObject::Create("FirstRoot")->AddComponent<ProbeController>()->name = "First"; });
    Engine::SceneManager::LoadScene("First");
    ASSERT_TRUE(RunUntil([] { return Loaded("First"); }, 5));
    Frames(2);
    EXPECT_FALSE(Manager::IsInitialized());
    EXPECT_EQ(Manager::stackCount(), 0);
    // Only scenes that arrive after the set-up are given a stack entry and an OnActive, so First
    // gets neither and A becomes the single entry.
    EXPECT_FALSE(Has("OnActive:First:-"));
    OpenBottom("A");
    EXPECT_EQ(Manager::stackCount(), 1);
}

TEST_F(ManagerTest, BackKeyGoesToTheTopScreenOnlyWhenNothingShieldsIt) {
    Key(Engine::KeyCode::Escape);  // empty stack: nothing
    OpenBottom("A");
    Manager::Add("P1");
    Key(Engine::KeyCode::Escape);  // shield up while the popup arrives
    EXPECT_FALSE(Has("OnKeyBack:P1"));
    ASSERT_TRUE(WaitFor("OnShown:P1"));
    Key(Engine::KeyCode::Escape);
    EXPECT_TRUE(Has("OnKeyBack:P1"));  // the base closes it
    Key(Engine::KeyCode::Escape);      // shield up during the hide
    ASSERT_TRUE(WaitFor("OnHidden:P1"));
    int backs = 0;
    // rfind with position 0 matches only at the start of the entry, so this counts the entries
    // that begin with the prefix. Four presses were sent so far, and only the one made while P1
    // was open and unshielded may count.
    for (const auto& e : Journal()) backs += e.rfind("OnKeyBack:", 0) == 0;
    EXPECT_EQ(backs, 1);

    Manager::SetLoadingSceneName("Loading");
    ASSERT_TRUE(RunUntil([] { return Loaded("Loading"); }, 5));
    Manager::LoadingAnimation(true);
    EXPECT_TRUE(Manager::IsActiveShield());
    Key(Engine::KeyCode::Escape);
    EXPECT_FALSE(Has("OnKeyBack:A"));
    // The overlay is taken down first, so that the next press is stopped by the fade alone.
    Manager::LoadingAnimation(false);
    Manager::Load("B");
    Key(Engine::KeyCode::Escape);  // fading
    EXPECT_FALSE(Has("OnKeyBack:A"));
}

TEST_F(ManagerTest, LoadingOverlayIsSetUpOnceAboveEverythingAndNeverStacked) {
    // Before an overlay scene has been named, the call only logs an error. It must not count as an
    // active shield, or the back key would stay blocked with nothing on screen.
    Manager::LoadingAnimation(true);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Loading Controller has not been set"));
    EXPECT_FALSE(Manager::IsActiveShield());

    Manager::SetLoadingSceneName("Loading");
    Manager::SetLoadingSceneName("Loading");  // the same name again: still one overlay
    OpenBottom("A");
    EXPECT_EQ(Manager::LoadingSceneName(), "Loading");
    std::vector<ProbeController*> overlays;
    // The argument includes inactive objects; the overlay is switched off between uses and would
    // otherwise be missed.
    for (auto* c : Engine::GameObject::FindObjectsOfType<ProbeController>(true))
        if (c->name == "Loading") overlays.push_back(c);
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_FALSE(overlays[0]->gameObject()->activeSelf());
    EXPECT_EQ(overlays[0]->Canvas()->sortingOrder, 196);
    EXPECT_FALSE(Has("OnActive:Loading:-"));
    EXPECT_EQ(Manager::stackCount(), 1);

    Manager::LoadingAnimation(true);
    EXPECT_TRUE(overlays[0]->gameObject()->activeSelf());
    // The overlay blocks input by itself while the host's own shield stays down. IsActiveShield
    // answers for both, so code that asks about blocked input should use it and not the host's
    // Active().
    EXPECT_FALSE(Host()->Active());
    EXPECT_TRUE(Manager::IsActiveShield());
    Manager::LoadingAnimation(false);
    OpenBottom("B");  // survives the scene change
    EXPECT_TRUE(Engine::IsAlive(overlays[0]));
}

TEST_F(ManagerTest, BottomScreenCameraReplacesTheBackgroundCameraUntilItGoes) {
    RegisterScreen("Cam", {.ownCamera = true});
    OpenBottom("Cam");
    Engine::GameObject* bg = Host()->m_BgCamera->gameObject();
    // The bottom screen brought a camera of its own, so the host's background camera is off. It
    // has to come back when that screen is replaced by one without a camera, or nothing would draw
    // the background.
    EXPECT_FALSE(bg->activeSelf());
    ASSERT_NE(Top()->Camera()->GetComponent<Zarn::View::CameraDestroyer>(), nullptr);
    OpenBottom("A");
    EXPECT_TRUE(bg->activeSelf());
}

// A Load's scene starts loading only after its fade-out; a popup added meanwhile arrives
// first and must not take the Load's payload and callbacks.
TEST_F(ManagerTest, ArrivalsTakeTheRecordRequestedForTheirOwnScene) {
    OpenBottom("A");
    Journal().clear();
    bool popupShown = false;
    Manager::Load("B", std::string("for B"));
    // Two requests are now open and their scenes arrive in reverse order, P1 first. Matching
    // arrivals to requests by age would hand "for B" to P1.
    Manager::Add(
        "P1", std::string("for P1"), [&] { popupShown = true; }, nullptr);
    ASSERT_TRUE(WaitFor("OnActive:P1:for P1", 5));
    ASSERT_TRUE(WaitFor("OnActive:B:for B", 30));
    ASSERT_TRUE(WaitFor("OnShown:B", 30));
    // Had the callbacks been mixed up, B's show would have set this flag. P1 itself is dropped by
    // the Load and never reports shown.
    EXPECT_FALSE(popupShown);
}

// A popup that arrives while another one's hide is pending stays; the hidden one goes.
TEST_F(ManagerTest, TheHiddenScreenIsTheOneRemoved) {
    OpenBottom("A");
    OpenPopup("P1");
    Manager::Close();
    // Added in the same frame as the Close, so P2 arrives and becomes the top while P1 is still
    // hiding. Removing whatever is on top at the end of the hide would take P2 instead of P1.
    Manager::Add("P2");
    ASSERT_TRUE(WaitFor("OnActive:P2:-", 5));
    ASSERT_TRUE(WaitFor("OnHidden:P1", 40));
    ASSERT_TRUE(WaitFor("OnShown:P2", 40));
    Frames(3);
    EXPECT_EQ(Manager::stackCount(), 2);
    EXPECT_EQ(TopName(), "P2");
    EXPECT_FALSE(Loaded("P1"));
    EXPECT_TRUE(Loaded("P2"));
    for (const auto& e : Journal()) EXPECT_NE(e.rfind("OnReFocus:", 0), 0u) << e;  // P2 was above, not below

    Manager::Close();
    // P1 has already gone, so closing P2 uncovers A directly and leaves a stack of one.
    ASSERT_TRUE(WaitFor("OnReFocus:A:stack=1", 40));
    EXPECT_TRUE(Engine::GameObject::Find("ARoot")->activeSelf());
}

// After a popup below the top has left, the next popup still goes above every open one, and the
// shield stays up until the last running show or hide has ended.
TEST_F(ManagerTest, OrdersAndTheShieldFollowTheStacksRealContent) {
    RegisterScreen("Quick", {.animation = Zarn::View::SceneDefaultAnimation::AnimationType::None});
    OpenBottom("A");
    OpenPopup("P1");
    Manager::Close();       // P1 hides
    Manager::Add("Quick");  // and Quick shows over it, sooner than P1 hides
    // Whichever ends first, the shield stays up while the other still runs.
    int framesWithOneEnded = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            const bool hidden = Has("OnHidden:P1"), shown = Has("OnShown:Quick");
            // Exactly one of the two transitions has ended, which is the span in which a shield
            // simply dropped by the first to finish would already be down.
            if (hidden != shown) {
                ++framesWithOneEnded;
                EXPECT_TRUE(Manager::IsActiveShield())
                    << (hidden ? "P1 hidden, Quick still showing" : "Quick shown, P1 still hiding");
            }
            return hidden && shown;
        },
        80));
    // Proves that the check above ran at all; if both had ended in the same frame, it would have
    // passed without testing anything.
    EXPECT_GT(framesWithOneEnded, 0);
    EXPECT_FALSE(Manager::IsActiveShield());

    OpenPopup("C");
    auto canvasOf = [](const std::string& root) {
        return Engine::GameObject::Find(root)->GetComponentInChildren<Engine::Canvas>(true);
    };
    // Quick opened at position 2 and keeps order 4 after P1 leaves. C then also lands at position
    // 2, so an order taken from the position would be 4 again; it has to be Quick's 4 plus 2.
    EXPECT_EQ(canvasOf("QuickRoot")->sortingOrder, 4);
    EXPECT_EQ(canvasOf("CRoot")->sortingOrder, 6);
    EXPECT_EQ(TopName(), "C");
    EXPECT_FALSE(log.Contains(Engine::LogType::Assert, ""));
}

// Without an animation a popup reports shown and hidden at once, so the shield comes down and
// the back key keeps working.
TEST_F(ManagerTest, ScreenWithoutAnAnimationIsShownAndHiddenAtOnce) {
    // Different from the animation type None used above: this screen has no Animation object at
    // all. The missing object is logged as an error, and both hooks still run.
    RegisterScreen("Bare", {.animated = false});
    OpenBottom("A");
    Manager::Add("Bare");
    ASSERT_TRUE(WaitFor("OnShown:Bare", 10));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "\"Bare\" has no Animation to show it"));
    EXPECT_FALSE(Manager::IsActiveShield());
    Key(Engine::KeyCode::Escape);
    ASSERT_TRUE(WaitFor("OnHidden:Bare", 10));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "\"Bare\" has no Animation to hide it"));
    EXPECT_FALSE(Manager::IsActiveShield());
    Frames(2);
    EXPECT_EQ(TopName(), "A");
    EXPECT_FALSE(Loaded("Bare"));
}

// A Load accepted while the previous Load's scene is still loading fades out over that
// scene's arrival and then completes with its own payload.
TEST_F(ManagerTest, LoadAcceptedWhileLoadingCompletesAfterTheEarlierArrival) {
    Manager::Load("A", std::string("a"));
    ASSERT_TRUE(RunUntil([] { return HostState() == HostState::SCENE_LOADING; }, 30));
    // Makes sure the second Load falls between the start of A's loading and its arrival. That
    // state is not a fade, so the request is accepted.
    ASSERT_FALSE(Has("OnActive:A:a"));
    Manager::Load("B", std::string("b"));
    EXPECT_EQ(HostState(), HostState::SHIELD_FADE_OUT);
    // A arrives during B's fade-out and still gets its own payload. It becomes the bottom for a
    // moment, so it is also told OnHidden when B replaces it.
    ASSERT_TRUE(WaitFor("OnActive:A:a", 5));
    ASSERT_TRUE(WaitFor("OnShown:B", 60));
    EXPECT_TRUE(Has("OnActive:B:b"));
    EXPECT_TRUE(Has("OnHidden:A"));
    EXPECT_EQ(TopName(), "B");
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_EQ(HostState(), HostState::SHIELD_OFF);

    // Nothing stale is left for later requests.
    Manager::Add("P1", std::string("p"));
    ASSERT_TRUE(WaitFor("OnActive:P1:p", 5));
    Manager::Close();
    ASSERT_TRUE(WaitFor("OnHidden:P1", 40));
    Journal().clear();
    // Asks for the same scene with a new payload: a record left over from the earlier request
    // would deliver "b" instead of "b2".
    OpenBottom("B", std::string("b2"));
    EXPECT_TRUE(Has("OnActive:B:b2"));
}

// Orders of shows and closes that once left the input shield up for good. Each plays over the
// bottom screen "A" and ends with `top` on top; then nothing may shield the screens any more.
struct ShieldCase {
    const char* name;
    // A plain function pointer, which only lambdas without captures convert to. The cases
    // therefore cannot reach the fixture's helpers and use the free functions below.
    void (*play)();
    const char* top;
};

void Run(int frames) { Engine::Runtime::RunFrames(frames); }
// Returns at once if the entry is already in the journal, and stops after at most 120 frames
// without failing; the test body's own checks then decide the result.
void RunTo(const std::string& entry) {
    Engine::Runtime::RunUntil([&] { return std::find(Journal().begin(), Journal().end(), entry) != Journal().end(); },
                              120);
}
// Gives null when no such screen is found, and that null is passed straight on to Close.
Zarn::View::Controller* Screen(const std::string& name) {
    for (auto* c : Engine::GameObject::FindObjectsOfType<ProbeController>())
        if (c->name == name) return c;
    return nullptr;
}

// Joins the screen fixture with the test parameter, so that a test body can use both the journal
// helpers and GetParam().
class ShieldAccount : public ScreenTest, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldAccount, DropsOnceNoScreenIsInAShowOrHide) {
    OpenBottom("A");
    GetParam().play();
    // While anything runs, the shield is up exactly when a screen is in its show or hide.
    ASSERT_TRUE(RunUntil(
        [] {
            // The equality holds only in these two states. During fades and loading the host
            // follows the Load and not the popups' transitions.
            if (HostState() == HostState::SHIELD_ON || HostState() == HostState::SHIELD_OFF) {
                EXPECT_EQ(Host()->Active(), Manager::IsAnyScreenInTransition());
            }
            return !Manager::IsAnyScreenInTransition();
        },
        200));
    // Lets a finished hide complete its unload, so the top is read from a settled stack.
    Frames(2);
    EXPECT_EQ(TopName(), GetParam().top);
    EXPECT_FALSE(Manager::IsActiveShield());
    EXPECT_EQ(HostState(), HostState::SHIELD_OFF);
    EXPECT_FALSE(log.Contains(Engine::LogType::Assert, ""));
    // Another popup still comes and goes, and the back key reaches the top screen afterwards.
    OpenPopup("C");
    Manager::Close();
    ASSERT_TRUE(WaitFor("OnHidden:C"));
    Frames(2);
    EXPECT_FALSE(Manager::IsActiveShield());
    // The press has to arrive at the screen the case left on top, which fails if a shield is still
    // up or a closed popup is still stacked.
    Key(Engine::KeyCode::Escape);
    EXPECT_TRUE(Has(std::string("OnKeyBack:") + GetParam().top));
}

// The case's name becomes part of the test's name, so it must be unique and use only letters and
// digits. The last case asks for a scene that never arrives: no show or hide can end for it, so
// the shield must come down without one.
INSTANTIATE_TEST_SUITE_P(Orders, ShieldAccount,
                         ::testing::Values(ShieldCase{"CloseBeforeTheShowStarts",
                                                      [] {
                                                          Manager::Add("P1");
                                                          RunTo("OnActive:P1:-");
                                                          Manager::Close();  // replaces the pending show
                                                      },
                                                      "A"},
                                           ShieldCase{"CloseDuringTheShow",
                                                      [] {
                                                          Manager::Add("P1");
                                                          RunTo("OnActive:P1:-");
                                                          // The show starts on the fourth update, counting the
                                                          // arrival as the first. Eight frames later is the
                                                          // ninth, so the Close lands inside the show and not
                                                          // before it.
                                                          Run(8);
                                                          Manager::Close();
                                                      },
                                                      "A"},
                                           ShieldCase{"CloseTwiceInOneFrame",
                                                      [] {
                                                          Manager::Add("P1");
                                                          RunTo("OnShown:P1");
                                                          Manager::Close();
                                                          // P1 is already on its way out, so the second call
                                                          // must neither start another hide nor close A
                                                          // beneath it.
                                                          Manager::Close();
                                                      },
                                                      "A"},
                                           ShieldCase{"CloseAgainDuringTheHide",
                                                      [] {
                                                          Manager::Add("P1");
                                                          RunTo("OnShown:P1");
                                                          Manager::Close();
                                                          // Lets the hide get under way, so the second Close
                                                          // meets a running hide and not one requested in the
                                                          // same frame.
                                                          Run(8);
                                                          Manager::Close();
                                                      },
                                                      "A"},
                                           ShieldCase{"LowerPopupClosesItselfWhileTheUpperShows",
                                                      [] {
                                                          Manager::Add("P1");
                                                          RunTo("OnShown:P1");
                                                          Manager::Add("P2");
                                                          RunTo("OnActive:P2:-");
                                                          // P2 has arrived but has not been shown yet. P1
                                                          // hides below it, so a hide and a show overlap, and
                                                          // P2 must remain on top.
                                                          Manager::Close(Screen("P1"));
                                                      },
                                                      "P2"},
                                           ShieldCase{"PopupOfASceneThatCannotLoad", [] { Manager::Add("Nowhere"); },
                                                      "A"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A screen closes itself by identity: the popup that opened above it meanwhile stays open and
// on top, and the screen below the closed one is back once it has gone.
TEST_F(ManagerTest, AScreenClosedByIdentityLeavesThePopupAboveIt) {
    OpenBottom("A");
    Engine::GameObject* a = Engine::GameObject::Find("ARoot");
    OpenPopup("Full");
    // Full covers the whole screen and has switched A off. A has to be switched on again when Full
    // goes, although Full is not the top screen by then.
    EXPECT_FALSE(a->activeSelf());
    OpenPopup("P1");
    Journal().clear();
    Manager::Close(Screen("Full"));
    ASSERT_TRUE(WaitFor("OnHidden:Full"));
    Frames(2);
    EXPECT_EQ(TopName(), "P1");
    EXPECT_EQ(Manager::stackCount(), 2);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(Has("OnHidden:P1"));
    EXPECT_FALSE(Has("OnReFocus:P1:stack=2"));  // nothing above P1 left
    // The lookup finds no Full any more and passes null. Close must not take that as a request to
    // close the top, or P1 would go.
    Manager::Close(Screen("Full"));             // already gone: nothing
    Frames(20);
    EXPECT_EQ(TopName(), "P1");
    EXPECT_FALSE(Manager::IsActiveShield());
}

// Uses no fixture because the engine must be started with the host's resource missing. The
// resources are cleared after Init and before the first call to Manager, which is what triggers
// the set-up.
TEST(ManagerResourceTest, MissingHostResourceStopsInitialisation) {
    EngineTesting::LogCapture capture;
    Engine::Runtime::Init({}, std::make_unique<Engine::HeadlessBackend>());
    Engine::Resources::ClearRegistered();
    try {
        Manager::Add("A");
        // Reached only if Add returned normally, so a silent success fails the test.
        ADD_FAILURE() << "a missing host resource must stop the set-up";
    } catch (const std::runtime_error& e) {
        // The message has to name the missing resource in quotes, so that whoever reads it knows
        // what to register.
        EXPECT_NE(std::string(e.what()).find("\"ManagerObject\""), std::string::npos) << e.what();
    }
    EXPECT_FALSE(capture.Contains(Engine::LogType::Error, "ManagerObject")) << "thrown, not logged as well";
    EXPECT_FALSE(Manager::IsInitialized());
    // Init was called by hand here, so the runtime also has to be shut down by hand before another
    // test starts it.
    Engine::Runtime::Shutdown();
}

}  // namespace
