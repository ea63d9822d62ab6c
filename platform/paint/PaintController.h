#pragma once
// Knows the paint managers of a scene that painting may go to.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {

class PaintManager;

class PaintController : public Component {
public:
    // Registering twice keeps one entry.
    void RegisterPaintManager(PaintManager* manager);
    void UnregisterPaintManager(PaintManager* manager);
    // The registered managers still alive, in registration order.
    std::vector<PaintManager*> paintManagers() const;

private:
    std::vector<Ref<PaintManager>> m_Managers;
};

}  // namespace Engine
