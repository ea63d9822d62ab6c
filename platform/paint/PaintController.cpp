#include "platform/paint/PaintController.h"

#include <algorithm>

#include "platform/paint/PaintManager.h"

namespace Engine {

void PaintController::RegisterPaintManager(PaintManager* manager) {
    if (!manager) return;
    // Dead entries go first so that a new manager in a reused slot is not taken for them.
    std::erase_if(m_Managers, [](const Ref<PaintManager>& r) { return !r; });
    for (const auto& r : m_Managers)
        if (r.get() == manager) return;
    m_Managers.emplace_back(manager);
}

void PaintController::UnregisterPaintManager(PaintManager* manager) {
    std::erase_if(m_Managers, [manager](const Ref<PaintManager>& r) { return !r || r.get() == manager; });
}

std::vector<PaintManager*> PaintController::paintManagers() const {
    std::vector<PaintManager*> out;
    for (const auto& r : m_Managers)
        if (auto* m = r.get()) out.push_back(m);
    return out;
}

}  // namespace Engine
