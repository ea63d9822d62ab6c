#pragma once
// The older level-complete screens, kept as built but opened by no path of the game:
// "Complete" shows the finished picture and leads on (through "ReciveItem" when the player's
// rank has a reward), "ReciveItem" offers an item, and Complete holds two effect references.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/screens/Controller.h"
#include "platform/engine.h"

namespace Engine {
class Canvas;
class Image;
}  // namespace Engine
class ShopItemData;

class CompleteController : public Zarn::View::Controller {
public:
    static constexpr const char* COMPLETE_SCENE_NAME = "Complete";

    Engine::Ref<Engine::Image> _paintDisplay;
    std::vector<std::shared_ptr<ShopItemData>> _allRewards;

    std::string SceneName() const override { return COMPLETE_SCENE_NAME; }
    // A texture payload is shown whole at its native size.
    void OnActive(const std::any& data) override;
    void NextLevel();
    // The first reward of the player's rank, or none.
    std::shared_ptr<ShopItemData> IsRewardStage() const;

    void Start() override;

private:
    static void GoToLevel(int level);
};

class ReciveItemController : public Zarn::View::Controller {
public:
    static constexpr const char* RECIVEITEM_SCENE_NAME = "ReciveItem";

    struct ReciveItemData {
        bool isReward = false;
        std::shared_ptr<ShopItemData> itemData;
    };

    Engine::Ref<Engine::Image> _pencilDisplay;
    Engine::Ref<Engine::Image> _textureDisplay;
    Engine::Ref<Engine::GameObject> _goGet;
    Engine::Ref<Engine::GameObject> _goReward;
    Engine::Ref<Engine::GameObject> _lightEffect;
    Engine::Ref<Engine::Canvas> _uiCanvas;

    std::string SceneName() const override { return RECIVEITEM_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnClickGetReward();
    const ReciveItemData& Data_() const { return _data; }

    void Start() override;

private:
    ReciveItemData _data;
    bool _claiming = false;
};

class Complete : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> _waterSplash;
    Engine::Ref<Engine::GameObject> _confettiEff;
};
