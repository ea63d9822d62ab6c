#pragma once
// The ad networks, by number, as priority lists and remote placement rules write them.
#include <string>

class CustomMediation {
public:
    enum class AD_NETWORK { None = 0, Vantor = 1, FAN = 2, GoogleAdmob = 3, IronSource = 4, AppLovinMAX = 5 };

    // The member name, or the number for a value outside the enumeration.
    static std::string ToString(AD_NETWORK network);

    // The current network: no adapter of this game reads it; the ads manager offers it too.
    // None until set (the network setting asset that would name the first one is not shipped).
    static AD_NETWORK CurrentAdNetwork();
    static void SetCurrentAdNetwork(AD_NETWORK network);
};
