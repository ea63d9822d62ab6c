#pragma once
// Loads the listed skeleton data at start-up instead of at first display; lives on.
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/skeleton.h"

class PreloadSkeletonData : public Engine::Component {
public:
    std::vector<std::shared_ptr<Engine::SkeletonDataAsset>> skeletonsToLoad;
    void Awake() override;
};
