/*
 * Carries a level from its number to its win and on to the next one. LoadGamePlay settles which
 * level can be played and opens the screen, OnActive receives that choice, and Start runs the two
 * preparation steps a frame apart. From then on FixedUpdate drives the LinkCmBehavior chain, whose
 * onComplete starts WinSequence, and that ends in LevelCompletePath. Two level numbers are in use:
 * _sceneData.stageId stays on the level being played, while User::StageId() is the stored one and
 * moves ahead during the win. Callbacks handed to other objects hold a Ref to the controller and
 * test it, since they may run after it is gone.
 */
#include "gameplay/gamescreen/GameplayController.h"

#include <algorithm>
#include <charconv>

#include "ads/AdsManager.h"
#include "ads/BannerCoverController.h"
#include "ads/booster/AdsBoosterRevenue.h"
#include "framework/core/GameEvent.h"
#include "framework/core/MMEventManager.h"
#include "framework/screens/Manager.h"
#include "framework/screens/ManagerObject.h"
#include "gameplay/colouring/PalettePicker.h"
#include "gameplay/colouring/PencilFollowFinger.h"
#include "gameplay/colouring/SegmentFillTexture.h"
#include "gameplay/gamescreen/AdsWrapper.h"
#include "gameplay/gamescreen/GameData.h"
#include "gameplay/gamescreen/GameplayHooks.h"
#include "gameplay/gamescreen/IHomeControl.h"
#include "gameplay/lines/CmBehavior.h"
#include "gameplay/lines/Const.h"
#include "gameplay/lines/FuncHelper.h"
#include "gameplay/lines/LinePath.h"
#include "gameplay/lines/PencilControl.h"
#include "gameplay/lines/PencilFollowPath.h"
#include "gameplay/lines/PencilPaint.h"
#include "gameplay/lines/Utilities.h"
#include "gameplay/stages/GameDatabase.h"
#include "gameplay/stages/GameManager.h"
#include "gameplay/stages/StageConfig.h"
#include "gameplay/stages/StageData.h"
#include "platform/engine/Counters.h"
#include "platform/format.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/tasks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/vibration.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfigHelper.h"
#include "services/ShopItemData.h"
#include "services/User.h"
#include "services/UserSetting.h"

using namespace Engine;
using Vesmer::GameUI::UserSetting;
using Zarn::View::Manager;

