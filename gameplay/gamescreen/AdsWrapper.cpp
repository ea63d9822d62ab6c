#include "gameplay/gamescreen/AdsWrapper.h"

#include "ads/AdsManager.h"
#include "gameplay/gamescreen/GameData.h"

void AdsWrapper::RequestAndShowInterstitial(AdPlacement::Type placement, BoolAction onAdDisplay, BoolAction onAdClose) {
    if (onAdClose) onAdClose(false);
    if (onAdDisplay) onAdDisplay(false);
}
