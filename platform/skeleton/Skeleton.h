#pragma once
// A skeleton made from skeleton data: the skin shown, the pose of its sprite, and the tint.
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/skeleton/SkeletonData.h"

namespace Engine {

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const std::shared_ptr<const SkeletonData>& data() const { return m_Data; }
    // The skin shown; null when the data has none.
    const SkeletonSkin* skin() const { return m_Skin; }
    // False (logged) for a skin the data does not have; the skin shown stays.
    bool SetSkin(const std::string& skinName);

    // Tint applied to the whole skeleton.
    Color color = Color::white();
    void SetColor(Color c) { color = c; }
    // The slot's own colour (white in the setup pose), multiplied with the tint.
    Color slotColor = Color::white();

    SkeletonPose pose;

    // The pose and the slots back to the setup pose.
    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

private:
    std::shared_ptr<const SkeletonData> m_Data;
    const SkeletonSkin* m_Skin = nullptr;
};

}  // namespace Engine
