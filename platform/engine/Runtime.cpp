#include "platform/engine/Runtime.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <thread>

#include "platform/audio/AudioDevice.h"
#include "platform/dispatcher.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneQueue.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/GraphicsDevice.h"

namespace Engine {

namespace {
struct Clock {
    double time = 0, delta = 0, unscaled = 0, unscaledDelta = 0, realtime = 0;
    double fixedTime = 0;
    float fixedDelta = 0.02f;
    float timeScale = 1.0f;
    float maxDelta = 1.0f / 3.0f;
    int frame = 0;
    bool inFixed = false;
} g_Clock;

struct Hook {
    uint64_t id;
    FramePhase phase;
    std::function<void()> fn;
};
std::vector<Hook>& Hooks() {
    static std::vector<Hook> h;
    return h;
}
std::vector<std::pair<uint64_t, std::function<void()>>>& ResetHooks() {
    static std::vector<std::pair<uint64_t, std::function<void()>>> h;
    return h;
}
uint64_t g_NextHook = 0;
std::unique_ptr<Backend> g_Backend;
RuntimeOptions g_Options;
bool g_Initialized = false;
std::mt19937 g_Rng(1);
std::thread::id g_MainThread;

void RunHooks(FramePhase phase) {
    std::vector<Hook> snapshot;
    for (auto& h : Hooks())
        if (h.phase == phase) snapshot.push_back(h);
    for (auto& h : snapshot) {
        try {
            h.fn();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

void ClearWorld() {
    Routines::Clear();
    World::Clear();
    SceneQueue::Clear();
    Dispatcher::Clear();
    Input::Reset();
    SceneManager::sceneLoaded.Clear();
    SceneManager::sceneUnloaded.Clear();
    SceneManager::activeSceneChanged.Clear();
    Resources::UnloadUnusedAssets();
}
}  // namespace

// ---- Time ----
float Time::time() { return static_cast<float>(g_Clock.inFixed ? g_Clock.fixedTime : g_Clock.time); }
float Time::deltaTime() { return g_Clock.inFixed ? g_Clock.fixedDelta : static_cast<float>(g_Clock.delta); }
float Time::unscaledTime() { return static_cast<float>(g_Clock.unscaled); }
float Time::unscaledDeltaTime() { return static_cast<float>(g_Clock.unscaledDelta); }
float Time::realtimeSinceStartup() { return static_cast<float>(g_Clock.realtime); }
float Time::fixedTime() { return static_cast<float>(g_Clock.fixedTime); }
float Time::fixedDeltaTime() { return g_Clock.fixedDelta; }
void Time::SetFixedDeltaTime(float dt) { g_Clock.fixedDelta = std::max(0.0001f, dt); }
float Time::timeScale() { return g_Clock.timeScale; }
void Time::SetTimeScale(float s) { g_Clock.timeScale = std::max(0.0f, s); }
float Time::maximumDeltaTime() { return g_Clock.maxDelta; }
int Time::frameCount() { return g_Clock.frame; }
bool Time::inFixedTimeStep() { return g_Clock.inFixed; }
double Time::timeAsDouble() { return g_Clock.inFixed ? g_Clock.fixedTime : g_Clock.time; }
double Time::unscaledTimeAsDouble() { return g_Clock.unscaled; }
double Time::realtimeAsDouble() { return g_Clock.realtime; }

// ---- Backend ----
std::unique_ptr<AudioDevice> Backend::CreateAudioDevice() { return nullptr; }
std::unique_ptr<GraphicsDevice> Backend::CreateOffscreenDevice(int, int) { return nullptr; }
TextRasterizer* Backend::textRasterizer() { return nullptr; }

// ---- Runtime ----
void Runtime::Init(const RuntimeOptions& options, std::unique_ptr<Backend> backend) {
    if (!backend) throw std::invalid_argument("Runtime: Init needs a backend");
    if (g_Initialized) ClearWorld();
    g_MainThread = std::this_thread::get_id();
    g_Options = options;
    g_Clock = Clock{};
    g_Rng.seed(options.seed);
    Random::InitState(options.seed);
    Application::Reset();
    Application::SetDevelopmentBuild(options.developmentBuild);
    std::string dir = options.dataDir;
    if (dir.empty()) dir = (std::filesystem::temp_directory_path() / "linecolor-data").string();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    Application::SetPersistentDataPath(dir);
    Resources::SetRoot(options.assetsDir.empty() ? std::filesystem::path(GAME_ASSETS_DIR)
                                                 : std::filesystem::path(options.assetsDir));
    Screen::Reset();
    Screen::Configure(options.screenWidth, options.screenHeight, options.dpi);
    if (options.safeArea) Screen::SetSafeArea(*options.safeArea);
    Time::SetTimeScale(1.0f);
    PlayerPrefs::Unload();
    g_Backend = std::move(backend);
    g_Initialized = true;
    auto resets = ResetHooks();
    for (auto& [id, fn] : resets) {
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

void Runtime::Shutdown() {
    if (!g_Initialized) return;
    PlayerPrefs::FlushIfDirty(true);
    ClearWorld();
    g_Backend.reset();
    g_Initialized = false;
}

bool Runtime::initialized() { return g_Initialized; }
Backend* Runtime::backend() { return g_Backend.get(); }
const RuntimeOptions& Runtime::options() { return g_Options; }

void Runtime::Step() {
    if (!g_Initialized) throw std::logic_error("Runtime: Step before Init");
    Clock& c = g_Clock;
    // 1. Input, application notifications and pending scene changes.
    std::vector<InputEvent> events;
    g_Backend->PollEvents(events);
    Input::BeginFrame(events);
    ++c.frame;
    // 2. Clocks.
    const double real = g_Backend->NextFrameDelta();
    c.realtime += real;
    c.unscaled += real;
    c.unscaledDelta = real;
    c.delta = std::min(real, static_cast<double>(c.maxDelta)) * c.timeScale;
    c.time += c.delta;
    for (const auto& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::Pause: SendPause(true); break;
            case InputEvent::Kind::Resume: SendPause(false); break;
            case InputEvent::Kind::FocusLost: SendFocus(false); break;
            case InputEvent::Kind::FocusGained: SendFocus(true); break;
            case InputEvent::Kind::Quit: Application::Quit(); break;
            default: break;
        }
    }
    RunHooks(FramePhase::FrameStart);
    SceneQueue::Process();
    World::RunStartPass();
    // 3. Physics steps.
    while (c.fixedTime + c.fixedDelta <= c.time + 1e-9) {
        c.fixedTime += c.fixedDelta;
        c.inFixed = true;
        detail::SetFixedStage(true, true);
        World::RunStartPass();
        World::RunFixedUpdate();
        detail::SetFixedStage(false, false);
        Routines::RunPass(WaitKind::FixedUpdate);
        RunHooks(FramePhase::Physics);
        c.inFixed = false;
    }
    // 4. Frame update.
    World::RunStartPass();
    World::RunUpdate();
    Routines::RunPass(WaitKind::NextFrame);
    Routines::RunPass(WaitKind::DelayScaled);
    RunHooks(FramePhase::Tweens);
    Routines::RunPass(WaitKind::TweenStep);
    World::RunLateUpdate();
    Dispatcher::RunPass();
    // 5. Render, end of frame.
    RunHooks(FramePhase::Render);
    g_Backend->Present();
    Routines::RunPass(WaitKind::EndOfFrame);
    World::ProcessDestroyQueue();
    PlayerPrefs::FlushIfDirty();
    RunHooks(FramePhase::FrameEnd);
}

void Runtime::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

bool Runtime::RunUntil(const std::function<bool()>& until, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Step();
        if (until()) return true;
    }
    return false;
}

int Runtime::Run(int maxFrames) {
    int n = 0;
    while (!Application::quitRequested() && (maxFrames <= 0 || n < maxFrames)) {
        Step();
        ++n;
    }
    SendQuit();
    return n;
}

uint64_t Runtime::AddFrameHook(FramePhase phase, std::function<void()> fn) {
    Hooks().push_back({++g_NextHook, phase, std::move(fn)});
    return g_NextHook;
}

void Runtime::RemoveFrameHook(uint64_t id) {
    auto& h = Hooks();
    h.erase(std::remove_if(h.begin(), h.end(), [id](const Hook& x) { return x.id == id; }), h.end());
}

uint64_t Runtime::AddResetHook(std::function<void()> fn) {
    ResetHooks().push_back({++g_NextHook, std::move(fn)});
    return g_NextHook;
}

void Runtime::SendPause(bool paused) { World::SendPause(paused); }

void Runtime::SendFocus(bool focused) {
    Application::SetFocusedInternal(focused);
    World::SendFocus(focused);
    try {
        Application::focusChanged.Invoke(focused);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

void Runtime::SendQuit() {
    World::SendQuit();
    try {
        Application::quitting.Invoke();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
    PlayerPrefs::FlushIfDirty(true);
}

uint32_t Runtime::NextRandom() { return g_Rng(); }

bool Runtime::IsMainThread() { return std::this_thread::get_id() == g_MainThread; }

}  // namespace Engine
