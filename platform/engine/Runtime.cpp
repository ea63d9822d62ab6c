/*
 * Advances the engine one frame at a time over a single shared context that holds the clock,
 * options, backend and hook lists. Init fills that context and must come before Step, which throws
 * otherwise; Shutdown empties the world and drops the backend. Step pulls events and elapsed time
 * from the backend, moves the clocks, then passes control in a fixed order to scenes, physics,
 * updates, routines, hooks and rendering. RunFrames, RunUntil and Run are loops around Step that
 * differ in when they stop. The Time getters read the same clock, so their answers depend on which
 * part of the frame is running.
 */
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
#include "platform/engine/EngineContext.h"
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
detail::EngineContext& C() { return detail::Context(); }

// Works on a copy of the matching hooks, so a hook may add or remove hooks while the phase runs. A
// hook added meanwhile first runs the next time the phase comes round, and one removed meanwhile
// still gets its call in this pass. A standard exception from one hook is logged and the rest
// still run.
void RunHooks(FramePhase phase) {
    std::vector<detail::FrameHook> snapshot;
    for (auto& h : C().frameHooks)
        if (h.phase == phase) snapshot.push_back(h);
    for (auto& h : snapshot) {
        try {
            h.fn();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

// Shared by a repeated Init and by Shutdown. The scene events are static and outlive a world, so
// their listeners are dropped here; otherwise they would fire into the next world. Frame and reset
// hooks are left in place.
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
float Time::time() { return static_cast<float>(C().clock.inFixed ? C().clock.fixedTime : C().clock.time); }
// During a physics step this answers the fixed step instead of the frame's delta, so movement code
// multiplied by it works in both FixedUpdate and Update.
float Time::deltaTime() { return C().clock.inFixed ? C().clock.fixedDelta : static_cast<float>(C().clock.delta); }
float Time::unscaledTime() { return static_cast<float>(C().clock.unscaled); }
float Time::unscaledDeltaTime() { return static_cast<float>(C().clock.unscaledDelta); }
float Time::realtimeSinceStartup() { return static_cast<float>(C().clock.realtime); }
float Time::fixedTime() { return static_cast<float>(C().clock.fixedTime); }
float Time::fixedDeltaTime() { return C().clock.fixedDelta; }
// The floor keeps the physics loop in Step finite: with a step of zero, fixedTime would never
// catch up with game time.
void Time::SetFixedDeltaTime(float dt) { C().clock.fixedDelta = std::max(0.0001f, dt); }
float Time::timeScale() { return C().clock.timeScale; }
// Negative scales become 0. At 0 game time stands still and no further physics steps come due,
// while unscaled and real time go on.
void Time::SetTimeScale(float s) { C().clock.timeScale = std::max(0.0f, s); }
float Time::maximumDeltaTime() { return C().clock.maxDelta; }
int Time::frameCount() { return C().clock.frame; }
bool Time::inFixedTimeStep() { return C().clock.inFixed; }
double Time::timeAsDouble() { return C().clock.inFixed ? C().clock.fixedTime : C().clock.time; }
double Time::unscaledTimeAsDouble() { return C().clock.unscaled; }
double Time::realtimeAsDouble() { return C().clock.realtime; }

// ---- Backend ----
std::unique_ptr<AudioDevice> Backend::CreateAudioDevice() { return nullptr; }
std::unique_ptr<GraphicsDevice> Backend::CreateOffscreenDevice(int, int) { return nullptr; }
TextRasterizer* Backend::textRasterizer() { return nullptr; }

// ---- Runtime ----
void Runtime::Init(const RuntimeOptions& options, std::unique_ptr<Backend> backend) {
    // Checked before anything is touched, so a call without a backend leaves a running world as it
    // was.
    if (!backend) throw std::invalid_argument("Runtime: Init needs a backend");
    if (C().initialized) ClearWorld();
    C().mainThread = std::this_thread::get_id();
    C().options = options;
    C().clock = detail::Clock{};
    C().rng.seed(options.seed);
    Random::InitState(options.seed);
    Application::Reset();
    Application::SetDevelopmentBuild(options.developmentBuild);
    std::string dir = options.dataDir;
    if (dir.empty()) dir = (std::filesystem::temp_directory_path() / "linecolor-data").string();
    // The error code overload keeps a folder that can't be created from throwing here; start-up
    // goes on with the path as given.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    Application::SetPersistentDataPath(dir);
    Resources::SetRoot(options.assetsDir.empty() ? Resources::DefaultRoot() : std::filesystem::path(options.assetsDir));
    Screen::Reset();
    Screen::Configure(options.screenWidth, options.screenHeight, options.dpi);
    if (options.safeArea) Screen::SetSafeArea(*options.safeArea);
    Time::SetTimeScale(1.0f);
    PlayerPrefs::Unload();
    C().backend = std::move(backend);
    C().initialized = true;
    // Reset hooks run last, when the new options, clock and backend are in place for them to read.
    // The list is copied so that a hook may register or remove others.
    auto resets = C().resetHooks;
    for (auto& [id, fn] : resets) {
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

// Preferences are written before the world goes, and the backend is released after it, so teardown
// code can still reach the backend. A second call does nothing.
void Runtime::Shutdown() {
    if (!C().initialized) return;
    PlayerPrefs::FlushIfDirty(true);
    ClearWorld();
    C().backend.reset();
    C().initialized = false;
}

bool Runtime::initialized() { return C().initialized; }
Backend* Runtime::backend() { return C().backend.get(); }
const RuntimeOptions& Runtime::options() { return C().options; }

void Runtime::Step() {
    if (!C().initialized) throw std::logic_error("Runtime: Step before Init");
    detail::Clock& c = C().clock;
    // 1. Input, application notifications and pending scene changes.
    std::vector<InputEvent> events;
    C().backend->PollEvents(events);
    Input::BeginFrame(events);
    ++c.frame;
    // 2. Clocks.
    const double real = C().backend->NextFrameDelta();
    c.realtime += real;
    c.unscaled += real;
    c.unscaledDelta = real;
    // The cap applies to the real delta before scaling. With a cap of 0.1 and a scale of 2, a 0.5
    // s hitch gives a game delta of 0.2, while the unscaled clocks advance by the full 0.5.
    c.delta = std::min(real, static_cast<double>(c.maxDelta)) * c.timeScale;
    c.time += c.delta;
    // Notifications go out after the clocks have moved, so their handlers read this frame's time.
    // A quit event doesn't cut the frame short; Run notices the request before starting the next
    // one.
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
        // Time short of a full step carries over to later frames. With a step of 0.02 and frames
        // of 1/60 s, the first frame reaches 0.0167 and runs no step, the second reaches 0.0333
        // and runs one, the third reaches 0.05 and runs another. The small tolerance in the
        // condition keeps rounding from delaying a step that is just due.
        c.fixedTime += c.fixedDelta;
        c.inFixed = true;
        detail::SetFixedStage(true, true);
        World::RunStartPass();
        World::RunFixedUpdate();
        detail::SetFixedStage(false, false);
        Routines::RunPass(WaitKind::FixedUpdate);
        RunHooks(FramePhase::Physics);
        // Cleared only after the waiting routines and the Physics hooks, so they too see fixed
        // time through Time.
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
    C().backend->Present();
    Routines::RunPass(WaitKind::EndOfFrame);
    // Comes after the end-of-frame routines, so they run before objects queued for destruction are
    // removed.
    World::ProcessDestroyQueue();
    PlayerPrefs::FlushIfDirty();
    RunHooks(FramePhase::FrameEnd);
}

void Runtime::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

// The condition is first tested after one frame, even if it held beforehand. With maxFrames of 0
// or less no frame runs and the answer is false.
bool Runtime::RunUntil(const std::function<bool()>& until, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Step();
        if (until()) return true;
    }
    return false;
}

// Answers the number of frames run. If quitting was already requested no frame runs, but the quit
// notification is still sent.
int Runtime::Run(int maxFrames) {
    int n = 0;
    while (!Application::quitRequested() && (maxFrames <= 0 || n < maxFrames)) {
        Step();
        ++n;
    }
    SendQuit();
    return n;
}

// Ids come from one counter shared with the reset hooks, so a frame hook and a reset hook never
// get the same id.
uint64_t Runtime::AddFrameHook(FramePhase phase, std::function<void()> fn) {
    C().frameHooks.push_back({++C().nextHook, phase, std::move(fn)});
    return C().nextHook;
}

void Runtime::RemoveFrameHook(uint64_t id) {
    auto& h = C().frameHooks;
    h.erase(std::remove_if(h.begin(), h.end(), [id](const detail::FrameHook& x) { return x.id == id; }), h.end());
}

uint64_t Runtime::AddResetHook(std::function<void()> fn) {
    C().resetHooks.push_back({++C().nextHook, std::move(fn)});
    return C().nextHook;
}

void Runtime::RemoveResetHook(uint64_t id) {
    auto& h = C().resetHooks;
    h.erase(std::remove_if(h.begin(), h.end(), [id](const detail::ResetHook& x) { return x.id == id; }), h.end());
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

// Preferences are flushed after the listeners, so values they store while quitting are written
// too.
void Runtime::SendQuit() {
    World::SendQuit();
    try {
        Application::quitting.Invoke();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
    PlayerPrefs::FlushIfDirty(true);
}

uint32_t Runtime::NextRandom() { return C().rng(); }

bool Runtime::IsMainThread() { return std::this_thread::get_id() == C().mainThread; }

}  // namespace Engine
