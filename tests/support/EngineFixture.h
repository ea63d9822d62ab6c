#pragma once
// Test fixture: a fresh headless engine per test, with helpers to run frames, inject a finger
// and capture log lines.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine.h"

namespace EngineTesting {

struct LogLine {
    Engine::LogType type;
    std::string text;
};

// Records every log line while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<LogLine>& lines() const { return m_Lines; }
    bool Contains(const std::string& text) const;  // any line containing `text`
    bool Contains(Engine::LogType type, const std::string& text) const;
    int Count(const std::string& text) const;  // lines containing `text`
    void Clear() { m_Lines.clear(); }

private:
    std::vector<LogLine> m_Lines;
    Engine::SubscriptionId m_Sub = 0;
};

// The devices the fixture's headless backend gets: SDL's sound and text, plus its off-screen
// renderer in the test programs that link test_screenshots.
Engine::HeadlessDevices FixtureDevices();
// Set by test_screenshots as the program starts.
extern Engine::HeadlessDevices (*g_ScreenshotDevices)();

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Options used by SetUp; a test may change them and call Restart().
    Engine::RuntimeOptions options;
    void Restart();

    Engine::HeadlessBackend& backend();
    void Frames(int n) { Engine::Runtime::RunFrames(n); }
    bool RunUntil(const std::function<bool()>& until, int maxFrames = 600) {
        return Engine::Runtime::RunUntil(until, maxFrames);
    }
    // Finger at pixel positions (origin bottom-left), delivered at the next frame.
    void PointerDown(Engine::Vector2 p);
    void PointerMove(Engine::Vector2 p);
    void PointerUp(Engine::Vector2 p);
    void Tap(Engine::Vector2 p);  // down this frame, up the next; runs both frames
    void Key(Engine::KeyCode k);  // key down for one frame; runs it
    LogCapture log;
    std::string dataDir;  // a fresh folder per test
};

}  // namespace EngineTesting
