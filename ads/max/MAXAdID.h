#pragma once
// The mediation account's SDK key and the ad unit id of each placement. The key and the ids are
// settings of the build (Engine::Sdk::MediationAccount), never written in code or logs.
#include <string>

#include "ads/AdPlacement.h"

namespace Korvalen::AdsMediation::MAXWrapper {

class MAXAdID {
public:
    static std::string SdkKey();
    // The unit of the placement's format, or "" for a placement without one.
    static std::string GetAdID(AdPlacement::Type placement);
};

}  // namespace Korvalen::AdsMediation::MAXWrapper
