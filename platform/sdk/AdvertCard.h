#pragma once
// The full-screen advert card of the simulated advertising SDKs: in a window, a card drawn above
// everything with the advert's format, its placement and a close button (a rewarded card counts
// down to its reward first); headless nothing is drawn and the SDK closes the advert itself.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Engine::Sdk {

struct AdvertCardState {
    uint64_t id = 0;
    std::string format;
    std::string placement;
    double countdown = 0;  // seconds to the reward; 0: none
    double openedAt = 0;
};

class AdvertCard {
public:
    // Main thread: puts the card up; `onClosePressed` runs on the main thread when the close
    // button is pressed.
    static void Open(uint64_t id, const std::string& format, const std::string& placement, double countdown,
                     std::function<void()> onClosePressed);
    // Any thread: takes the card down (at the next dispatcher pass off the main thread).
    static void Close(uint64_t id);
    static std::optional<AdvertCardState> Current();  // main thread
    // Main thread: what a press on the card's close button does.
    static void PressClose();
    // Main thread: the banner strip at the bottom of the screen, `heightPoints` high.
    static void SetBanner(bool visible, float heightPoints);
    static bool bannerShown();
};

}  // namespace Engine::Sdk
