/*
 * Decides what follows once the title bar has filled. OnEndSliderFill stores the matching reward
 * in _shopItem, then either shows Next or starts RevealRoutine, which reads that member after its
 * waits.
 */
#include "screens/Complete2Controller.h"

#include "gameplay/lines/Const.h"
#include "platform/animation/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "services/FirebaseManager.h"
#include "services/ShopItemData.h"
#include "services/User.h"

using namespace Engine;

void Complete2Controller::Start() {
    RaiseAbove(_uiCanvas.get(), particles);
    FirebaseManager::LogEvent("Complete_Show", Const::FbParam_StageId, std::to_string(StageWon()));
}

std::shared_ptr<ShopItemData> Complete2Controller::GetItemReward() const {
    // Null entries are skipped, and if two rewards share a rank the earlier one in the list wins.
    for (const auto& item : _allRewards)
        if (item && item->RankRequire() == User::Rank()) return item;
    return nullptr;
}

void Complete2Controller::OnEndSliderFill(float value) {
    if (Image* fill = _fillImage.get()) {
        fill->sprite = _fillSprite;
        fill->color = _colorFill;
    }
    _shopItem = GetItemReward();
    // Only an exact 1.0 counts as complete: 0.99 leads to Next. The null test must stay ahead of
    // the ItemID call, which dereferences the item.
    if (value != 1.0f || !_shopItem || User::GetAmountItem(_shopItem->ItemID()) >= 1) {
        if (GameObject* next = _nextButton.get()) next->SetActive(true);
        return;
    }
    FirebaseManager::LogEvent("LevelComplete_Reward_Show",
                              std::vector<Sdk::Parameter>{{Const::FbParam_StageId, std::to_string(StageWon())},
                                                          {Const::FbParam_Item, _shopItem->ItemID()}});
    StartCoroutine(RevealRoutine());
}

Routine Complete2Controller::RevealRoutine() {
    if (Image* fill = _fillImage.get()) fill->color = _fullColor;
    co_await WaitForSeconds(0.5f);
    if (Animator* animator = _animator.get()) animator->SetEnabled(true);
    co_await WaitForSeconds(0.6666667f);
    // Starts about 1.17 s into the reveal (0.5 + 0.67); the buttons follow at about 2.63 s.
    _animationState = PlayItem(_skeletonGraphic.get(), *_shopItem);
    co_await WaitForSeconds(1.46f);
    if (ParticleSystem* halo = _haloEff.get()) halo->Play();
    // A requirement of 1 shows _getReward and _noThs; 0 or less shows only _getFree.
    const bool byAdvert = _shopItem->RewardRequire() > 0;
    if (GameObject* b = _getReward.get()) b->SetActive(byAdvert);
    if (GameObject* b = _noThs.get()) b->SetActive(byAdvert);
    if (GameObject* b = _getFree.get()) b->SetActive(!byAdvert);
}
