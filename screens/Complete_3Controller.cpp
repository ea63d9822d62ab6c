/*
 * Takes the offered item as a payload, then presents it in a coroutine that shows the buttons only
 * after the item's animation has had its time. OnActive must have stored _shopItem before
 * PresentRoutine tests it. Without an item the routine ends early and the buttons keep the hidden
 * state they were built with.
 */
#include "screens/Complete_3Controller.h"

#include "platform/render/ParticleSystem.h"
#include "platform/tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/ShopItemData.h"

using namespace Engine;

void Complete_3Controller::OnActive(const std::any& data) {
    if (!data.has_value()) {
        Debug::LogError("Open scene 3 without shop item");
        _shopItem = nullptr;
        return;
    }
    if (const auto* shared = std::any_cast<std::shared_ptr<ShopItemData>>(&data))
        _shopItem = *shared;
    else if (const auto* plain = std::any_cast<ShopItemData>(&data))
        _shopItem = std::make_shared<ShopItemData>(*plain);
    else
        _shopItem = nullptr;
}

void Complete_3Controller::Start() { StartCoroutine(PresentRoutine()); }

Routine Complete_3Controller::PresentRoutine() {
    RaiseAbove(_uiCanvas.get(), {});
    if (!_shopItem) {
        Debug::LogError("Show complete without reward");
        co_return;
    }
    RaiseAbove(nullptr, _particleSystems);
    if (SkeletonGraphic* graphic = _skeletonGraphic.get()) {
        // Waiting for the tween keeps PlayItem from starting before the picture has settled.
        Tween rise = Tweens::AnchorPosY(graphic->rectTransform(), -200.0f, 0.5f).SetEase(Ease::OutBack);
        co_await rise;
    }
    PlayItem(_skeletonGraphic.get(), *_shopItem);
    co_await WaitForSeconds(1.46f);
    if (ParticleSystem* shining = _shiningEff.get()) shining->Play();
    // A RewardRequire() of 1 shows _watchAd and _loseIt; 0 shows _free alone.
    const bool byAdvert = _shopItem->RewardRequire() > 0;
    if (Button* b = _free.get()) b->gameObject()->SetActive(!byAdvert);
    if (Button* b = _watchAd.get()) b->gameObject()->SetActive(byAdvert);
    if (Button* b = _loseIt.get()) b->gameObject()->SetActive(byAdvert);
}
