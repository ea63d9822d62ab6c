/*
 * Covers the utility helpers: debug flags and switches, the error logger with its file and toasts,
 * text and collection functions, angles, layer masks and the safe-area panel. Static state such as
 * the build kind, debug mode, screen and data path is set first, because the helpers read it when
 * called or activated. Logger cases send messages through the engine's log and then compare the
 * written file with the captured log. Component cases configure an inactive object, activate it
 * and step frames.
 */
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/utils/CanvasSafeAreaResizer.h"
#include "framework/core/utils/CommonFunctions.h"
#include "framework/core/utils/DebugManager.h"
#include "framework/core/utils/DebugSwitchActive.h"
#include "framework/core/utils/ErrorLogger.h"
#include "framework/core/utils/ToastMessage.h"
#include "platform/format.h"
#include "tests/support/EngineFixture.h"

using namespace Korvalen::Utils;
using Engine::LogType;

namespace {

class UtilsTest : public EngineTesting::EngineTest {
protected:
    // Reads the file from the start on each call; a file that cannot be opened gives an empty
    // string.
    std::string ReadLogFile() {
        std::ifstream in(ErrorLogger::LogFilePath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        // Moves on by one character after a match, so overlapping matches count too: "aa" occurs
        // twice in "aaa".
        for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
        return n;
    }
};

TEST_F(UtilsTest, DebugFlagConditionsFollowTheBuildAndTheMode) {
    struct Case {
        bool dev, mode;
        int flag;
        bool expected;
    };
    // In these rows flag 1 holds outside a development build, 2 inside one, and 4 when debug mode
    // is on. Combined flags are not a plain "any bit matches" test: 6 fails in a development build
    // with the mode off, although 2 alone passes there, while 5 passes outside a development build
    // whatever the mode.
    const Case cases[] = {
        {false, false, 1, true}, {false, false, 3, true}, {false, false, 2, false}, {false, false, 0, false},
        {false, true, 4, true},  {true, true, 4, true},   {false, true, 6, false},  {true, true, 6, true},
        {true, false, 6, false}, {false, false, 5, true}, {false, true, 5, true},   {true, false, 5, false},
        {true, false, 2, true},  {true, false, 1, false}, {true, false, 7, true},   {false, false, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Engine::Format("dev {0} mode {1} flag {2}", c.dev, c.mode, c.flag));
        Engine::Application::SetDevelopmentBuild(c.dev);
        DebugManager::SetDebugModeActive(c.mode);
        EXPECT_EQ(DebugManager::CheckDebugFlag(static_cast<DebugModeFlag>(c.flag)), c.expected);
    }
}

TEST_F(UtilsTest, DebugModeWritesTellListenersEveryTime) {
    std::vector<bool> heard;
    DebugManager::OnDebugModeChange() += [&](bool on) { heard.push_back(on); };
    DebugManager::SetDebugModeActive(true);
    DebugManager::SetDebugModeActive(true);
    DebugManager::SetDebugModeActive(false);
    // The second write repeats the current value and is still reported, so listeners cannot take a
    // call as proof of a change.
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
}

TEST_F(UtilsTest, DebugSwitchShowsOnlyInDebugModeOfADevelopmentBuild) {
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev);
        Engine::Application::SetDevelopmentBuild(dev);
        DebugManager::SetDebugModeActive(false);
        Engine::GameObject* go = Engine::GameObject::Create("Switch");
        // Inactive while the field is set, so that the component already has it when activation
        // runs its hooks.
        go->SetActive(false);
        go->AddComponent<DebugSwitchActive>()->listenToDebugModeChange = true;
        go->SetActive(true);
        // With debug mode off the component turns its own object off during activation, whatever
        // the build.
        EXPECT_FALSE(go->activeSelf());
        DebugManager::SetDebugModeActive(true);
        // The object is inactive when the mode changes, so the component has to keep listening
        // while disabled. Only in a development build does it switch itself back on.
        EXPECT_EQ(go->activeSelf(), dev);
        Engine::Object::Destroy(go);
        Frames(1);
    }
}

