/*
 * Runs the services that game code calls statically (resources, prefabs, the log, links,
 * reachability) and the Action event type, judging each by its return value, by what the fixture's
 * log captured or by what a callback recorded. Set-up writes a small asset tree under the test's
 * data folder and points Resources at it, so the loading tests work on real files. Reachability
 * moves only as frames are run. The link tests take two routes: one installs a recording desktop
 * through Runtime::Init before opening anything, the other stays on the fixture's own headless
 * backend.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/json.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using namespace EngineTesting;

namespace {
class EngineServices : public EngineTest {
protected:
    std::filesystem::path assets;
    // The folders come before the streams because std::ofstream creates a file but not its
    // directory, and a failed open would pass silently here. Each stream is a temporary, so its
    // file is flushed and closed at the end of its statement, before any load.
    void SetUp() override {
        EngineTest::SetUp();
        assets = std::filesystem::path(dataDir) / "assets";
        std::filesystem::create_directories(assets / "Data");
        // "z" stands before "a" so that a reader or writer that sorted its members would give a
        // different text.
        std::ofstream(assets / "Data" / "a.json") << R"({"z":1,"a":2})";
        std::ofstream(assets / "Data" / "b.txt") << "hello";
        std::ofstream(assets / "Data" / "broken.json") << "{";
        Resources::SetRoot(assets);
    }
};
}  // namespace

TEST_F(EngineServices, ResourcesLoadByPathWithoutExtension) {
    auto text = Resources::LoadText("Data/b");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "hello");
    auto json = Resources::Load<Json>("Data/a");
    ASSERT_TRUE(json);
    EXPECT_EQ(JsonUtil::Dump(*json), R"({"z":1,"a":2})");  // member order kept
    // The vectors compare in order, and broken.json is listed too: a listing does not depend on
    // whether the contents parse.
    EXPECT_EQ(Resources::ListFolder("Data"), (std::vector<std::string>{"Data/a", "Data/b", "Data/broken"}));
}

TEST_F(EngineServices, MissingOrOutsideResourcesAnswerEmpty) {
    EXPECT_EQ(Resources::LoadText("Data/missing"), nullptr);
    EXPECT_EQ(Resources::Load<Json>("Data/broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "Data/broken"));
    // This path leads back to b.txt, which exists, so the null answer comes from the ".." in the
    // path and not from a missing file.
    EXPECT_EQ(Resources::LoadText("../assets/Data/b"), nullptr);
    EXPECT_EQ(Resources::LoadText("/etc/hostname"), nullptr);
}

TEST_F(EngineServices, RegisteredPrefabsInstantiate) {
    Resources::RegisterPrefab("Things/Box", [](Transform* parent) { return GameObject::Create("Box", parent); });
    auto prefab = Resources::Load<Prefab>("Things/Box");
    ASSERT_TRUE(prefab);
    GameObject* box = Instantiate(*prefab);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name(), "Box(Clone)");
    Resources::ClearRegistered();
}

TEST_F(EngineServices, LogSubscribersHearTextAndLevel) {
    std::vector<std::pair<std::string, LogType>> heard;
    auto id = Application::logMessageReceived.Add([&](const std::string& t, const std::string&, LogType l) {
        heard.push_back({t, l});
    });
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    // The handler holds a reference to the local heard, so it has to be removed before that vector
    // goes out of scope.
    Application::logMessageReceived.Remove(id);
    Debug::Log("not heard");
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, LogType>>{{"careful", LogType::Warning},
                                                                   {"broken", LogType::Error}}));
}

TEST_F(EngineServices, ActionIsSafeToChangeDuringACall) {
    Action<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference: it is still 0 when that
    // handler is added and holds the real id by the time Invoke runs it.
    SubscriptionId second = 0;
    event += [&](int) {
        calls.push_back("first");
        event.Remove(second);
        event += [&](int) { calls.push_back("late"); };
    };
    second = event.Add([&](int) { calls.push_back("second"); });
    // The first handler removes the second before its turn and adds "late", which must wait for
    // the next call, so only "first" is recorded.
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    // The first handler now removes an id that is already gone, which must do no harm, and the
    // "late" added during the previous call runs after it.
    event.Invoke(2);
    EXPECT_EQ(calls[0], "first");
    EXPECT_EQ(calls[1], "late");
}

TEST_F(EngineServices, ReachabilityFollowsTheTimeline) {
    Application::SetReachabilityTimeline(
        {{0.5f, NetworkReachability::NotReachable}, {1.0f, NetworkReachability::ReachableViaCarrierDataNetwork}});
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    // At 60 frames a second, 31 frames are about 0.517 s, just past the 0.5 s entry; 30 more make
    // about 1.017 s, just past the 1.0 s one.
    Frames(31);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Frames(30);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
}

// A desktop that records the links it is asked to open.
class LinkDesktop : public Backend {
public:
    explicit LinkDesktop(std::vector<std::string>* opened) : m_Opened(opened) {}
    double NextFrameDelta() override { return 1.0 / 60.0; }
    void PollEvents(std::vector<InputEvent>&) override {}
    // Answering false is what lets a link get as far as OpenURL below; a headless backend's links
    // are only logged.
    bool headless() const override { return false; }
    bool OpenURL(const std::string& url) override {
        m_Opened->push_back(url);
        return true;
    }

private:
    // Borrowed, not owned: the vector must outlive every OpenURL call made on this backend.
    std::vector<std::string>* m_Opened;
};

// Only web links reach the desktop's browser; anything that could name a file, another program
// or a shell command is refused with a warning and never handed on.
TEST_F(EngineServices, OnlyWebLinksAreOpened) {
    struct Case {
        const char* url;
        bool opens;
    };
    // The accepted rows cover a scheme in capitals and a bracketed IPv6 host with a port. The
    // refused ones include an empty host, a host label starting with a hyphen, a non-ASCII host
    // and leading spaces, which are not trimmed away.
    const Case cases[] = {
        {"https://example.com/privacy-policy", true},
        {"http://example.com/a?b=1&c=%20#top", true},
        {"HTTPS://Example.com", true},
        {"https://[2001:db8::1]:8080/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"ftp://example.com/", false},
        {"https://", false},
        {"https:///path", false},
        {"https://-x.example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/$(reboot)", false},
        {"https://example.com/;reboot", false},
        {"https://example.com/`id`", false},
        {"https://example.com/'quoted'", false},
        {"https://example.com/\nsecond", false},
        {"https://ex\xc3\xa4mple.com", false},
        {"  https://example.com", false},
        {"", false},
    };
    std::vector<std::string> opened;
    Runtime::Init(options, std::make_unique<LinkDesktop>(&opened));
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(Application::IsWebLink(c.url), c.opens) << c.url;
        // Cleared for each case, so a warning left by an earlier refused link cannot count for
        // this one.
        log.Clear();
        Application::OpenURL(c.url);
        EXPECT_EQ(log.Contains(LogType::Warning, "only http and https"), !c.opens) << c.url;
        if (c.opens) expected.push_back(c.url);
    }
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(Application::openedUrls(), expected);
}

// Headless there is no browser: the link is logged, and nothing warns that it failed.
TEST_F(EngineServices, HeadlessLinksAreOnlyLogged) {
    Application::OpenURL("https://example.com/privacy-policy");
    EXPECT_TRUE(log.Contains(LogType::Log, "Application.OpenURL: https://example.com/privacy-policy"));
    EXPECT_FALSE(log.Contains(LogType::Warning, ""));
}
