#pragma once
// Where a banner sits on the screen.
#include <any>
#include <memory>

namespace Korvalen::AdsMediation {

enum class AdPosition { Unset = -1, Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

class BannerTransform {
public:
    AdPosition adPosition = AdPosition::Bottom;
    // Adapter-specific size data; nothing in the game sets or reads it.
    std::any adSizeData;

    BannerTransform() = default;
    explicit BannerTransform(AdPosition position) : adPosition(position) {}

    // One shared instance at the bottom, used for a missing transform.
    static const std::shared_ptr<BannerTransform>& defaultValue() {
        static const auto value = std::make_shared<BannerTransform>(AdPosition::Bottom);
        return value;
    }
};

}  // namespace Korvalen::AdsMediation
