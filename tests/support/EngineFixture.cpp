/*
 * Runs a headless engine around each test and feeds it input. SetUp installs the UI loaders,
 * creates an empty data folder and calls Restart, which initialises the runtime with a new
 * backend; TearDown shuts it down. The pointer and key helpers queue events on the current
 * backend, so their effect shows only once frames run. Log captures subscribe to the engine's log
 * and keep the lines for searching.
 */
#include "tests/support/EngineFixture.h"

#include <unistd.h>

#include <filesystem>

#include "platform/backend/sdl/SdlDevices.h"
#include "platform/ui/UiKit.h"

namespace EngineTesting {

// The handler holds this object's address, so the capture must stay where it was built until its
// destructor unsubscribes. The fixture's own capture exists before SetUp and therefore also
// records engine start-up.
LogCapture::LogCapture() {
    m_Sub = Engine::Application::logMessageReceived.Add(
        [this](const std::string& text, const std::string&, Engine::LogType type) {
            m_Lines.push_back({type, text});
        });
}

LogCapture::~LogCapture() { Engine::Application::logMessageReceived.Remove(m_Sub); }

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

bool LogCapture::Contains(Engine::LogType type, const std::string& text) const {
    for (const auto& l : m_Lines)
        if (l.type == type && l.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(const std::string& text) const {
    int n = 0;
    for (const auto& l : m_Lines)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

// Null is a constant initialiser, set before any dynamic one runs, so a registration at program
// start cannot be overwritten by it.
Engine::HeadlessDevices (*g_ScreenshotDevices)() = nullptr;

Engine::HeadlessDevices FixtureDevices() {
    return g_ScreenshotDevices ? g_ScreenshotDevices() : Engine::SdlHeadlessDevices();
}

namespace {
// The process id keeps parallel test programs apart, and slashes from parameterized test names are
// replaced so each test gets a single folder. Leftovers are removed first, which matters when a
// test is repeated in one process.
std::string FreshDataDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    for (char& c : name)
        if (c == '/') c = '_';
    auto dir = std::filesystem::temp_directory_path() / ("linecolor-tests-" + std::to_string(::getpid())) / name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}
}  // namespace

void EngineTest::SetUp() {
    Engine::Debug::SetEcho(std::getenv("TEST_LOG_ECHO") != nullptr);
    Engine::UiKit::Install();  // texture, sprite and font loaders; the UI's frame hooks
    dataDir = FreshDataDir();
    options.dataDir = dataDir;
    Restart();
}

// A test may call this again after changing options; the data folder is not emptied, so stored
// data can be read back after the restart.
void EngineTest::Restart() {
    options.headless = true;
    if (options.dataDir.empty()) options.dataDir = dataDir;
    Engine::Runtime::Init(options, std::make_unique<Engine::HeadlessBackend>(FixtureDevices()));
}

void EngineTest::TearDown() {
    Engine::Runtime::Shutdown();
    Engine::Debug::SetEcho(true);
}

// Fetched on each call because Restart replaces the backend.
Engine::HeadlessBackend& EngineTest::backend() { return *Engine::CurrentHeadless(); }

void EngineTest::PointerDown(Engine::Vector2 p) {
    backend().Push({Engine::InputEvent::Kind::PointerDown, p, Engine::KeyCode::None});
}
void EngineTest::PointerMove(Engine::Vector2 p) {
    backend().Push({Engine::InputEvent::Kind::PointerMove, p, Engine::KeyCode::None});
}
void EngineTest::PointerUp(Engine::Vector2 p) {
    backend().Push({Engine::InputEvent::Kind::PointerUp, p, Engine::KeyCode::None});
}

void EngineTest::Tap(Engine::Vector2 p) {
    PointerDown(p);
    Frames(1);
    PointerUp(p);
    Frames(1);
}

// The release is only queued; it arrives with the next frame the test runs.
void EngineTest::Key(Engine::KeyCode k) {
    backend().Push({Engine::InputEvent::Kind::KeyDown, {}, k});
    Frames(1);
    backend().Push({Engine::InputEvent::Kind::KeyUp, {}, k});
}

}  // namespace EngineTesting