namespace {

// Compared with the stored level after the win has already raised it, so it is held against the
// next level and not the one just won.
constexpr int LastLevelPopupWinLevel = Const::MaxStageId;
// Matches the 500 ms wait in WinSequence; a longer camera move would still be running when the
// completion effect appears.
constexpr float WinCameraTime = 0.5f;

// Decimal integer of the whole text; empty when it is not one.
std::optional<int> ParseInt(const std::string& text) {
    // from_chars stops at the first character that doesn't fit, so the ptr test is what rejects
    // "12a". "-3" parses, while "+3", " 3" and a number too large for int give nullopt.
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// A label that isn't wired in the scene is skipped, so callers needn't test for it.
void SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

// The level-complete continuations, shared by every stage.
void LoadStoredLevel(bool) { GameplayController::LoadGamePlay(User::StageId()); }
void LoadFirstLevel() { GameplayController::LoadGamePlay(1); }

}  // namespace

std::string GameplayController::SessionData::ToString() const {
    // The count covers starts since the last win, so a win on the third start gives 1/3, about
    // 0.333. StartStepOne has to set the count before this figure means anything.
    const float rate = 1.0f / static_cast<float>(number_play_stage);
    return Format("first_win_rate : {0}\nplay_time_sec : {1: 0.000}\nplay_time_sec_line : {2: 0.000}\n", rate,
                  playTimeSec, playTimeSecLine) +
           Format("play_time_sec_color : {0:0.000}\nback_step_total : {1}\ntotal_line_tap : {2}\n", playTimeSecColor,
                  backStepTotal, total_line_tap) +
           Format("wrong_line : {0}\nperfect_line : {1}", wrongLine, perfectLine);
}

namespace {
// `stageId` when its template exists, else the next level that has one (after the last comes the
// first): a stage refused at launch never leaves the player on an empty screen.
int PlayableStage(int stageId) {
    const StageConfig config = StageConfig::Load();
    for (int skip = 0; skip < Const::MaxStageId; ++skip) {
        // Wraps within 1 .. MaxStageId: from the last level, skip 0 gives that level and skip 1
        // gives (MaxStageId - 1 + 1) % MaxStageId + 1 = 1. This needs stageId to be at least 1,
        // which the clamp in LoadGamePlay ensures. The loop tries each level at most once.
        const int id = (stageId - 1 + skip) % Const::MaxStageId + 1;
        if (!GameDatabase::LoadResource<Prefab>(Format("StagePrefabs/Stage_{0}", config.DisplayIdFor(id)))) continue;
        if (skip > 0)
            Debug::LogError(
                Format("GameplayController: stage {0} cannot be played (its template was refused); playing stage {1}",
                       stageId, id));
        return id;
    }
    // The screen still opens in this case: SetupStage then finds no template and PlayGame stops
    // before it touches a stage.
    Debug::LogError("GameplayController: no stage can be played");
    return stageId;
}
}  // namespace

// The level found by PlayableStage is written to the profile, so a skipped level stays skipped on
// the next launch. displayId is left at 0 here because OnActive works it out.
void GameplayController::LoadGamePlay(int stageId) {
    // A level below the first plays the first.
    User::SetStageId(PlayableStage(std::clamp(stageId, 1, Const::MaxStageId)));
    SceneData data;
    data.stageId = User::StageId();
    Manager::Load(GAMEPLAY_SCENE_NAME, data);
}

void GameplayController::OnActive(const std::any& data) {
    // The pointer form of any_cast gives null for empty or foreign data instead of throwing, and
    // such a screen plays level 1.
    if (const SceneData* scene = std::any_cast<SceneData>(&data))
        _sceneData = *scene;
    else
        _sceneData = SceneData{1, 0};
    const StageConfig config = StageConfig::Load();
    // Replaces whatever displayId came with the data. Templates and stage data are looked up by
    // displayId, while level rules, texts and events go by stageId.
    _sceneData.displayId = config.DisplayIdFor(_sceneData.stageId);
    // Start reads this flag once, so OnActive has to run before it for the stage to begin.
    _activated = true;
}

void GameplayController::Start() {
    // Only a controller that arrived as a screen starts a stage.
    if (_activated) StartCoroutine(StartRoutine());
}

// Physics steps may fall in the frame between the two halves; FixedUpdate then runs a chain that
// PlayGame hasn't yet connected to the win.
Routine GameplayController::StartRoutine() {
    StartStepOne();
    co_await NextFrame{};
    StartStepTwo();
}

void GameplayController::StartStepOne() {
    const int stageId = _sceneData.stageId;
    _completeConfig = FirebaseRemoteConfigHelper::GetInt("complete_level", 2);
    // Any other path would leave the player on the completion effect: it plays as the default.
    if (_completeConfig != 1 && _completeConfig != 2) {
        Debug::LogWarning(Format("GameplayController: complete_level {0} is not a path; using 2", _completeConfig));
        _completeConfig = 2;
    }
    // Only path 2 looks for a reward: LevelCompletePath leaves on path 1 before it reads
    // _shopItemThisLevel. The first item set for this level wins.
    if (_completeConfig == 2) {
        for (const auto& item : _shopItems) {
            if (item && item->ShowAtLevel() == stageId) {
                _shopItemThisLevel = item;
                if (GameObject* icon = _rewardIcon.get()) icon->SetActive(true);
                break;
            }
        }
    }
    if (Zarn::View::ManagerObject* host = Manager::Object()) host->SetActive(false);

    sessionData = SessionData{};
    // Stored at the start of play and not at its end, so a stage that is abandoned still counts as
    // a start. OnWin puts it back to 0.
    sessionData.number_play_stage = AddClamped(PlayerPrefs::GetInt(NumberPlayStage, 0), 1);
    PlayerPrefs::SetInt(NumberPlayStage, sessionData.number_play_stage);

    ToogleHoldToDrawText(true);

    ClientData client;
    if (auto data = GameDatabase::LoadResource<StageData>(Format("StageDatas/Stage_{0}", _sceneData.displayId)))
        client.orderText = StageData::WithOrderIcon(data->OrderText(), _sceneData.displayId);
    else
        Debug::LogError(Format("GameplayController: no stage data for stage {0}", _sceneData.displayId));
    client.clientAva = Utilities::GetRandomElement(Resources::LoadAll<Sprite>("Clients"));
    SetText(_orderText, client.orderText);
    if (Image* avatar = _clientAvatar.get()) avatar->sprite = client.clientAva;

    if (FuncHelper* finger = FuncHelper::Instance()) finger->_enableFinger = false;

    Ref<GameplayController> self = this;
    // Levels 1 and 2 pass true to the bubble's Show, level 3 and up pass false.
    const bool immediately = stageId < 3;
    onShowHome += [self, immediately] {
        if (!self) return;
        if (auto* bubble = self->_orderAnim.get()) {
            bubble->gameObject()->SetActive(true);
            bubble->Show(immediately);
        }
    };
    // The order data and both handlers are in place before the overlay is activated, so anything
    // it raises on waking is heard. Activation waits for the loading bar when there is one and
    // happens at once otherwise.
    if (IHomeControl* home = _home.get()) {
        home->_clientData = client;
        home->onShowHome += [self] {
            if (self) self->onShowHome();
        };
        home->onPlayGame += [self] {
            if (!self) return;
            self->onPlayGame();
            // Set after the onPlayGame listeners have run, so they still see line timing as off.
            self->_measureLineTime = true;
        };
        Ref<IHomeControl> homeRef = home;
        if (Action<>* loadingDone = GameplayHooks::MainLoadingOnComplete())
            *loadingDone += [homeRef] {
                if (homeRef) homeRef->gameObject()->SetActive(true);
            };
        else
            home->gameObject()->SetActive(true);
    }

    if (FuncHelper* finger = FuncHelper::Instance()) _cam = finger->Camera();
    // Read before play can zoom the camera, because WinSequence returns to this size. Without a
    // camera or a positive size the default stays.
    if (Engine::Camera* cam = _cam.get(); cam && cam->orthographicSize > 0) _viewSize = cam->orthographicSize;
    SetText(_levelText, Format("LEVEL {0}", stageId));

    // _center serves as the lower-left corner of the bound. The right edge is -5.475 + 9.855 =
    // 4.38, and the bottom is raised by a tenth of the height: a y of -6 with a height of 10
    // becomes -5, with the top at 5. The field is changed in place, so a second run would raise it
    // again.
    _center.x = -5.475f;
    _size.x = 9.855f;
    _center.y += _size.y * 0.1f;
    _rectBound = Rect(-5.475f, _center.y, 9.855f, _size.y);
    if (LineRenderer* outline = _lineDebug.get()) {
        const float x0 = _rectBound.xMin(), y0 = _rectBound.yMin();
        const float x1 = x0 + _rectBound.width, y1 = y0 + _rectBound.height;
        // The first corner is repeated as the fifth point to close the outline.
        outline->SetPositions({{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}});
    }
    if (Transform* reset = _resetButton.get())
        if (auto* button = reset->gameObject()->GetComponent<Button>())
            button->onClick += [self] {
                if (self) self->PlayResetButtonPress();
            };
    // Replaces the chain the member was created with. This must come before PlayGame subscribes to
    // onComplete, or the subscription would go with the old chain; a reference taken from
    // LinkCmBehavior() earlier no longer holds.
    _linkCmBehavior = std::make_unique<::LinkCmBehavior>();
}

// SetupStage comes first because PlayGame reads the _gameManager it creates. GameLoaded goes out
// last, when the stage, the segment listener and the banner request are done.
void GameplayController::StartStepTwo() {
    SetupStage();
    PlayGame();
    if (Application::isDevelopmentBuild()) StartCoroutine(Co_Timer());
    if (UserSetting::GetSetting(UserSetting::Music)) UserSetting::PlayMusic("Relax_Theme_1");
    MMEventManager::AddListener<SegmentFillTextureEvent>(this);
    // Lets OnDestroy remove the listener only if this step was reached.
    _listening = true;
    AdsManager::Instance()->ShowBanner(AdPlacement::Common_Banner,
                                       Korvalen::AdsMediation::BannerTransform::defaultValue(), nullptr);
    if (BannerCoverController* cover = BannerCoverController::Instance.get()) {
        cover->SetBannerCoverSize(BannerCoverController::AdaptiveBannerHeight());
        cover->ToggerBannerCover(true);
    }
    FirebaseManager::LogEvent("Gameplay_Show", Const::FbParam_StageId, std::to_string(_sceneData.stageId));
    GameEvent::Trigger(GameEvent::GameLoaded);
}

// On either failure _gameManager stays null and the screen remains open; PlayGame checks for that.
void GameplayController::SetupStage() {
    auto prefab = GameDatabase::LoadResource<Prefab>(Format("StagePrefabs/Stage_{0}", _sceneData.displayId));
    if (!prefab) {
        Debug::LogError(Format("GameplayController: no stage template for stage {0}", _sceneData.displayId));
        return;
    }
    _gameManager = Instantiate<::GameManager>(*prefab);
    if (!_gameManager) {
        Debug::LogError(Format("GameplayController: stage {0} has no GameManager", _sceneData.displayId));
        return;
    }
    // Goes by the level number, not displayId, and is done before the stage starts playing.
    if (_sceneData.stageId <= 4)
        for (SegmentFillTexture* segment : _gameManager->SegmentFillColors()) segment->SetCanShowAd(false);
}

// The advert gate and the win handler are set even without a stage. With one, both pencils receive
// their objects before stage->PlayGame(), so the drawing tools and the win handler are ready when
// the stage begins.
void GameplayController::PlayGame() {
    ::GameManager* stage = _gameManager.get();
    if (::PencilPaint* paint = _pencilPaint.get())
        if (stage)
            for (SegmentFillTexture* segment : stage->SegmentFillColors())
                paint->RegisterPaintManager(segment->paintManager());
    GameData::showInterAfterPassLv = FirebaseRemoteConfigHelper::GetInt("first_win_stage_show_ads", 4);
    // With the default of 4, level 3 gives false and level 4 gives true, although on level 4
    // SetupStage has still switched adverts off for the segments.
    GameData::canShowInter = User::StageId() >= GameData::showInterAfterPassLv;

    Ref<GameplayController> self = this;
    _linkCmBehavior->onComplete += [self] {
        if (self) Tasks::Run(self.get(), self->WinSequence());
    };
    if (!stage) return;
    if (PencilFollowPath* lines = _pencilFollowPath.get()) {
        std::vector<PaintableObject*> objs;
        for (LinePath* line : stage->LinePaths()) objs.push_back(line);
        lines->Setup(objs, this);
    }
    if (PencilFollowFinger* segments = _pencilFollowFinger.get()) {
        std::vector<PaintableObject*> objs;
        for (SegmentFillTexture* segment : stage->SegmentFillColors()) objs.push_back(segment);
        segments->Setup(objs, this);
    }
    stage->PlayGame();
}

// Can run before StartStepOne, which is why the chain member is never left null. Play time counts
// from the first physics step and, unlike line time, doesn't wait for onPlayGame.
void GameplayController::FixedUpdate() {
    _linkCmBehavior->Executed();
    if (_measurePlayingTime) sessionData.playTimeSec += Time::fixedDeltaTime();
    if (Application::isDevelopmentBuild()) SetText(_sessionDisplay, sessionData.ToString());
}

bool GameplayController::InsideLevelBound(Vector2 point) const {
    // Left and bottom edges belong to the bound, right and top edges don't: x = -5.475 is inside,
    // x = 4.38 is outside.
    return point.x >= _rectBound.xMin() && point.x < _rectBound.xMin() + _rectBound.width &&
           point.y >= _rectBound.yMin() && point.y < _rectBound.yMin() + _rectBound.height;
}

void GameplayController::OnWin() {
    // Stops the play clock before the measures are read and also ends the loop in Co_Timer.
    _measurePlayingTime = false;
    _measureLineTime = false;
    const SessionData& s = sessionData;
    const float rate = 1.0f / static_cast<float>(s.number_play_stage);
    FirebaseManager::LogEvent(Format("Gameplay_Win_Stage_{0}", _sceneData.stageId),
                              std::vector<Sdk::Parameter>{
                                  {"first_win_rate", static_cast<double>(rate)},
                                  {"play_time_sec", static_cast<double>(s.playTimeSec)},
                                  {"play_time_sec_line", static_cast<double>(s.playTimeSecLine)},
                                  {"play_time_sec_color", static_cast<double>(s.playTimeSecColor)},
                                  {"backstep_used_total", static_cast<int64_t>(s.backStepTotal)},
                                  {"total_line_tap", static_cast<int64_t>(s.total_line_tap)},
                                  {"wrong_line", static_cast<int64_t>(s.wrongLine)},
                                  {"perfect_line", static_cast<int64_t>(s.perfectLine)},
                              });
    Debug::Log(s.ToString());
    // Cleared only after the rate has been sent and logged, since both divide by this count. The
    // next start then counts as 1.
    sessionData.number_play_stage = 0;
    PlayerPrefs::SetInt(NumberPlayStage, 0);
}

// Takes about two seconds: the measures are sent and the camera returns to the full picture in the
// first half second, then the profile is raised and the effect plays for 1.5 seconds before the
// next screen.
Task GameplayController::WinSequence() {
    OnWin();
    if (Engine::Camera* cam = _cam.get()) {
        Tweens::OrthoSize(cam, _viewSize, WinCameraTime);
        Tweens::Move(cam->transform(), {0, 0, -10}, WinCameraTime);
    }
    if (PencilControl* pencil = _pencilControl ? _pencilControl.get() : PencilControl::Instance())
        pencil->gameObject()->SetActive(false);
    co_await Tasks::Delay(500);
    // Done before the effect, so leaving while it plays keeps the progress. LevelCompletePath
    // relies on it, as it reads the stored level as the next one.
    User::SetStageId(User::StageId() + 1);
    User::SetTitleProgress(AddClamped(User::TitleProgress(), 1));
    if (GameObject* effect = _complete.get()) effect->SetActive(true);
    co_await Tasks::Delay(1500);
    LevelCompletePath();
}

void GameplayController::LevelCompletePath() {
    if (_completeConfig == 1) {
        Manager::Add("Complete2");
        return;
    }
    if (_shopItemThisLevel) {
        Manager::Add("Complete_3", _shopItemThisLevel);
        return;
    }
    // The stored level is already the next one: winning level MaxStageId - 1 leads to the last
    // level, and winning the last goes past the limit and gets the popup, which restarts at level
    // 1. LoadStoredLevel ignores its argument, so the next level loads whether or not an advert
    // was displayed.
    if (User::StageId() <= LastLevelPopupWinLevel) {
        AdsWrapper::RequestAndShowInterstitial(AdPlacement::Common_Interstitial, &LoadStoredLevel);
        return;
    }
    GameplayHooks::ShowOkPopup("This is last level. Next level will coming soon!", &LoadFirstLevel);
}

void GameplayController::OnMMEvent(SegmentFillTextureEvent e) {
    // The other segment events arrive here too, including the ConfirmComplete this controller
    // sends itself, and are ignored.
    if (e.name != SegmentFillTextureEvent::CanComplete) return;
    if (Button* confirm = _completeSegmentButton.get()) confirm->gameObject()->SetActive(true);
}

void GameplayController::Undo() {
    // A finished picture stays finished.
    if (_linkCmBehavior->isComplete()) return;
    // Counts presses, so an undo that is dropped after the advert is still included.
    sessionData.backStepTotal += 1;
    Ref<GameplayController> self = this;
    // Kept only for comparison with the later current step and never dereferenced, so it does no
    // harm if that step is gone by then.
    CmBehavior* pressedOn = _linkCmBehavior->Current();
    AdsWrapper::RequestAndShowInterstitial(AdPlacement::Inter_ButtonClick, [self, pressedOn](bool) {
        if (!self) return;
        ::LinkCmBehavior& chain = *self->_linkCmBehavior;
        // An undo that waited for an advert acts only on the step it was pressed on.
        if (chain.isComplete() || chain.Current() != pressedOn) return;
        chain.Undo();
    });
}

void GameplayController::OnClickConfirmCompleteSegment() {
    // Hidden before the event because Trigger calls its listeners at once; if one of them raises
    // CanComplete, the button can show again and stay shown.
    if (Button* confirm = _completeSegmentButton.get()) confirm->gameObject()->SetActive(false);
    SegmentFillTextureEvent::Trigger(SegmentFillTextureEvent::ConfirmComplete, nullptr);
    if (UserSetting::GetSetting(UserSetting::Vibrate)) Vibration::Vibrate(Const::DefaultVibrate);
}

void GameplayController::OnClickSetting() {
    FirebaseManager::LogEvent("Gameplay_Btn_Setting_Tap", Const::FbParam_StageId, std::to_string(_sceneData.stageId));
    Manager::Add("Setting");
}

void GameplayController::ShowResetButton() {
    Transform* button = _resetButton.get();
    // A button already on screen is left alone, so repeated calls don't restart its entrance.
    if (!button || button->gameObject()->activeSelf()) return;
    button->gameObject()->SetActive(true);
    button->SetLocalScale(Vector3::zero());
    Tweens::Scale(button, 1.0f, 0.4f).SetEase(Ease::OutBack);
}

void GameplayController::PlayResetButtonPress() {
    Transform* button = _resetButton.get();
    if (!button) return;
    // Ends the endless pulse, which would otherwise write the same scale as the press animation.
    _resetButtonTween.Kill();
    button->SetLocalScale(Vector3::one() * 0.9f);
    Tweens::Scale(button, 1.0f, 0.3f).SetEase(Ease::OutBack);
}

void GameplayController::TooggleResetButtonAnim() {
    Transform* button = _resetButton.get();
    // Runs before the null check so an old pulse ends even when the button is gone. The new one
    // loops until killed through this handle.
    _resetButtonTween.Kill();
    if (!button) return;
    _resetButtonTween = Tweens::Scale(button, 1.15f, 0.5f).SetLoops(-1, LoopType::Yoyo);
}

void GameplayController::ToogleHoldToDrawText(bool isOn) {
    GameObject* hint = _holdToDraw.get();
    if (!hint) return;
    // One pulse at a time: a new one replaces the old.
    _holdToDrawTween.Kill();
    if (isOn) {
        hint->SetActive(true);
        // Every pulse starts from 0.95. Without this, one replaced at 0.98 would swing only
        // between 0.98 and 1.0.
        hint->transform()->SetLocalScale(Vector3::one() * 0.95f);
        _holdToDrawTween =
            Tweens::Scale(hint->transform(), 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    } else {
        hint->SetActive(false);
    }
}

void GameplayController::ShowRatioFillColor(SegmentFillTexture* segment) {
    if (!Application::isDevelopmentBuild() || !segment) return;
    SetText(_ratioFillSegment, Format("% paint : {0}", segment->RatioFilling()));
}

Routine GameplayController::Co_Timer() {
    while (_measurePlayingTime) {
        // Taken from a single frame ten times a second and not averaged: a frame of 0.02 s shows
        // 50.
        SetText(_fpsText, "Fps : " + Utilities::FormatString(1.0f / Time::deltaTime()));
        co_await WaitForSeconds(0.1f);
    }
}

void GameplayController::DebugGotoStage(const std::string& value) {
    const auto level = ParseInt(value);
    if (!level) {
        Debug::LogError("GameplayController: \"" + value + "\" is not a level number");
        return;
    }
    // Out-of-range numbers are accepted, as LoadGamePlay brings them into range: "0" plays level
    // 1.
    LoadGamePlay(*level);
}

void GameplayController::DebugSetTitle(const std::string& value) {
    const size_t dot = value.find('.');
    // "3.5" gives rank 3 and progress 5. Without a dot substr takes the whole text, so "3" sets
    // the rank and then logs the error for the missing progress. The input box is cleared only
    // when both parts were read.
    const auto rank = ParseInt(value.substr(0, dot));
    if (!rank) {
        Debug::LogError("GameplayController: \"" + value + "\" is not rank.progress");
        return;
    }
    User::SetRank(*rank);
    const auto progress = dot == std::string::npos ? std::nullopt : ParseInt(value.substr(dot + 1));
    if (!progress) {
        Debug::LogError("GameplayController: \"" + value + "\" is not rank.progress");
        return;
    }
    User::SetTitleProgress(*progress);
    if (InputField* box = _debugUserTitle.get()) box->SetText("");
}

void GameplayController::DebugToggleAdBooster() {
    auto* booster = Tollvik::AdsManager::AdsBoosterRevenue::Instance();
    booster->_active = !booster->_active;
    GameplayHooks::ShowOkPopup(Format("Toggle active ad booster : {0}", booster->_active), nullptr);
}

void GameplayController::OnDestroy() {
    // A controller destroyed before StartStepTwo was never registered, so there is nothing to
    // remove.
    if (_listening) MMEventManager::RemoveListener<SegmentFillTextureEvent>(this);
    _listening = false;
    _linkCmBehavior->Dispose();
}
