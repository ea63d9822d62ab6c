/*
 * Runs the Firebase facade against a simulated SDK and checks what it does before, at and after
 * the moment the dependency check settles. A typical test sets the simulated device's outcome,
 * creates the facade, waits for the result, then sends events or registers listeners and compares
 * what reached the simulator and the log. Device settings have to come before CreateFacade,
 * because the facade starts the check. Listeners must be called once and on the main thread,
 * although the outcome is written on the SDK thread. The last test repeats this with the SDK
 * thread running on real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "services/LogFirebaseEventOnClick.h"
#include "services/LogFirebaseOnStart.h"
#include "tests/services/AnalyticsFixture.h"

using namespace Engine;
using Engine::Sdk::DependencyStatus;
using Engine::Sdk::FirebaseSim;

namespace {

// What one listener was told. onMainThread starts true and is only ever narrowed, so a single call
// from the wrong thread, or with a non-null sender, leaves it false whatever follows.
struct Heard {
    int calls = 0;
    bool ready = false;
    bool onMainThread = true;
};

// The returned listener holds h by reference, so the Heard must stay alive until the facade has
// made its call.
FirebaseManager::ReadyListener Listener(Heard& h) {
    return [&h](Object* sender, bool ready) {
        ++h.calls;
        h.ready = ready;
        h.onMainThread = h.onMainThread && Runtime::IsMainThread() && sender == nullptr;
    };
}

// Registers a listener in the first Update after the outcome has been written on the SDK
// thread and before the facade's routine has called the waiting listeners.
struct LateRegistrar : Component {
    Heard* heard = nullptr;
    bool done = false;
    void Update() override {
        // HasValue turns true for a failed outcome as well as a good one. The done flag limits
        // this to one registration; without it, later Updates would register again and push the
        // call count above 1.
        if (!done && FirebaseManager::firebaseReady.HasValue()) {
            done = true;
            FirebaseManager::CheckWaitForReady(Listener(*heard));
        }
    }
};

// One way the dependency check can end. errorLine is the text expected in the error log, or null
// when no line is checked; requestFails outweighs status, so request_error fails even though its
// status is Available.
struct OutcomeCase {
    const char* name;
    DependencyStatus status;
    bool requestFails;
    bool expectedReady;
    const char* errorLine;
};

class FirebaseManagerOutcome : public AnalyticsTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(FirebaseManagerOutcome, EveryListenerHearsTheOutcomeOnceOnTheMainThread) {
    const OutcomeCase& c = GetParam();
    device().dependencyStatus = c.status;
    device().dependencyCheckFails = c.requestFails;
    // Three moments of registration: before the facade exists, between the written outcome and the
    // calls to waiting listeners, and after everything has settled. Each must lead to exactly one
    // call with the same answer.
    Heard early, between, late;
    FirebaseManager::CheckWaitForReady(Listener(early));
    GameObject::Create("late")->AddComponent<LateRegistrar>()->heard = &between;
    CreateFacade();
    ASSERT_TRUE(WaitForFirebase());
    Frames(2);
    FirebaseManager::CheckWaitForReady(Listener(late));
    EXPECT_EQ(late.calls, 1);  // called before CheckWaitForReady returned
    // Extra frames give a repeated call to any of the three listeners time to show up in the
    // counts below.
    Frames(5);

    for (const Heard* h : {&early, &between, &late}) {
        EXPECT_EQ(h->calls, 1);
        EXPECT_EQ(h->ready, c.expectedReady);
        EXPECT_TRUE(h->onMainThread);
    }
    EXPECT_EQ(FirebaseManager::FirebaseReady(), c.expectedReady);
    if (c.errorLine) {
        EXPECT_TRUE(log.Contains(LogType::Error, c.errorLine));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, FirebaseManagerOutcome,
    ::testing::Values(OutcomeCase{"available", DependencyStatus::Available, false, true, nullptr},
                      OutcomeCase{"unavailable", DependencyStatus::UnavailableOther, false, false,
                                  "Could not resolve all Firebase dependencies: UnavailableOther"},
                      // The request ends with an error instead of a status: still a published failure.
                      OutcomeCase{"request_error", DependencyStatus::Available, true, false,
                                  "Could not resolve all Firebase dependencies: "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, EventsBeforeReadinessAreDroppedForGoodAndTheUnsetErrorLogsOnce) {
    FirebaseManager::LogEvent("Main_Show");  // no facade yet
    FirebaseManager::LogEvent("Home_Show", "stage_id", std::string("1"));
    // The unset error appears once for two events, while the not-ready line appears for each of
    // them.
    EXPECT_EQ(log.Count("Firebase ready hasn't been set. Check if a firebase instance existed."), 1);
    EXPECT_EQ(log.Count("Firebase not ready"), 2);

    CreateFacade();
    FirebaseManager::LogEvent("Gameplay_Show", "stage_id", std::string("1"));  // outcome still open
    ASSERT_TRUE(WaitForFirebase());
    Frames(2);
    FirebaseManager::LogEvent("Complete_Show", "stage_id", std::string("1"));
    FirebaseManager::LogEvent("ecpm_probe", "ecpm", 2.5);
    FirebaseManager::LogEvent("int_probe", "n", 7);
    FirebaseManager::LogEvent("list_probe", {Sdk::Parameter("a", "x"), Sdk::Parameter("b", 2)});
    FirebaseManager::LogScreenView("Main", "Main");

    // The three events sent before readiness are missing here: they are not queued and sent later.
    // The rest arrive in the order of the calls.
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"Complete_Show", "ecpm_probe", "int_probe", "list_probe", "screen_view"}));
    // The file holds one JSON line per event, so index 4 is the screen view. The size is asserted
    // first because a shorter list would be read past its end.
    auto lines = ReadLines("analytics.jsonl");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(JsonUtil::Dump(lines[4]["params"]), R"({"screen_name":"Main","screen_class":"Main"})");
    EXPECT_EQ(log.Count("Firebase ready hasn't been set."), 1);
}

TEST_F(AnalyticsTest, AfterAFailedStartTextEventsLogNotReadyAndTheRestIsDroppedSilently) {
    device().dependencyStatus = DependencyStatus::UnavailableMissing;
    CreateFacade();
    ASSERT_TRUE(WaitForFirebase());
    // Drops what the failed start itself logged, so the counts below cover only the six calls that
    // follow. Two of those report that Firebase is not ready; the others lose their data without
    // that line.
    log.Clear();
    FirebaseManager::LogEvent("Main_Show");
    FirebaseManager::LogScreenView("Main", "Main");
    FirebaseManager::LogEvent("ecpm_probe", "ecpm", 2.5);
    FirebaseManager::LogCrashlytics("line");
    FirebaseManager::SetCustomKey("k", "v");
    // The second argument asks for the exception in the console too, and that part works without
    // the SDK. With false, as in the next test, only the crash report receives it.
    FirebaseManager::LogException(std::runtime_error("visible anyway"), true);
    EXPECT_EQ(log.Count("Firebase not ready"), 2);
    EXPECT_TRUE(log.Contains(LogType::Error, "visible anyway"));
    EXPECT_TRUE(FirebaseSim::events().empty());
    EXPECT_TRUE(FirebaseSim::crashLog().empty());
    EXPECT_TRUE(FirebaseSim::customKeys().empty());
}

TEST_F(AnalyticsTest, CrashReportEntriesGoToTheSdkOnceReady) {
    CreateFacade();
    ASSERT_TRUE(WaitForFirebase());
    FirebaseManager::LogCrashlytics("line");
    FirebaseManager::LogException(std::runtime_error("quiet"), false);
    FirebaseManager::SetCustomKey("k", "v");
    EXPECT_EQ(FirebaseSim::crashLog(), (std::vector<std::string>{"line", "non-fatal: quiet"}));
    EXPECT_EQ(FirebaseSim::customKeys().size(), 1u);
    EXPECT_FALSE(log.Contains("quiet"));
}

// One name, parameter and value to send, with a piece of the error expected for it.
struct NameCase {
    std::string name, param, value;
    const char* report;  // null: passes
};

TEST_F(AnalyticsTest, DevelopmentBuildsReportNamesOverTheLimitsButStillSend) {
    Build(true);
    CreateFacade();
    ASSERT_TRUE(WaitForFirebase());
    // The limits are inclusive: a name of 40 characters passes and one of 41 is reported, and a
    // value of 100 passes while 101 is reported. The cases also show that a one-letter name, a
    // hyphen and a leading digit count as invalid characters.
    const std::string n40 = "a" + std::string(39, 'b'), n41 = n40 + "c";
    const NameCase cases[] = {
        {n40, "stage_id", "1", nullptr},
        {n41, "stage_id", "1", "name exceeds 40 characters"},
        {"Home_Show", n41, "1", "name exceeds 40 characters"},
        {"Home_Show", "stage_id", std::string(100, 'v'), nullptr},
        {"Home_Show", "stage_id", std::string(101, 'v'), "exceeds 100 characters"},
        {"a", "stage_id", "1", "' with param 'stage_id' contains invalid characters"},
        {"Home_Show", "stage-id", "1", "contains invalid characters"},
        {"1st_event", "stage_id", "1", "contains invalid characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " / " + c.param);
        log.Clear();
        // The simulator keeps the events of earlier cases, so each case compares against the count
        // just before its own call. A reported event must still raise it by one.
        const size_t before = FirebaseSim::events().size();
        FirebaseManager::LogEvent(c.name, c.param, c.value);
        EXPECT_EQ(FirebaseSim::events().size(), before + 1);
        if (c.report) {
            EXPECT_TRUE(log.Contains(LogType::Error, c.report));
        } else {
            EXPECT_FALSE(log.Contains(LogType::Error, "Event '"));
        }
    }
    // An empty parameter name is not tested; reports also go to crash reports when ready.
    log.Clear();
    FirebaseManager::LogEvent("Main_Show");
    EXPECT_FALSE(log.Contains(LogType::Error, "Event '"));
    const auto crash = FirebaseSim::crashLog();
    // The report for the 41-character name also reached the crash reports, as a non-fatal entry
    // with its full text; clearing the console log does not touch that list.
    EXPECT_NE(
        std::find(crash.begin(), crash.end(), "non-fatal: Event '" + n41 + "', 'stage_id' name exceeds 40 characters"),
        crash.end());
}

TEST_F(AnalyticsTest, ReleaseBuildsTestNoNamesAndEchoNothing) {
    Build(false);
    auto* facade = CreateFacade();
    // The echo is switched on to show that a release build stays quiet regardless. The event below
    // breaks the name, parameter and value rules at once, yet it is sent without a report.
    facade->logConsolePlayerDebug = true;
    ASSERT_TRUE(WaitForFirebase());
    FirebaseManager::LogEvent("a", "bad-param", std::string(200, 'v'));
    EXPECT_FALSE(log.Contains("Event '"));
    EXPECT_FALSE(log.Contains("firebase log:"));
    EXPECT_EQ(FirebaseSim::events().size(), 1u);
}

TEST_F(AnalyticsTest, DevelopmentEchoFollowsTheInstanceSetting) {
    Build(true);
    auto* facade = CreateFacade();
    ASSERT_TRUE(WaitForFirebase());
    FirebaseManager::LogEvent("Main_Show");
    EXPECT_FALSE(log.Contains("firebase log:"));
    // The setting is read at each call, so the same event that was silent a moment ago is echoed
    // now without a restart.
    facade->logConsolePlayerDebug = true;
    FirebaseManager::LogEvent("Main_Show");
    FirebaseManager::LogEvent("Home_Show", "stage_id", std::string("4"));
    FirebaseManager::LogScreenView("Main", "Main");
    // The echo has fixed places for event, parameter and value; an event without a parameter
    // leaves the last two blank. A screen view shows only its first parameter, the screen name.
    EXPECT_TRUE(log.Contains(LogType::Log, "<color=yellow>firebase log:</color> Main_Show, , "));
    EXPECT_TRUE(log.Contains("<color=yellow>firebase log:</color> Home_Show, stage_id, 4"));
    EXPECT_TRUE(log.Contains("<color=yellow>firebase log:</color> screen_view, screen_name, Main"));
}

TEST_F(AnalyticsTest, ASecondCopyIsDestroyedAndStartsNoSecondCheck) {
    auto* first = CreateFacade();
    // Ref is needed because the object is expected to be destroyed: it then tests false, where a
    // plain pointer would dangle.
    Ref<GameObject> secondObject(GameObject::Create("copy"));
    secondObject->AddComponent<FirebaseManager>();
    Frames(1);
    EXPECT_EQ(FirebaseManager::_instance.get(), first);
    EXPECT_FALSE(secondObject);
    // A count of 1 shows that the copy was turned away before it could start a check of its own.
    EXPECT_EQ(FirebaseSim::dependencyChecks(), 1);
}

TEST_F(AnalyticsTest, InstanceComesFromTheResourceOrWarnsWhenItIsMissing) {
    // No facade exists yet, so the first call makes one from the registered resource, as the
    // (Clone) suffix shows; the second call returns that same object.
    FirebaseManager* made = FirebaseManager::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "FirebaseManager(Clone)");
    EXPECT_EQ(FirebaseManager::instance(), made);

    // The restart removes the facade made above, so instance() has to look for the resource again,
    // and this time finds none. It then returns null with a warning, which callers have to allow
    // for.
    Restart();
    Resources::ClearRegistered();
    EXPECT_EQ(FirebaseManager::instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "FirebaseManager not found in Resources. Please import Firebase Manager's extra files."));
}

}  // namespace

namespace {

TEST_F(AnalyticsTest, SceneComponentsSendTheirConfiguredEvents) {
    CreateFacade();
    ASSERT_TRUE(WaitForFirebase());
    GameObject* buttonObject = GameObject::Create("button");
    auto* button = buttonObject->AddComponent<Engine::Button>();
    buttonObject->AddComponent<LogFirebaseEventOnClick>()->eventName = "Gameplay_Btn_Setting_Tap";
    GameObject* toggleObject = GameObject::Create("toggle");
    auto* toggle = toggleObject->AddComponent<Engine::Toggle>();
    auto* onToggle = toggleObject->AddComponent<LogFirebaseEventOnClick>();
    onToggle->uiType = LogFirebaseEventOnClick::UIType::Toggle;
    onToggle->eventName = "Music_On";
    onToggle->eventName_ToggleOff = "Music_Off";
    auto* onStart = GameObject::Create("start")->AddComponent<LogFirebaseOnStart>();
    onStart->m_Type = LogFirebaseOnStart::Type::ScreenName;
    onStart->eventName = "Shop";
    onStart->screenClass = "ShopController";
    // This frame starts the components. LogFirebaseOnStart sends its screen view during it, which
    // is why screen_view comes before the tap and the toggle events.
    Frames(1);
    button->Press();
    // Switching off sends eventName_ToggleOff and switching on sends eventName, so Music_Off is
    // expected before Music_On.
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"screen_view", "Gameplay_Btn_Setting_Tap", "Music_Off", "Music_On"}));
    const auto events = FirebaseSim::events();
    EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "Shop");
    EXPECT_EQ(std::get<std::string>(events[0].parameters[1].value), "ShopController");
}

}  // namespace

namespace {

// A backend that reports a window, which puts the SDK thread on real time, while frames still
// advance by a fixed 1/60 s and no input arrives.
class WindowLike : public Backend {
public:
    double NextFrameDelta() override { return 1.0 / 60.0; }
    void PollEvents(std::vector<InputEvent>&) override {}
    bool headless() const override { return false; }
};

// In a window the SDK thread writes the outcome on its own clock while the main thread, between
// frames, keeps reading it.
TEST_F(AnalyticsTest, ReadinessWrittenOnTheSdkThreadIsReadSafelyBetweenFrames) {
    Runtime::Init(options, std::make_unique<WindowLike>());
    FirebaseManager::RegisterPrefab();
    // Long enough that the first frame has ended before the SDK thread's check does, even under
    // the sanitizers on a busy machine.
    device().dependencyLatency = 0.25;
    Heard heard;
    FirebaseManager::CheckWaitForReady(Listener(heard));
    CreateFacade();
    Frames(1);  // the SDK thread now runs on real time
    // The loop runs no frames, so only the SDK thread can make the value appear. The five-second
    // deadline turns a missing outcome into a failed expectation instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!FirebaseManager::firebaseReady.HasValue() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    EXPECT_TRUE(FirebaseManager::FirebaseReady());
    EXPECT_EQ(heard.calls, 0);  // listeners wait for the main thread
    // The SDK thread finishes its check just after publishing readiness; on a busy machine that
    // can take longer than a frame or two.
    EXPECT_TRUE(RunUntil([&] { return heard.calls > 0; }, 600));
    // Two further frames would expose a second call to the listener.
    Frames(2);
    EXPECT_EQ(heard.calls, 1);
    EXPECT_TRUE(heard.ready);
    EXPECT_TRUE(heard.onMainThread);
}

}  // namespace
