#pragma once
// A backend without a display: every frame lasts exactly 1/60 s of real time, and input comes
// from a script of events at given frames, so runs repeat exactly. Its devices are handed in
// (platform/backend/sdl makes SDL's); without them it is silent, draws nothing and sets no text.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Runtime.h"

namespace Engine {

class InputScript {
public:
    // Events delivered before the given frame (frame numbers as Time::frameCount counts them).
    InputScript& Down(int frame, Vector2 pos);
    InputScript& Move(int frame, Vector2 pos);
    InputScript& Up(int frame, Vector2 pos);
    InputScript& Key(int frame, KeyCode key);  // down at `frame`, up the frame after
    InputScript& Event(int frame, InputEvent e);
    // Down at `from`, moves in a straight line for `frames` frames, up after.
    InputScript& Drag(int from, Vector2 a, Vector2 b, int frames);
    InputScript& Tap(int frame, Vector2 pos);  // down at frame, up at frame + 1
    const std::vector<InputEvent>* At(int frame) const;
    bool empty() const { return m_Events.empty(); }
    int lastFrame() const { return m_Events.empty() ? 0 : m_Events.rbegin()->first; }

private:
    std::map<int, std::vector<InputEvent>> m_Events;
};

struct HeadlessDevices {
    std::function<std::unique_ptr<AudioDevice>()> audio;
    std::function<std::unique_ptr<GraphicsDevice>(int width, int height)> offscreen;
    TextRasterizer* text = nullptr;
};

class HeadlessBackend : public Backend {
public:
    HeadlessBackend() = default;
    explicit HeadlessBackend(HeadlessDevices devices, InputScript script = {})
        : m_Devices(std::move(devices)), m_Script(std::move(script)) {}
    double NextFrameDelta() override { return 1.0 / 60.0; }
    void PollEvents(std::vector<InputEvent>& out) override;
    bool headless() const override { return true; }
    std::unique_ptr<AudioDevice> CreateAudioDevice() override;
    std::unique_ptr<GraphicsDevice> CreateOffscreenDevice(int width, int height) override;
    TextRasterizer* textRasterizer() override { return m_Devices.text; }

    InputScript& script() { return m_Script; }
    // Queues events for the next frame (test helpers inject input this way).
    void Push(InputEvent e) { m_Pending.push_back(e); }

private:
    HeadlessDevices m_Devices;
    InputScript m_Script;
    std::vector<InputEvent> m_Pending;
};

// The running headless backend, or null.
HeadlessBackend* CurrentHeadless();

}  // namespace Engine
