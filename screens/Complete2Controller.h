#pragma once
// The title-progress screen ("Complete2"): its title badge fills the bar of the player's title;
// when the fill completes a title whose reward item the player does not own yet, the item is
// revealed and offered for free or by a rewarded advert, else Next is shown. The back key is
// ignored.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/skeleton.h"
#include "screens/LevelCompleteScreen.h"

namespace Engine {
class Animator;
class Canvas;
class Image;
class ParticleSystem;
}  // namespace Engine

class Complete2Controller : public LevelCompleteScreen {
public:
    static constexpr const char* COMPLETE2_SCENE_NAME = "Complete2";

    // Scene wiring.
    std::vector<Engine::Ref<Engine::ParticleSystem>> particles;
    Engine::Ref<Engine::GameObject> _nextButton;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Canvas> _uiCanvas;
    std::vector<std::shared_ptr<ShopItemData>> _allRewards;
    Engine::Ref<Engine::Image> _fillImage;
    Engine::Color _colorFill = Engine::Color::white();
    Engine::Color _fullColor = Engine::Color::white();
    Engine::Ref<Engine::SkeletonGraphic> _skeletonGraphic;
    Engine::Ref<Engine::ParticleSystem> _blingBlingEff;
    Engine::Ref<Engine::ParticleSystem> _haloEff;
    Engine::Ref<Engine::GameObject> _noThs;
    Engine::Ref<Engine::GameObject> _getFree;
    Engine::Ref<Engine::GameObject> _getReward;
    std::shared_ptr<Engine::Sprite> _fillSprite;
    Engine::AnimationState* _animationState = nullptr;

    std::string SceneName() const override { return COMPLETE2_SCENE_NAME; }
    void OnKeyBack() override {}

    // The decision once the badge has filled: a reveal for a completed title's new reward,
    // else Next.
    void OnEndSliderFill(float value);
    // The first reward whose rank is the player's, or none.
    std::shared_ptr<ShopItemData> GetItemReward() const;

    void Start() override;

private:
    Engine::Routine RevealRoutine();
};
