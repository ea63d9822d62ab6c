#pragma once
// Marks a canvas whose render mode and camera the screen host leaves alone.
#include "platform/engine.h"

namespace Zarn::View {

class DontChangeCanvasCamera : public Engine::Component {};

}  // namespace Zarn::View
