/*
 * Feeds the runtime scripted input and hands out the devices it was given. The script builders
 * file events under frame numbers, and polling emits a termination quit first, then the events for
 * the coming frame, then the pushed ones. Scripted events stay in the map, while pushed ones are
 * delivered once.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/audio/AudioDevice.h"
#include "platform/backend/TerminationSignals.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/GraphicsDevice.h"

namespace Engine {

InputScript& InputScript::Event(int frame, InputEvent e) {
    m_Events[frame].push_back(e);
    return *this;
}
InputScript& InputScript::Down(int f, Vector2 p) { return Event(f, {InputEvent::Kind::PointerDown, p, KeyCode::None}); }
InputScript& InputScript::Move(int f, Vector2 p) { return Event(f, {InputEvent::Kind::PointerMove, p, KeyCode::None}); }
InputScript& InputScript::Up(int f, Vector2 p) { return Event(f, {InputEvent::Kind::PointerUp, p, KeyCode::None}); }
InputScript& InputScript::Key(int f, KeyCode k) {
    Event(f, {InputEvent::Kind::KeyDown, {}, k});
    return Event(f + 1, {InputEvent::Kind::KeyUp, {}, k});
}
InputScript& InputScript::Tap(int f, Vector2 p) {
    Down(f, p);
    return Up(f + 1, p);
}
// From frame 10, with a at x 0, b at x 100 and 4 frames: down at 10, moves at 11 to 14 reaching x
// 25, 50, 75 and 100, up at 15. With 0 frames there are no moves and the up comes at 11.
InputScript& InputScript::Drag(int from, Vector2 a, Vector2 b, int frames) {
    Down(from, a);
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        Move(from + i, a + (b - a) * t);
    }
    return Up(from + frames + 1, b);
}
const std::vector<InputEvent>* InputScript::At(int frame) const {
    auto it = m_Events.find(frame);
    return it == m_Events.end() ? nullptr : &it->second;
}

void HeadlessBackend::PollEvents(std::vector<InputEvent>& out) {
    if (TerminationRequested()) {
        InputEvent quit;
        quit.kind = InputEvent::Kind::Quit;
        out.push_back(quit);
    }
    // The runtime counts the frame after polling: events scripted for frame N arrive in frame N.
    const int next = Time::frameCount() + 1;
    if (auto* e = m_Script.At(next)) out.insert(out.end(), e->begin(), e->end());
    out.insert(out.end(), m_Pending.begin(), m_Pending.end());
    m_Pending.clear();
}

std::unique_ptr<AudioDevice> HeadlessBackend::CreateAudioDevice() {
    return m_Devices.audio ? m_Devices.audio() : nullptr;
}

std::unique_ptr<GraphicsDevice> HeadlessBackend::CreateOffscreenDevice(int width, int height) {
    return m_Devices.offscreen ? m_Devices.offscreen(width, height) : nullptr;
}

// The cast also gives null when another kind of backend is running.
HeadlessBackend* CurrentHeadless() { return dynamic_cast<HeadlessBackend*>(Runtime::backend()); }

}  // namespace Engine
