#pragma once
// The ad networks, by number, as priority lists and remote placement rules write them.
#include <string>

class CustomMediation {
public:
    enum class AD_NETWORK { None = 0, Vantor = 1, FAN = 2, GoogleAdmob = 3, IronSource = 4, AppLovinMAX = 5 };

    // The member name, or the number for a value outside the enumeration.
    static std::string ToString(AD_NETWORK network);
};
