/*
 * Runs two linked screens: one shows a finished picture and leads on, the other offers a shop item
 * on the way. NextLevel tries its routes in a fixed order: a popup past the last stage, the item
 * screen when the player's rank has a reward, otherwise the stage itself. The item screen gets its
 * item as a ReciveItemData payload, and a callback handed over with it starts the stage. Level
 * loads go through GoToLevel, which may request an interstitial first.
 */
#include "screens/CompleteController.h"

#include "ads/AdsManager.h"
#include "framework/screens/Manager.h"
#include "framework/screens/ManagerObject.h"
#include "gameplay/gamescreen/AdsWrapper.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/lines/Const.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "screens/PopupData.h"
#include "services/ShopItemData.h"
#include "services/User.h"

using namespace Engine;
using Zarn::View::Manager;

void CompleteController::OnActive(const std::any& data) {
    // The pointer form of any_cast gives null for an empty payload or another type instead of
    // throwing, so such a call leaves the display untouched.
    const auto* texture = std::any_cast<std::shared_ptr<Texture2D>>(&data);
    if (!texture || !*texture) return;
    const Texture2D& tex = **texture;
    if (Image* display = _paintDisplay.get()) {
        display->sprite = Sprite::Create(
            *texture, Engine::Rect(0, 0, static_cast<float>(tex.width()), static_cast<float>(tex.height())),
            {0.5f, 0.5f}, 100.0f);
        display->SetNativeSize();
    }
}

void CompleteController::Start() { Manager::SetShieldColor(Manager::DefaultShieldColor()); }

std::shared_ptr<ShopItemData> CompleteController::IsRewardStage() const {
    // The first match wins when two items ask for the same rank, so the order of _allRewards
    // matters.
    for (const auto& item : _allRewards)
        if (item && item->RankRequire() == User::Rank()) return item;
    return nullptr;
}

void CompleteController::GoToLevel(int level) {
    if (User::TitleProgress() <= 0) {
        GameplayController::LoadGamePlay(level);
        return;
    }
    // The callback ignores its flag, so the level loads whatever result the advert reports.
    AdsWrapper::RequestAndShowInterstitial(AdPlacement::Common_Interstitial,
                                           [level](bool) { GameplayController::LoadGamePlay(level); });
}

void CompleteController::NextLevel() {
    const int stage = User::StageId();
    // MaxStageId itself still goes on: with a maximum of 50, stage 50 loads and 51 gets the popup.
    if (stage > Const::MaxStageId) {
        PopupData popup;
        popup.text = "This is last level. Next level will coming soon!";
        popup.onOk = [] { GoToLevel(1); };
        Manager::Add("Popup", popup);
        return;
    }
    if (auto item = IsRewardStage()) {
        ReciveItemController::ReciveItemData data{item->RewardRequire() > 0, item};
        Manager::Add(ReciveItemController::RECIVEITEM_SCENE_NAME, data, nullptr, [stage] { GoToLevel(stage); });
        return;
    }
    GoToLevel(stage);
}

void ReciveItemController::OnActive(const std::any& data) {
    const auto* d = std::any_cast<ReciveItemData>(&data);
    if (!d) return;
    _data = *d;
    if (GameObject* go = _goGet.get()) go->SetActive(!_data.isReward);
    if (GameObject* go = _goReward.get()) go->SetActive(_data.isReward);
    if (!_data.itemData) return;
    Image* display = nullptr;
    if (_data.itemData->Type() == ItemType::Pencil) display = _pencilDisplay.get();
    if (_data.itemData->Type() == ItemType::Texture) display = _textureDisplay.get();
    if (!display) return;
    display->sprite = Resources::Load<Sprite>("ReciveItems/" + _data.itemData->ItemID());
    display->SetNativeSize();
}

void ReciveItemController::Start() {
    // One step above this screen's canvas: order 10 gives 11, and a missing canvas gives 1.
    const int order = (Canvas() ? Canvas()->sortingOrder : 0) + 1;
    Engine::Camera* uiCamera = Manager::Object() ? Manager::Object()->UICamera() : nullptr;
    if (Engine::Canvas* second = _uiCanvas.get()) {
        second->sortingOrder = order;
        second->worldCamera = uiCamera;
    }
    if (GameObject* light = _lightEffect.get())
        for (ParticleSystem* system : light->GetComponentsInChildren<ParticleSystem>(true))
            system->renderer()->sortingOrder = order;
}

void ReciveItemController::OnClickGetReward() {
    // Blocks further taps during a claim. Only an unfinished result clears the flag, so after a
    // finished one the item cannot be claimed again here.
    if (_claiming || !_data.itemData) return;
    _claiming = true;
    Ref<ReciveItemController> self = this;
    const std::string id = _data.itemData->ItemID();
    AdsManager::Reward(AdPlacement::Common_Rewarded, [self, id](RewardResult result) {
        if (!self) return;
        if (!result.IsFinished()) {
            self->_claiming = false;
            return;
        }
        User::AddItem(id, 1);
        Manager::Close(self.get());
    });
}
