#pragma once
// The interstitial gate of the current stage, set at every stage start.
class GameData {
public:
    // First level at which interstitials may show.
    static inline int showInterAfterPassLv = 0;
    // The current level is at least showInterAfterPassLv.
    static inline bool canShowInter = false;
};
