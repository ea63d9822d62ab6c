#pragma once
// The revenue booster's request record: the name under which a client raises its events, the
// advert it loaded, and the load and show answers. Made empty for each request and shared with
// the client, which may answer after the call has returned.
#include <any>
#include <functional>
#include <memory>
#include <string>

struct AdRequestOption {
    std::string name;
    std::any adObject;
    std::function<void(bool)> onAdLoaded;
    std::function<void(bool)> onAdClose;
};

using AdRequestOptionPtr = std::shared_ptr<AdRequestOption>;
