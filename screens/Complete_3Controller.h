#pragma once
// The reward screen ("Complete_3"): the won stage's item rises in, plays its animation, and is
// offered for free, or by a rewarded advert with a way on without it. The back key goes on
// without the item, as "no thanks" does.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/skeleton.h"
#include "screens/LevelCompleteScreen.h"

namespace Engine {
class Button;
class Canvas;
class ParticleSystem;
}  // namespace Engine

class Complete_3Controller : public LevelCompleteScreen {
public:
    static constexpr const char* COMPLETE_3_SCENE_NAME = "Complete_3";

    // Scene wiring.
    Engine::Ref<Engine::SkeletonGraphic> _skeletonGraphic;
    Engine::Ref<Engine::Canvas> _uiCanvas;
    std::vector<Engine::Ref<Engine::ParticleSystem>> _particleSystems;
    Engine::Ref<Engine::ParticleSystem> _shiningEff;
    Engine::Ref<Engine::Button> _free;
    Engine::Ref<Engine::Button> _loseIt;
    Engine::Ref<Engine::Button> _watchAd;

    std::string SceneName() const override { return COMPLETE_3_SCENE_NAME; }
    // The offered item (a ShopItemData, shared or plain).
    void OnActive(const std::any& data) override;
    void OnKeyBack() override { NextLevel(); }

    void Start() override;

private:
    Engine::Routine PresentRoutine();
};
