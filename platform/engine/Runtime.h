#pragma once
// The frame loop and the backend it runs on.
//
// One frame, in order:
//  1. input sampled (pointer flags hold for the whole frame, physics steps included); scene
//     loads and unloads requested earlier complete
//  2. clocks advanced: real time always, game time by real delta x timeScale
//  3. zero or more physics steps of fixedDeltaTime of game time: FixedUpdate, routines waiting
//     for the physics step, then the Physics hooks (2D body integration)
//  4. Update; routines resumed; awaitable delays completed; tweens stepped; LateUpdate; the
//     main-thread dispatcher's pass
//  5. render; end-of-frame waits; deferred destruction; preferences write-behind
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace Engine {

class AudioDevice;
class GraphicsDevice;
class TextRasterizer;

// Where a kit hooks into the frame (in this order within a frame).
enum class FramePhase { FrameStart, Physics, Tweens, Render, FrameEnd };

class Backend {
public:
    virtual ~Backend() = default;
    // Real seconds this frame lasts (headless: exactly 1/60).
    virtual double NextFrameDelta() = 0;
    // Events since the previous frame.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    // After the frame: present what was rendered (a window waits for the frame cap here).
    virtual void Present() {}
    virtual bool headless() const = 0;

    // The devices the kits play, draw and set text through (null where the backend has none).
    // The audio kit opens one output per process; the render kit makes an off-screen device of
    // the screen's size when it draws without a window (captures and screenshots).
    virtual std::unique_ptr<AudioDevice> CreateAudioDevice();
    virtual std::unique_ptr<GraphicsDevice> CreateOffscreenDevice(int width, int height);
    virtual TextRasterizer* textRasterizer();
    // Opens a web link the caller has checked, in the desktop's browser; false where there is
    // no desktop (headless) or it could not.
    virtual bool OpenURL(const std::string& /*url*/) { return false; }
};

struct RuntimeOptions {
    bool headless = true;
    bool developmentBuild = false;
    std::string dataDir;    // empty: a folder under the system temp dir
    std::string assetsDir;  // empty: the project's assets
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 440.0f;
    std::optional<Rect> safeArea;  // screen pixels, origin bottom-left; empty: the whole screen
    uint32_t seed = 1;
};

class Runtime {
public:
    // Starts the engine on a backend (the caller picks it, as a device picks its driver at
    // start-up). Calling it again resets the world first: every object, scene, routine and
    // cached resource is gone.
    static void Init(const RuntimeOptions& options, std::unique_ptr<Backend> backend);
    static void Shutdown();
    static bool initialized();
    static Backend* backend();
    static const RuntimeOptions& options();

    static void Step();
    static void RunFrames(int frames);
    // Runs frames until `until` holds (checked after each frame); false when maxFrames ran out.
    static bool RunUntil(const std::function<bool()>& until, int maxFrames);
    // Runs until Application::Quit, the backend's quit, or `maxFrames` (0: no limit).
    static int Run(int maxFrames = 0);

    // Kits hook into the frame; hooks survive Init (they belong to the kit, not the world).
    static uint64_t AddFrameHook(FramePhase phase, std::function<void()> fn);
    static void RemoveFrameHook(uint64_t id);
    // Called by Init after the world was cleared, so kits can drop their per-world state.
    static uint64_t AddResetHook(std::function<void()> fn);
    static void RemoveResetHook(uint64_t id);

    // Application notifications, as the device would send them.
    static void SendPause(bool paused);
    static void SendFocus(bool focused);
    static void SendQuit();

    // Deterministic random source of the run (seeded from the options).
    static uint32_t NextRandom();
    static bool IsMainThread();
};

}  // namespace Engine
