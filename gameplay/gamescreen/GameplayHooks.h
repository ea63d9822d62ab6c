#pragma once
// What the gameplay code asks of the layers above it: the game's ads wrapper and banner, the
// start-up loading bar, the popup screen and the revenue booster. Those layers fill the hooks
// in when they are set up; a hook left empty answers as "no advert" or "nothing there". Each
// world starts with every hook empty.
#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/engine/UpwardCall.h"

class GameplayHooks {
public:
    // Advert placements, by number.
    static constexpr int Common_Interstitial = 300;
    static constexpr int Inter_ColorDone = 301;
    static constexpr int Inter_ButtonClick = 302;
    static constexpr int Common_Banner = 400;
    static constexpr int Common_Rewarded = 500;

    using BoolCallback = std::function<void(bool)>;

    // The game's interstitial entry: answers through onAdDisplay (and onAdClose when given).
    static inline Engine::UpwardCall<void(int placement, BoolCallback onAdDisplay, BoolCallback onAdClose)>
        requestAndShowInterstitial;
    // The gameplay banner at the bottom of the screen with its cover sized to the banner.
    static inline Engine::UpwardCall<void()> showGameplayBanner;
    // The start-up loading bar's completion event, or null when there is no bar.
    static inline Engine::UpwardCall<Engine::Action<>*()> mainLoadingOnComplete;
    // An OK popup with `text`; `onOk` runs when it is confirmed.
    static inline Engine::UpwardCall<void(const std::string& text, std::function<void()> onOk)> showOkPopup;
    // Inverts the revenue booster's active flag and answers the new value.
    static inline Engine::UpwardCall<bool()> toggleAdBooster;

    // Asks for an interstitial; with no wrapper installed, onAdDisplay(false) at once.
    static void RequestAndShowInterstitial(int placement, BoolCallback onAdDisplay);
    static void ShowGameplayBanner();
    static Engine::Action<>* MainLoadingOnComplete();
    static void ShowOkPopup(const std::string& text, std::function<void()> onOk);
};
