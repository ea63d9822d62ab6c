#include <string>

#include "framework/core/diagnostics/ShowFPS.h"
#include "framework/core/diagnostics/Test.h"
#include "framework/core/diagnostics/VEDebug.h"
#include "tests/support/EngineFixture.h"

namespace {

class DiagnosticsTest : public EngineTesting::EngineTest {
protected:
    std::string OverlayText() {
        const auto labels = Engine::GUI::Run();
        return labels.empty() ? std::string("<none>") : labels.front().text;
    }
};

TEST_F(DiagnosticsTest, OverlayShowsZeroThenTheFramesOfEachSecondInDevelopmentBuildsOnly) {
    for (bool dev : {true, false}) {
        SCOPED_TRACE(dev);
        Restart();
        Engine::Application::SetDevelopmentBuild(dev);
        ShowFPS::DisplayFPS();
        Frames(30);
        EXPECT_EQ(OverlayText(), dev ? "0" : "<none>");
        Frames(40);
        EXPECT_EQ(OverlayText(), dev ? "60" : "<none>");
        // Sampling goes on when the overlay is hidden: the count is 60 in both builds.
        EXPECT_EQ(ShowFPS::instance()->fpsInGame->fps, 60);
    }
}

TEST_F(DiagnosticsTest, SamplerKeepsItsLowestUntilTheFirstSample) {
    auto* owner = Engine::GameObject::Create("Owner")->AddComponent<ShowFPS>();
    FPSDevide sampler;
    owner->StartCoroutine(sampler.GetFPS());
    Frames(30);
    // 1000 and 0 are starting values that a first sample of 60 replaces on both sides.
    EXPECT_EQ(sampler.LowestFps(), 1000);
    EXPECT_EQ(sampler.HighestFps(), 0);
    Frames(40);
    EXPECT_EQ(sampler.LowestFps(), 60);
    EXPECT_EQ(sampler.HighestFps(), 60);
    // The coroutine uses the local sampler, so its owner must go before the sampler leaves scope.
    Engine::Object::Destroy(owner->gameObject());
    Frames(1);
}

TEST_F(DiagnosticsTest, FourSegmentCircleIsTheSquareThroughTheAxes) {
    Vesmer::Utilities::VEDebug::DrawCircle({0, 0, 0}, 1.0f, Engine::Color(1, 0, 0, 1), 4);
    const auto lines = Engine::DebugLines::Current();
    ASSERT_EQ(lines.size(), 4u);
    const Engine::Vector3 corners[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(lines[i].start.x, corners[i].x, 1e-6f);
        EXPECT_NEAR(lines[i].start.y, corners[i].y, 1e-6f);
        // The modulo closes the loop: segment 3 ends at corner 0.
        EXPECT_NEAR(lines[i].end.x, corners[(i + 1) % 4].x, 1e-6f);
        EXPECT_NEAR(lines[i].end.y, corners[(i + 1) % 4].y, 1e-6f);
    }
    Vesmer::Utilities::VEDebug::DrawCircle({0, 0, 0}, 0.0f, Engine::Color(1, 0, 0, 1), 4);
    Vesmer::Utilities::VEDebug::DrawCircle({0, 0, 0}, 1.0f, Engine::Color(1, 0, 0, 1), 0);
    // Zero radius or zero segments adds nothing, leaving the first circle's four lines.
    EXPECT_EQ(Engine::DebugLines::Current().size(), 4u);
}

// The developer component: the colour tween logs its steps from white to black, and each press
// of the space key awaits the task; an empty task is a completed one.
TEST_F(DiagnosticsTest, TestComponentLogsItsTweenAndAwaitsItsTaskOnSpace) {
    auto* test = Engine::GameObject::Create("Test")->AddComponent<::Test>();
    Frames(70);
    EXPECT_GE(log.Count("RGBA("), 30);  // a line per step of the second
    EXPECT_TRUE(log.Contains("RGBA(0.000, 0.000, 0.000, 1.000)"));
    Key(Engine::KeyCode::Space);  // the completed default task: nothing happens
    EXPECT_FALSE(log.Contains(Engine::LogType::Exception, ""));

    int resumed = 0;
    test->task = [](int* n) -> Engine::Task {
        Engine::Debug::Log("task runs");
        co_await Engine::Tasks::Delay(500);
        ++*n;
    }(&resumed);
    Key(Engine::KeyCode::Space);
    EXPECT_EQ(log.Count("task runs"), 1);
    EXPECT_EQ(resumed, 0);
    Key(Engine::KeyCode::Space);  // still awaited by the first press: not run a second time
    ASSERT_TRUE(RunUntil([&] { return resumed == 1; }, 60));
    Key(Engine::KeyCode::Space);  // done: awaiting it again returns at once
    Frames(40);
    EXPECT_EQ(log.Count("task runs"), 1);
    EXPECT_EQ(resumed, 1);
}

}  // namespace
