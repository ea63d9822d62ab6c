/*
 * Keeps the skin, pose and colours of one skeleton over shared data; skins are looked up by name,
 * and a failed lookup changes nothing.
 */
#include "platform/skeleton/Skeleton.h"

#include "platform/engine/Log.h"

namespace Engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_Data(std::move(data)) {
    if (m_Data) {
        m_Skin = m_Data->FindSkin(m_Data->defaultSkin);
        pose = m_Data->setupPose;
    }
}

bool Skeleton::SetSkin(const std::string& skinName) {
    const SkeletonSkin* s = m_Data ? m_Data->FindSkin(skinName) : nullptr;
    if (!s) {
        Debug::LogError("Skeleton: no skin \"" + skinName + "\" in " +
                        (m_Data ? m_Data->name : std::string("(no data)")));
        return false;
    }
    m_Skin = s;
    return true;
}

// Resets the pose and the slot colour only; the chosen skin and the `color` tint stay.
void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() { pose = m_Data ? m_Data->setupPose : SkeletonPose{}; }

void Skeleton::SetSlotsToSetupPose() { slotColor = Color::white(); }

}  // namespace Engine
