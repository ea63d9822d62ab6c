#pragma once
// Lets the finger reach the graphics of its canvas (and of the canvases nested in it).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/EventData.h"

namespace Engine {

class GraphicRaycaster : public Component {
public:
    // Every graphic under `screen` that takes clicks, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
};

}  // namespace Engine
