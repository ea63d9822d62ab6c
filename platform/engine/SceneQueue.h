#pragma once
// Engine-internal: completes the scene loads and unloads requested before this frame.
#include <cstddef>

namespace Engine {
class SceneQueue {
public:
    static void Process();
    static void Clear();
    static size_t Pending();
};
}  // namespace Engine
