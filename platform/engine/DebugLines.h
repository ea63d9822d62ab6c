#pragma once
// Debug lines: recorded for the frames they are kept (one frame, or a duration of game time),
// for developer views and tests; the game's own rendering does not draw them.
#include <algorithm>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Engine {

struct DebugLine {
    Vector3 start, end;
    Color color;
    float until = 0.0f;  // game time it is kept to; one frame when drawn without a duration
    int frame = 0;
};

class DebugLines {
public:
    static void DrawLine(Vector3 start, Vector3 end, Color color, float duration = 0.0f) {
        Store().push_back({start, end, color, duration > 0.0f ? Time::time() + duration : 0.0f, Time::frameCount()});
    }
    // The lines still kept at this frame.
    static std::vector<DebugLine> Current() {
        auto& all = Store();
        const float now = Time::time();
        const int frame = Time::frameCount();
        all.erase(std::remove_if(all.begin(), all.end(),
                                 [&](const DebugLine& l) { return l.until > 0.0f ? l.until < now : l.frame != frame; }),
                  all.end());
        return all;
    }

private:
    static std::vector<DebugLine>& Store() {
        static std::vector<DebugLine> lines;
        static const bool resetHooked = [] {
            Runtime::AddResetHook([] { lines.clear(); });
            return true;
        }();
        (void)resetHooked;
        return lines;
    }
};

}  // namespace Engine
