// The gameplay screen as the runner builds it: stage start, the win and the level-complete path.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "app/GameScenes.h"
#include "framework/screens/Controller.h"
#include "framework/screens/Manager.h"
#include "gameplay/colouring/CmFollowFinger.h"
#include "gameplay/colouring/PalettePicker.h"
#include "gameplay/colouring/SegmentFillTexture.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/gamescreen/IHomeControl.h"
#include "gameplay/lines/Utilities.h"
#include "gameplay/stages/GameManager.h"
#include "platform/engine.h"
#include "platform/firebase_sdk.h"
#include "platform/format.h"
#include "platform/ui/Button.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfigHelper.h"
#include "services/ShopItemData.h"
#include "services/User.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestAdsNetworkHelper.h"

using namespace Engine;
using Zarn::View::Manager;

namespace {

using ScreensTesting::Gameplay;
using ScreensTesting::TopScene;

// Starts the gameplay screen on a chosen stage and checks what follows: which stage is stored and
// shown, where a win leads, what is reported and when a locked pattern opens. The tests load
// levels through GameplayController or act directly on the running chain of steps, then read User,
// PlayerPrefs, the top scene and the logged events. Player preferences, registered templates and
// the advert script are shared state, so they are set before the call that reads them. Much of the
// work ends some frames later, hence the waits between an action and its checks.
class GameScreenTest : public ScreensTesting::ScreensTest {};

TEST_F(GameScreenTest, LevelsOutsideTheRangeLoadTheNearestLevel) {
    Start(3);
    // The range is 1 to 45: 0 and -7 are raised to 1, 60 is lowered to 45, and 12 passes through
    // unchanged.
    for (auto [asked, stored] : {std::pair{0, 1}, {-7, 1}, {60, 45}, {12, 12}}) {
        GameplayController::LoadGamePlay(asked);
        EXPECT_EQ(User::StageId(), stored) << asked;
        EXPECT_TRUE(Shown(stored)) << asked;
    }
}

// Takes stage templates away for one test and gives them back after it, so that later tests of
// the same process play those stages again.
class WithoutTemplates {
public:
    explicit WithoutTemplates(std::initializer_list<int> levels) {
        for (int level : levels) {
            const std::string path = Format("StagePrefabs/Stage_{0}", level);
            // The template has to be fetched before the next line registers null under the same
            // path, or there would be nothing to give back.
            m_Kept.emplace_back(path, Resources::Load<Prefab>(path));
            Resources::Register<Prefab>(path, nullptr);
        }
    }
    // Being a destructor, this also runs when a failed ASSERT leaves the test early.
    ~WithoutTemplates() {
        for (auto& [path, prefab] : m_Kept) Resources::Register<Prefab>(path, prefab);
    }
    // A copy would put the templates back when it was destroyed, while the first object still
    // needs them gone.
    WithoutTemplates(const WithoutTemplates&) = delete;
    WithoutTemplates& operator=(const WithoutTemplates&) = delete;

private:
    // Path and template in pairs; the shared pointers keep the templates alive while they are not
    // registered.
    std::vector<std::pair<std::string, std::shared_ptr<Prefab>>> m_Kept;
};

// A stage whose file was refused at launch has no template: the next stage is played instead.
TEST_F(GameScreenTest, ALevelWithoutATemplatePlaysTheNextOne) {
    Start(3);
    // Two gaps in a row and one at the end: from 5 the search passes 6 as well and stops at 7,
    // from 45 it wraps round to 1, and 4 has its template and is played as asked.
    WithoutTemplates missing({5, 6, 45});
    for (auto [asked, played] : {std::pair{5, 7}, {45, 1}, {4, 4}}) {
        GameplayController::LoadGamePlay(asked);
        // The stored stage is the one played, not the one asked for, so progress goes on from what
        // the player sees.
        EXPECT_EQ(User::StageId(), played) << asked;
        EXPECT_TRUE(Shown(played)) << asked;
        EXPECT_NE(Gameplay()->GameManager(), nullptr) << asked;
    }
    EXPECT_TRUE(log.Contains(LogType::Error, "stage 5 cannot be played"));
}

TEST_F(GameScreenTest, FirstStagesNeverAskForAnInterstitialOnConfirm) {
    Start(4);
    // Levels 4 and 5 are the two sides of the limit: the first must refuse on all its segments,
    // the second must allow on all of them.
    for (auto [level, canShowAd] : {std::pair{4, false}, {5, true}}) {
        GameplayController::LoadGamePlay(level);
        ASSERT_TRUE(Shown(level));
        for (SegmentFillTexture* s : Gameplay()->GameManager()->SegmentFillColors())
            EXPECT_EQ(s->CanShowAd(), canShowAd) << level;
    }
}

// One way through a win. The item counts as offered when itemLevel equals level, and screen is the
// scene expected on top straight after the win, before any button is pressed.
struct CompleteCase {
    const char* name;
    const char* completeLevel;
    int level;
    int itemLevel;  // 0: no shop item offered
    const char* screen;
    int stageAfter;  // the stage on screen after the path (0: none)
};

class CompletePath : public GameScreenTest, public ::testing::WithParamInterface<CompleteCase> {};

TEST_P(CompletePath, OpensTheScreenOrStageOfItsPath) {
    const CompleteCase c = GetParam();
    App::GameOptions options;
    App::RegisterGame(options);
    std::shared_ptr<ShopItemData> item;
    if (c.itemLevel)
        item = ShopItemData::FromJson(
            "Pencil_01", "{\"_type\": \"Pencil\", \"_rankRequire\": 1, \"_rewardRequire\": 0, \"_showAtLevel\": " +
                             std::to_string(c.itemLevel) + "}");
    // Stops here if an item was wanted but its text did not parse; otherwise the case would run as
    // if no item were offered.
    ASSERT_TRUE(!c.itemLevel || item);
    // The scene's item list is set before the stage starts, as the scene's wiring would.
    SceneManager::sceneLoaded += [item](Scene, LoadSceneMode) {
        // Scenes without a gameplay controller are passed over. The list is emptied first so that
        // the scene's own items cannot decide the path.
        if (auto* g = GameObject::FindObjectOfType<GameplayController>()) {
            g->_shopItems.clear();
            if (item) g->_shopItems = {item};
        }
    };
    // The start comes after the listener above is in place, since the scene load it causes has to
    // find it.
    Start(c.level, {{"complete_level", c.completeLevel}});
    Win();
    // The stored stage moves on even past the last level: a win at 45 stores 46, and it is the
    // popup's button that leads to stage 1.
    EXPECT_EQ(User::StageId(), c.level + 1);
    EXPECT_EQ(TopScene(), c.screen);
    if (std::string(c.screen) == "Complete_3") {
        // The cast needs exactly this shared pointer type and throws on another; the comparison
        // asks for the same object, not an equal one.
        EXPECT_EQ(std::any_cast<std::shared_ptr<ShopItemData>>(Manager::TopController()->Data()->data), item);
    }
    if (std::string(c.screen) == "Popup") {
        Button* ok = nullptr;
        for (Button* b : GameObject::FindObjectsOfType<Button>())
            if (b->gameObject()->name() == "OkButton") ok = b;
        ASSERT_TRUE(ok);
        // Calls the button's handler directly, without a pointer press.
        ok->onClick();
    }
    if (c.stageAfter) {
        EXPECT_TRUE(Shown(c.stageAfter));
    }
}

// At level 3 with path "2", an item for level 3 opens the reward screen, while one for level 9 or
// none at all goes straight to stage 4.
INSTANTIATE_TEST_SUITE_P(Paths, CompletePath,
                         // The level-complete screens stay until the player goes on.
                         ::testing::Values(CompleteCase{"TitleScreen", "1", 3, 3, "Complete2", 0},
                                           CompleteCase{"RewardScreenWithItem", "2", 3, 3, "Complete_3", 0},
                                           CompleteCase{"NextStageWithoutItem", "2", 3, 0, "Gameplay", 4},
                                           CompleteCase{"OtherLevelsItem", "2", 3, 9, "Gameplay", 4},
                                           CompleteCase{"LastLevelPopupThenFirst", "2", 45, 0, "Popup", 1},
                                           // An unknown path plays as the default one instead of stranding the player.
                                           CompleteCase{"UnknownPathPlaysTheDefault", "7", 3, 0, "Gameplay", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameScreenTest, WinAtTheThirdAttemptReportsItsRateAndResetsTheCount) {
    // Set before the start because starting a stage counts as an attempt: 1 becomes 2 at Start,
    // then 3 at the reload, which gives the rate 1/3.
    PlayerPrefs::SetInt(GameplayController::NumberPlayStage, 1);
    Start(3);
    // Left without a win: the count goes on.
    GameplayController::LoadGamePlay(3);
    ASSERT_TRUE(RunUntil([] { return PlayerPrefs::GetInt(GameplayController::NumberPlayStage, 0) == 3; }));
    ASSERT_TRUE(Shown(3));
    // Raises the chain's completion by hand, so the win comes without playing any step.
    Gameplay()->LinkCmBehavior().onComplete();
    Frames(2);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt(GameplayController::NumberPlayStage, -1), 0);
    auto win = Event("Gameplay_Win_Stage_3");
    ASSERT_TRUE(win);
    ASSERT_EQ(win->parameters.size(), 8u);
    EXPECT_EQ(win->parameters[0].name, "first_win_rate");
    EXPECT_EQ(std::get<double>(win->parameters[0].value), static_cast<double>(1.0f / 3.0f));
    // The division is done in single precision and then widened, so the value differs from the
    // double 1.0 / 3.0 after the seventh digit.
    EXPECT_EQ(std::get<double>(win->parameters[0].value), 0.3333333432674408);
    const char* names[] = {"first_win_rate",      "play_time_sec",  "play_time_sec_line", "play_time_sec_color",
                           "backstep_used_total", "total_line_tap", "wrong_line",         "perfect_line"};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(win->parameters[i].name, names[i]);
}

TEST_F(GameScreenTest, PlayTimeCountsTheHomeOverlayButLineTimeStartsAtTheTap) {
    Start(3);
    GameplayController* game = Gameplay();
    // Sixty frames are about a second, so 0.9 leaves some room for the frames lost around the
    // start.
    Frames(60);
    EXPECT_GT(game->sessionData.playTimeSec, 0.9f);
    EXPECT_EQ(game->sessionData.playTimeSecLine, 0.0f);
    game->_home->onPlayGame();
    Frames(60);
    EXPECT_GT(game->sessionData.playTimeSecLine, 0.9f);
    // Roughly one second of line time against two of play time, as the first sixty frames ran
    // before the tap.
    EXPECT_LT(game->sessionData.playTimeSecLine, game->sessionData.playTimeSec);
    // Undo presses count before any advert; the stand-in wrapper answers at once.
    game->Undo();
    game->Undo();
    EXPECT_EQ(game->sessionData.backStepTotal, 2);
}

TEST_F(GameScreenTest, PickedPatternSetsTheBrushAndConfirmReportsItBeforeCompleting) {
    Start(3);
    GameplayController* game = Gameplay();
    auto& chain = game->LinkCmBehavior();
    while (chain.cmBehaviors.front()->paintType != PaintType::Segement) chain.cmBehaviors.pop_front();
    // The pops may have removed the step that node pointed to, so it is set anew once they are
    // done.
    chain.node = chain.cmBehaviors.end();
    ASSERT_TRUE(RunUntil([game] { return game->Palette()->gameObject()->activeSelf(); }));
    auto* step = dynamic_cast<CmFollowFinger*>(chain.cmBehaviors.front().get());
    SegmentFillTexture* segment = step->Segment();
    // Pattern 1 is left without a texture and pattern 3 is sure to have one, because the brush
    // size depends on it: 0.6 plain, 1.3 x 0.6 = 0.78 textured.
    segment->Patterns()[1].texture = nullptr;
    segment->Patterns()[3].texture =
        segment->Patterns()[3].texture ? segment->Patterns()[3].texture : Utilities::CreateSprite(4, 4);
    game->Palette()->OnClickColor(3);
    EXPECT_FLOAT_EQ(segment->paintManager()->brush.size, 1.3f * 0.6f);
    SegmentFillTextureEvent::Trigger(SegmentFillTextureEvent::PickPattern, segment, 1);
    // Back from 0.78 to 0.6: the size is worked out afresh at a pick and does not build on the
    // previous one.
    EXPECT_FLOAT_EQ(segment->paintManager()->brush.size, 0.6f);
    EXPECT_EQ(step->PatternIndex(), 1);
    ASSERT_TRUE(RunUntil([step] { return step->State() == CmFollowFinger::CmState::Painting; }));
    game->OnClickConfirmCompleteSegment();
    auto done = Event("Coloring_Done_Stage_3");
    ASSERT_TRUE(done);
    EXPECT_EQ(done->parameters[0].name, "step_1");
    EXPECT_EQ(std::get<std::string>(done->parameters[0].value), "1");
    // The event is already logged at this point while the step is still open; it completes within
    // the next three frames.
    EXPECT_FALSE(step->IsComplete());
    Frames(3);
    EXPECT_TRUE(step->IsComplete());
}

struct RewardCase {
    RewardResult::Type type;
    bool unlocks;
};

class RewardedUnlock : public GameScreenTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedUnlock, PicksALockedPatternOnlyWhenTheAdvertFinished) {
    Start(3);
    GameplayController* game = Gameplay();
    SegmentFillTexture* segment = game->GameManager()->SegmentFillColors().front();
    // Locked before the palette opens, so that the click on pattern 2 has to go through an advert.
    segment->Patterns()[2].requireAd2Unlock = true;
    // The first segment step opens the palette once the lines are done.
    while (game->LinkCmBehavior().cmBehaviors.front()->paintType != PaintType::Segement)
        game->LinkCmBehavior().cmBehaviors.pop_front();
    game->LinkCmBehavior().node = game->LinkCmBehavior().cmBehaviors.end();
    ASSERT_TRUE(RunUntil([game] { return game->Palette()->gameObject()->activeSelf(); }));
    // The outcome must be scripted before the click, which is what asks for the advert.
    TestAdsNetworkHelper::script.rewardOutcome = {GetParam().type, ""};
    game->Palette()->OnClickColor(2);
    ASSERT_TRUE(RunUntil([] { return !AdsManager::instance->ShowingRewardAd(); }));
    // A finished advert clears the lock and the pick closes the palette; after the other outcomes
    // the lock stays and the palette remains open for another choice.
    EXPECT_EQ(!segment->Patterns()[2].requireAd2Unlock, GetParam().unlocks);
    EXPECT_EQ(!game->Palette()->gameObject()->activeSelf(), GetParam().unlocks);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedUnlock,
                         ::testing::Values(RewardCase{RewardResult::Type::Finished, true},
                                           RewardCase{RewardResult::Type::Canceled, false},
                                           RewardCase{RewardResult::Type::LoadFailed, false},
                                           RewardCase{RewardResult::Type::Loading, false}));

}  // namespace
