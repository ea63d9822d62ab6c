#pragma once
// Put on a bottom screen's own camera: when that camera goes away, the host's background
// camera comes back.
#include "platform/engine.h"

namespace Zarn::View {

class CameraDestroyer : public Engine::Component {
public:
    void OnDestroy() override;
};

}  // namespace Zarn::View
