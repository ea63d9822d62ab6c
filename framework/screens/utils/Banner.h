#pragma once
// The height of the bottom banner on the running device.
namespace Zarn::Utils {

class Banner {
public:
    static bool isSmartBanner;

    // The bottom edge of the screen's safe area, in pixels.
    static float GetSafeInsetBottom();
    // The adaptive banner's pixel height when it fits the logical screen, else the standard
    // banner's; 100 when the platform cannot answer.
    static int GetBannerHeight();
    static float GetBannerHeightRatio();
    static int GetSdkInt();
};

}  // namespace Zarn::Utils
