#pragma once
// Clips the drawing and the clicks of the children to this object's rectangle (its on-screen
// bounding box). The object's own graphic is drawn only when showMaskGraphic is set.
#include "platform/engine/Component.h"

namespace Engine {

class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace Engine
