/*
 * Calls GetSkeletonData() on each non-null asset and ignores the result.
 */
#include "screens/PreloadSkeletonData.h"

void PreloadSkeletonData::Awake() {
    for (const auto& asset : skeletonsToLoad)
        if (asset) asset->GetSkeletonData();
    Engine::Object::DontDestroyOnLoad(gameObject());
}
