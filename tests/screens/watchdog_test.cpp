// The connectivity watchdog and its no-internet screen.
#include <string>

#include "framework/core/GameEvent.h"
#include "framework/core/MMEventManager.h"
#include "framework/screens/Manager.h"
#include "gameplay/lines/FuncHelper.h"
#include "screens/CheckNoInternet.h"
#include "screens/CheckNoInternetController.h"
#include "screens/PopupController.h"
#include "tests/framework/screens/ScreenFixture.h"

using namespace Engine;
using Zarn::View::Manager;

namespace {

// Adding the bool counts only events named ReConnectInternet; other game events leave the total
// alone.
class EventCount : public MMEventListener<GameEvent> {
public:
    int reconnections = 0;
    void OnMMEvent(GameEvent e) override { reconnections += e.name == CheckNoInternet::ReConnectInternet; }
};

class WatchdogTest : public ScreenTesting::ScreenTest {
protected:
    // The finger starts enabled so that a test can see blocking switch it off, and bottom screen A
    // is open before the watchdog exists.
    void SetUp() override {
        ScreenTest::SetUp();
        CheckNoInternetController::Register();
        PopupController::Register();
        finger = GameObject::Create("Finger")->AddComponent<FuncHelper>();
        finger->SetEnableFinger(true);
        OpenBottom("A");
        watchdog = GameObject::Create("CheckNoInternet")->AddComponent<CheckNoInternet>();
        MMEventManager::AddListener<GameEvent>(&events);
    }
    void TearDown() override {
        MMEventManager::RemoveListener<GameEvent>(&events);
        // The switch is static and outlives the watchdog; left on, it would break
        // OffUntilSwitchedOnEvenOffline, which relies on finding it off.
        CheckNoInternet::rmcfRequireInternet = false;
        ScreenTest::TearDown();
    }
    // Turns true once the scene is loaded, which can be some frames after isShowing does.
    static bool Blocking() { return Loaded(CheckNoInternetController::CHECKNOINTERNET_SCENE_NAME); }
    static void Offline(bool off) {
        Application::SetReachability(off ? NetworkReachability::NotReachable
                                         : NetworkReachability::ReachableViaCarrierDataNetwork);
    }
    FuncHelper* finger = nullptr;
    CheckNoInternet* watchdog = nullptr;
    EventCount events;
};

TEST_F(WatchdogTest, OffUntilSwitchedOnEvenOffline) {
    Offline(true);
    Frames(600);
    EXPECT_FALSE(Blocking());
    // The timer does not even count while the switch is off, so time spent offline before
    // switching on brings no early block.
    EXPECT_EQ(watchdog->timer, 0.0f);
}

TEST_F(WatchdogTest, OfflineBlocksAfterJustOverThreeSecondsAndReconnectionUnblocks) {
    Offline(true);
    CheckNoInternet::rmcfRequireInternet = true;
    Frames(180);  // 3 s summed: not yet more than 3
    EXPECT_FALSE(watchdog->isShowing);
    Frames(2);
    EXPECT_TRUE(watchdog->isShowing);
    ASSERT_TRUE(RunUntil(&Blocking));
    Frames(2);
    EXPECT_FALSE(finger->EnableFinger());

    Offline(false);
    // Reconnection is noticed at the watchdog's next test, up to about 3 s (180 frames) away, so
    // 190 frames leave a small margin.
    EXPECT_TRUE(RunUntil([&] { return events.reconnections == 1; }, 190));
    EXPECT_TRUE(RunUntil([] { return !Blocking(); }));
    EXPECT_TRUE(finger->EnableFinger());
    EXPECT_EQ(TopName(), "A");
}

TEST_F(WatchdogTest, TimeScaleZeroStopsTheTests) {
    Offline(true);
    CheckNoInternet::rmcfRequireInternet = true;
    // The timer sums scaled time, so 600 frames at scale 0 add nothing; back at scale 1 the block
    // comes within 200 frames, about 3.3 s.
    Time::SetTimeScale(0.0f);
    Frames(600);
    EXPECT_FALSE(Blocking());
    Time::SetTimeScale(1.0f);
    EXPECT_TRUE(RunUntil(&Blocking, 200));
}

TEST_F(WatchdogTest, ReconnectionClosesTheNoInternetScreenNotThePopupAboveIt) {
    Offline(true);
    CheckNoInternet::rmcfRequireInternet = true;
    ASSERT_TRUE(RunUntil(&Blocking, 200));
    Frames(30);
    // The popup now covers the no-internet screen, so closing whatever is on top would remove the
    // wrong one.
    Manager::Add("Popup", PopupData(PopupType::OK, "above", nullptr, nullptr));
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<PopupController*>(Manager::TopController()) != nullptr; }));
    Offline(false);
    ASSERT_TRUE(RunUntil([] { return !Blocking(); }, 260));
    Frames(10);
    EXPECT_NE(dynamic_cast<PopupController*>(Manager::TopController()), nullptr);
    EXPECT_TRUE(Loaded("Popup"));
}

TEST_F(WatchdogTest, ALoadThatUnloadsTheScreenWhileOfflineLetsTheWatchdogBlockAgain) {
    Offline(true);
    CheckNoInternet::rmcfRequireInternet = true;
    ASSERT_TRUE(RunUntil(&Blocking, 200));
    // Opening B unloads the no-internet screen without the watchdog asking for it. isShowing must
    // fall back to false as well, or the watchdog would take itself to be still blocking and not
    // block again. The reconnection count stays 0 because the connection never returned.
    OpenBottom("B");
    EXPECT_FALSE(Blocking());
    EXPECT_FALSE(watchdog->isShowing);
    EXPECT_TRUE(RunUntil(&Blocking, 200));
    EXPECT_EQ(events.reconnections, 0);
}

}  // namespace
