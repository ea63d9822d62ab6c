/*
 * Moves the player on from a won stage and hands out the offered item. Every way forward ends in
 * GoOn, and its callers set _leaving first so that one screen starts one transition. The claims go
 * through Claim, which adds the item before the transition begins, and then leave without an
 * interstitial. _claiming covers the time between the advert's request and its answer.
 */
#include "screens/LevelCompleteScreen.h"

#include "ads/AdsManager.h"
#include "framework/screens/Manager.h"
#include "framework/screens/ManagerObject.h"
#include "gameplay/gamescreen/AdsWrapper.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/lines/Const.h"
#include "platform/engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/skeleton.h"
#include "platform/ui/Canvas.h"
#include "screens/PopupData.h"
#include "services/FirebaseManager.h"
#include "services/ShopItemData.h"
#include "services/User.h"

using namespace Engine;
using Zarn::View::Manager;

namespace {

constexpr const char* LastLevelText = "This is last level. Next level will coming soon!";

std::vector<Sdk::Parameter> RewardParameters(const ShopItemData& item) {
    return {{Const::FbParam_StageId, std::to_string(LevelCompleteScreen::StageWon())},
            {Const::FbParam_Item, item.ItemID()}};
}

}  // namespace

// The profile already points at the next stage: with a saved id of 8, the stage won is 7.
int LevelCompleteScreen::StageWon() { return User::StageId() - 1; }

void LevelCompleteScreen::NextLevel() {
    if (_leaving) return;
    _leaving = true;
    GoOn(true);
}

void LevelCompleteScreen::NextLevelNotShowAd() {
    if (_leaving) return;
    _leaving = true;
    GoOn(false);
}

void LevelCompleteScreen::GoOn(bool showAd) {
    FirebaseManager::LogEvent("Complete_Btn_Next_Tap", Const::FbParam_StageId, std::to_string(StageWon()));
    const int next = User::StageId();
    if (next > Const::MaxStageId) {
        PopupData popup;
        popup.type = PopupData::PopupType::OK;
        popup.text = LastLevelText;
        popup.onOk = [] { GameplayController::LoadGamePlay(1); };
        // A popup closed another way leaves the player here, free to go on again.
        Ref<LevelCompleteScreen> self = this;
        // Without this reset _leaving would stay set and each later tap would be ignored.
        popup.onCancel = [self] {
            if (self) self->_leaving = false;
        };
        Manager::Add("Popup", popup);
        return;
    }
    if (!showAd) {
        GameplayController::LoadGamePlay(next);
        return;
    }
    // The callback ignores the advert's result, so a missing advert does not hold the player up.
    // It captures the stage number rather than the screen.
    AdsWrapper::RequestAndShowInterstitial(AdPlacement::Inter_ButtonClick,
                                           [next](bool) { GameplayController::LoadGamePlay(next); });
}

void LevelCompleteScreen::Claim() {
    if (_claimed) return;
    _claimed = true;
    // _shopItem is read unchecked here; both callers return early when it is empty.
    User::AddItem(_shopItem->ItemID(), 1);
}

void LevelCompleteScreen::GetItemFree() {
    if (_leaving || _claiming || !_shopItem) return;
    Claim();
    NextLevelNotShowAd();
}

void LevelCompleteScreen::OnClickGetReward() {
    if (_leaving || _claiming || !_shopItem) return;
    if (_claimed) {  // back from the last-level popup: the item is already the player's
        NextLevelNotShowAd();
        return;
    }
    _claiming = true;
    // Shared ownership keeps the item alive for the closing log, which runs after the transition
    // has started and may outlast the screen.
    const std::shared_ptr<ShopItemData> item = _shopItem;
    FirebaseManager::LogEvent("LevelComplete_Reward_Tap", RewardParameters(*item));
    Ref<LevelCompleteScreen> self = this;
    AdsManager::Reward(AdPlacement::Common_Rewarded, [self, item](RewardResult result) {
        if (!self) return;
        // Cleared before the result is examined, so an unfinished advert leaves the button usable
        // for another try.
        self->_claiming = false;
        if (!result.IsFinished() || self->_leaving) return;
        self->Claim();
        self->NextLevelNotShowAd();
        FirebaseManager::LogEvent("LevelComplete_Reward_Done", RewardParameters(*item));
    });
}

void LevelCompleteScreen::RaiseAbove(Engine::Canvas* second, const std::vector<Ref<ParticleSystem>>& particles) {
    // A screen canvas at order 5 puts the second canvas and the particles at 6; without a canvas
    // they get 1.
    const int order = (Canvas() ? Canvas()->sortingOrder : 0) + 1;
    if (second) {
        second->sortingOrder = order;
        if (Zarn::View::ManagerObject* host = Manager::Object()) second->worldCamera = host->UICamera();
    }
    for (const auto& p : particles)
        if (ParticleSystem* system = p.get()) system->renderer()->sortingOrder = order;
}

AnimationState* LevelCompleteScreen::PlayItem(SkeletonGraphic* graphic, const ShopItemData& item) {
    if (!graphic) return nullptr;
    Skeleton* skeleton = graphic->skeleton();
    AnimationState* state = graphic->animationState();
    if (!skeleton || !state) {
        Debug::LogError("LevelCompleteScreen: the reward skeleton has no data");
        return nullptr;
    }
    skeleton->SetSkin(item.ItemID());
    // Changing the skin alone can leave slots with their earlier attachments; the reset makes them
    // take those of the new skin.
    skeleton->SetSlotsToSetupPose();
    state->SetAnimation(0, "animation", false);
    return state;
}
