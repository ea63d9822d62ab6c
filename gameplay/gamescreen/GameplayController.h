#pragma once
// The controller of the "Gameplay" screen, where one stage is played: it turns a level into the
// stage content, prepares the stage over two frames (order, home overlay, banner, level bound),
// builds the chain of drawing steps, runs the current step every physics step, and on the
// chain's completion runs the win: the win event with the play measures, the profile update and
// the level-complete path. It also carries the in-play controls and the development texts.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/MMEventListener.h"
#include "framework/core/anim/SimpleAnimObject.h"
#include "framework/screens/Controller.h"
#include "gameplay/colouring/SegmentFillTextureEvent.h"
#include "gameplay/lines/Const.h"
#include "gameplay/lines/LinkCmBehavior.h"
#include "platform/engine.h"
#include "platform/tasks.h"
#include "platform/tween.h"

namespace Engine {
class Button;
class Camera;
class Image;
class InputField;
class LineRenderer;
class Text;
}  // namespace Engine
class IHomeControl;
class PalettePicker;
class PencilControl;
class PencilFollowFinger;
class PencilFollowPath;
class PencilPaint;
class PraiseDisplay;
class SegmentFillTexture;
class ShopItemData;
class GameManager;

class GameplayController : public Zarn::View::Controller, public MMEventListener<SegmentFillTextureEvent> {
public:
    static constexpr const char* GAMEPLAY_SCENE_NAME = "Gameplay";
    static constexpr const char* NumberPlayStage = "NumberPlayStage";

    struct SceneData {
        int stageId = 0;
        int displayId = 0;
    };

    struct SessionData {
        int number_play_stage = 0;
        float playTimeSec = 0;
        float playTimeSecLine = 0;
        float playTimeSecColor = 0;
        int backStepTotal = 0;
        int total_line_tap = 0;
        int wrongLine = 0;
        int perfectLine = 0;

        std::string ToString() const;
    };

    // Scene wiring.
    Engine::Ref<PencilFollowPath> _pencilFollowPath;
    Engine::Ref<PencilFollowFinger> _pencilFollowFinger;
    Engine::Ref<::PencilPaint> _pencilPaint;
    Engine::Ref<PencilControl> _pencilControl;
    Engine::Ref<PalettePicker> _palette;
    Engine::Ref<Engine::Text> _fpsText;
    Engine::Ref<Engine::Text> _ratioFillSegment;
    Engine::Ref<Engine::Text> _sessionDisplay;
    Engine::Ref<Engine::Button> _completeSegmentButton;
    Engine::Ref<Engine::Text> _levelText;
    Engine::Ref<PraiseDisplay> _praiseDisplay;
    Engine::Ref<Engine::Image> _clientAvatar;
    Engine::Ref<Engine::Text> _orderText;
    Engine::Ref<IHomeControl> _home;
    // The order bubble's show animation; played when the home overlay has shown itself.
    Engine::Ref<Korvalen::SimpleAnimation::SimpleAnimObject> _orderAnim;
    Engine::Ref<Engine::Transform> _resetButton;
    Engine::Ref<Engine::LineRenderer> _lineDebug;
    Engine::Ref<Engine::GameObject> _complete;
    Engine::Ref<Engine::GameObject> _holdToDraw;
    Engine::Ref<Engine::InputField> _debugUserTitle;
    std::vector<std::shared_ptr<ShopItemData>> _shopItems;
    Engine::Ref<Engine::GameObject> _rewardIcon;
    Engine::Vector2 _center{};
    Engine::Vector2 _size{};
    Engine::Ref<Engine::Camera> _cam;
    float _viewSize = Const::DefaultCamSize;

    Engine::Rect _rectBound;
    bool _measurePlayingTime = true;
    bool _measureLineTime = false;
    SessionData sessionData;
    Engine::Action<> onPlayGame;
    Engine::Action<> onShowHome;

    // Starts level `stageId` (kept within 1 .. Const::MaxStageId) in a fresh "Gameplay" screen.
    static void LoadGamePlay(int stageId);

    std::string SceneName() const override { return GAMEPLAY_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    // The back key does nothing while a stage is the top screen.
    void OnKeyBack() override {}
    void OnMMEvent(SegmentFillTextureEvent e) override;

    const SceneData& Scene_Data() const { return _sceneData; }
    ::GameManager* GameManager() const { return _gameManager.get(); }
    PalettePicker* Palette() const { return _palette.get(); }
    Engine::Button* CompleteSegmentButton() const { return _completeSegmentButton.get(); }
    ::LinkCmBehavior& LinkCmBehavior() { return *_linkCmBehavior; }
    PraiseDisplay* praiseDisplay() const { return _praiseDisplay.get(); }
    bool MeasurePlayingTime() const { return _measurePlayingTime; }
    bool MeasureLineTime() const { return _measureLineTime; }
    Engine::Camera* Cam() const { return _cam.get(); }
    // The game camera's orthographic size for the whole stage: as the scene fitted it to the
    // screen when the stage began (Const::DefaultCamSize on the 1080 x 1920 reference). Close-ups
    // zoom to a share of it.
    float ViewSize() const { return _viewSize; }
    int CompleteConfig() const { return _completeConfig; }
    ShopItemData* ShopItemThisLevel() const { return _shopItemThisLevel.get(); }

    void SetupStage();
    void PlayGame();
    bool InsideLevelBound(Engine::Vector2 point) const;
    void OnWin();

    // In-play controls.
    void Undo();
    void OnClickConfirmCompleteSegment();
    void OnClickSetting();
    void ShowResetButton();
    void TooggleResetButtonAnim();
    void ToogleHoldToDrawText(bool isOn);
    void ShowRatioFillColor(SegmentFillTexture* segment);
    void DebugGotoStage(const std::string& value);
    void DebugSetTitle(const std::string& value);
    void DebugToggleAdBooster();

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Engine::Routine StartRoutine();
    void StartStepOne();
    void StartStepTwo();
    Engine::Task WinSequence();
    void LevelCompletePath();
    Engine::Routine Co_Timer();
    void PlayResetButtonPress();

    std::unique_ptr<::LinkCmBehavior> _linkCmBehavior = std::make_unique<::LinkCmBehavior>();
    Engine::Tween _resetButtonTween;
    Engine::Tween _holdToDrawTween;
    SceneData _sceneData;
    std::shared_ptr<ShopItemData> _shopItemThisLevel;
    Engine::Ref<::GameManager> _gameManager;
    int _completeConfig = 2;
    bool _listening = false;
    bool _activated = false;
};