TEST_F(UtilsTest, ErrorLoggerAppendsErrorsAndExceptionsOnceEachWithAUniversalTimeStamp) {
    // A zone far from universal time, so a local stamp would show.
    const char* oldTz = std::getenv("TZ");
    setenv("TZ", "Asia/Tokyo", 1);
    // Makes the C library reread TZ, which the change of the environment alone does not do.
    tzset();
    ErrorLogger::Initialize();
    ErrorLogger::Initialize();  // registers once, not twice
    // The clock may tick over while the messages are written, so a stamp is taken on either side
    // and the entry may carry either.
    const std::string before = Engine::Fmt::Date(Engine::DateTime::UtcNow(), "u");
    Engine::Debug::LogError("first failure");
    Engine::Debug::LogWarning("only a warning");
    Engine::Debug::Write(LogType::Exception, "second failure", "at Somewhere()");
    const std::string after = Engine::Fmt::Date(Engine::DateTime::UtcNow(), "u");
    const std::string text = ReadLogFile();
    EXPECT_EQ(Count(text, "first failure"), 1);
    // Pins the whole layout of an entry: message, type, stack trace and a blank line as separator.
    EXPECT_EQ(Count(text, "second failure\nLog type: Exception.\nStack trace:\nat Somewhere()\n\n"), 1);
    EXPECT_EQ(Count(text, "only a warning"), 0);
    // A find limited to position 0 is a prefix test, so the first failure must open the file, with
    // nothing before it.
    EXPECT_TRUE(text.rfind(before + ": first failure", 0) == 0 || text.rfind(after + ": first failure", 0) == 0)
        << text;
    // One confirmation for the error and one for the exception; the warning is not written and so
    // gets none.
    EXPECT_EQ(log.Count("Message logged to " + ErrorLogger::LogFilePath()), 2);
    if (oldTz)
        setenv("TZ", oldTz, 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(UtilsTest, ErrorLoggerWithThePlainLevelDoesNotFeedOnItsOwnLines) {
    ErrorLogger::LogSetting setting;
    // With plain lines included, the logger's own "Message logged to" confirmation would qualify
    // as input too. Writing it would produce another confirmation and so on, so it has to be left
    // out of the file.
    setting.logTypesIncluded = {LogType::Log, LogType::Error};
    ErrorLogger::Initialize(setting);
    Engine::Debug::Log("hello");
    const std::string text = ReadLogFile();
    EXPECT_EQ(Count(text, "Log type: Log."), 1);
    EXPECT_EQ(Count(text, "Message logged to"), 0);
}

TEST_F(UtilsTest, AnUnwritableLogFileIsReportedOnceWithoutRecursion) {
    // The folders do not exist, so opening the log file fails.
    Engine::Application::SetPersistentDataPath(dataDir + "/missing/folder");
    ErrorLogger::Initialize();
    // The failure is looked for on stderr: reported as a logged error, it would come back to the
    // logger and fail again.
    testing::internal::CaptureStderr();
    Engine::Debug::SetEcho(false);
    Engine::Debug::LogError("one");
    Engine::Debug::LogError("two");
    Engine::Debug::SetEcho(true);
    const std::string err = testing::internal::GetCapturedStderr();
    // Two errors fail to be written but give one report, and no confirmation is logged for either.
    EXPECT_EQ(Count(err, "ErrorLogger: cannot write"), 1);
    EXPECT_EQ(log.Count("Message logged to"), 0);
}

TEST_F(UtilsTest, ToastsFollowTheirFlagAndAMissingResourceIsNamed) {
    Engine::Application::SetDevelopmentBuild(true);
    ErrorLogger::Initialize();
    Engine::Debug::LogError("shown as a toast");
    // Until the toast resource is registered, the text is logged as an error with a prefix naming
    // what is missing, so the message is not lost.
    EXPECT_TRUE(log.Contains(LogType::Error, "[No message prefab found] shown as a toast"));
    RegisterToastMessageResource();
    Engine::Debug::LogError("a real toast");
    EXPECT_NE(Engine::GameObject::FindObjectOfType<ToastMessage>(), nullptr);
    // 302 frames are just over five seconds at 60 frames a second, enough for the toast to have
    // removed itself.
    Frames(5 * 60 + 2);
    EXPECT_EQ(Engine::GameObject::FindObjectOfType<ToastMessage>(), nullptr);
}

TEST_F(UtilsTest, TextAndCollectionHelpers) {
    EXPECT_EQ(CommonFunctions::HighlightText("tap [here]"), "tap <color=yellow>here</color>");
    EXPECT_EQ(CommonFunctions::HighlightText("[a] and [b]", "red"), "<color=red>a</color> and <color=red>b</color>");
    const std::vector<int> three{10, 20, 30};
    EXPECT_EQ(CommonFunctions::GetIndexOrHighest(three, 1), 20);
    // An index past the end is clamped to the last element and logged as an error. A negative one
    // gives the first element, 10.
    EXPECT_EQ(CommonFunctions::GetIndexOrHighest(three, 7), 30);
    EXPECT_TRUE(log.Contains(LogType::Error, "Error: array out of bound, index 7"));
    EXPECT_EQ(CommonFunctions::GetIndexOrHighest(three, -1), 10);
    // An empty vector has no element to clamp to, so the supplied fallback 99 is returned.
    EXPECT_EQ(CommonFunctions::GetIndexOrHighest(std::vector<int>{}, 0, true, 99), 99);
    // Positions count from one here: 1 names the first element.
    EXPECT_EQ(CommonFunctions::GetArrayStartAtOne(three, 1), 10);
    const std::map<std::string, int> map{{"a", 1}};
    // A missing key yields the zero value of the mapped type and an error naming the key.
    EXPECT_EQ(CommonFunctions::GetDict(map, std::string("b")), 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "Error: dictionary does not contain index b"));
    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
    CommonFunctions::Shuffle(many);
    // The order is random and not checked. Sorting a copy shows that the shuffle neither loses nor
    // duplicates an element.
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(UtilsTest, AnglesRunTheFullCircle) {
    struct Case {
        Engine::Vector3 to;
        float degrees;
    };
    const Case cases[] = {{{0, -1, 0}, 90}, {{-1, 0, 0}, 180}, {{-1, -1, 0}, 225}, {{1, 1, 0}, 45}, {{0, 0, 0}, 0}};
    // The results are floating-point, so they are compared within a tolerance. The zero vector has
    // no direction and is expected to give 0.
    for (const Case& c : cases) EXPECT_NEAR(CommonFunctions::GetAngle360({1, 0, 0}, c.to), c.degrees, 1e-3f);
}

TEST_F(UtilsTest, EveryLayerCanBeInAMask) {
    Engine::GameObject* go = Engine::GameObject::Create("Layered");
    for (int layer : {0, 5, 30, 31}) {
        SCOPED_TRACE(layer);
        go->SetLayer(layer);
        // The shift is unsigned because layer 31 uses the top bit of a 32-bit mask.
        EXPECT_TRUE(CommonFunctions::IsInLayerMask(go, 1u << layer));
        // The complement holds every layer but this one, so a test for a merely non-zero mask
        // would fail here.
        EXPECT_FALSE(CommonFunctions::IsInLayerMask(go, ~(1u << layer)));
    }
}

TEST_F(UtilsTest, SafeAreaFitsThePanelAndARotationIsReportedOncePerFrame) {
    Engine::Screen::SetSafeArea({0, 120, 1080, 1700});
    Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::RectTransform>("SafeCanvas");
    go->SetActive(false);
    go->AddComponent<Engine::Canvas>();
    Engine::GameObject* panelGo = Engine::GameObject::CreateWith<Engine::RectTransform>("Panel", go->transform());
    auto* resizer = go->AddComponent<CanvasSafeAreaResizer>();
    resizer->safeAreaTransform = static_cast<Engine::RectTransform*>(panelGo->transform());
    go->SetActive(true);
    auto* panel = static_cast<Engine::RectTransform*>(panelGo->transform());
    // Anchors are fractions of the 1920-high screen. The safe area starts at 120 and is 1700 high,
    // so its top edge is 120 + 1700 = 1820.
    EXPECT_NEAR(panel->anchorMin().y, 120.0f / 1920.0f, 1e-6f);
    EXPECT_NEAR(panel->anchorMax().y, 1820.0f / 1920.0f, 1e-6f);
    int changes = 0;
    // Subscribed after activation, so the first fit is not counted.
    CanvasSafeAreaResizer::OnResolutionOrOrientationChanged() += [&] { ++changes; };
    Frames(1);
    EXPECT_EQ(changes, 0);
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::LandscapeRight);
    // Orientation and resolution both change before the next frame, and the two together must give
    // one report.
    Engine::Screen::Configure(1920, 1080, Engine::Screen::dpi());
    Frames(1);
    EXPECT_EQ(changes, 1);
    // A new safe area alone refits the panel, here to 100/1920 on the left, but does not count as
    // a change of resolution or orientation.
    Engine::Screen::SetSafeArea({100, 0, 1720, 1080});
    Frames(1);
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(panel->anchorMin().x, 100.0f / 1920.0f, 1e-6f);
}

}  // namespace
