#pragma once
// The data asset that seeds the cache on a first launch: {"configValues":[{"Key":..,"Data":..}]}.
#include <memory>
#include <string>
#include <vector>

#include "services/CacheConfigValue.h"

namespace Korvalen::FirebaseManagerNS {

class DefaultConfigValue {
public:
    std::vector<CacheConfigValue> configValues;

    // The asset at `path` (a JSON resource), or null when it is missing or unreadable.
    static std::shared_ptr<DefaultConfigValue> Load(const std::string& path);
};

}  // namespace Korvalen::FirebaseManagerNS
