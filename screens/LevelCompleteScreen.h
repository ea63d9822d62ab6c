#pragma once
// What the two level-complete screens share: going on to the next stage (with or without an
// interstitial first; after the last stage a popup leads back to stage 1), and claiming the
// offered item for free or by a rewarded advert. A screen goes on once: a second tap while the
// first is handled does nothing, and an advert claim in flight blocks a second one.
#include <memory>
#include <string>
#include <vector>

#include "framework/screens/Controller.h"
#include "platform/engine.h"

namespace Engine {
class AnimationState;
class Canvas;
class ParticleSystem;
class SkeletonGraphic;
}  // namespace Engine
class ShopItemData;

class LevelCompleteScreen : public Zarn::View::Controller {
public:
    // The offered item, or none.
    std::shared_ptr<ShopItemData> _shopItem;

    void NextLevel();
    void NextLevelNotShowAd();
    // Adds the item to the profile (not equipped), then goes on without an interstitial.
    void GetItemFree();
    // Claims the item by a rewarded advert; only a finished advert adds it and goes on.
    void OnClickGetReward();

    // The stage just won (the win has already moved the profile on).
    static int StageWon();
    bool IsLeaving() const { return _leaving; }

protected:
    // Draws `second` and the particles just above the screen's own canvas, by the UI camera.
    void RaiseAbove(Engine::Canvas* second, const std::vector<Engine::Ref<Engine::ParticleSystem>>& particles);
    // Shows the item's skin from its setup pose and plays "animation" once on track 0.
    static Engine::AnimationState* PlayItem(Engine::SkeletonGraphic* graphic, const ShopItemData& item);

private:
    void GoOn(bool showAd);
    // Adds the item once per screen.
    void Claim();
    bool _leaving = false;
    bool _claimed = false;
    bool _claiming = false;
};
