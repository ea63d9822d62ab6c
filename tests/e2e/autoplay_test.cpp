// Whole stages played headless by the built-in player, from the stage data to the next stage.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "app/DeviceOptions.h"
#include "app/GameScenes.h"
#include "app/autoplay/AutoPlayer.h"
#include "framework/screens/Manager.h"
#include "framework/screens/ManagerObject.h"
#include "gameplay/colouring/CmFollowFinger.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/gamescreen/HintPlaces.h"
#include "gameplay/lines/CmFollowPath.h"
#include "gameplay/lines/LinePath.h"
#include "gameplay/lines/PencilColor.h"
#include "gameplay/lines/PencilControl.h"
#include "gameplay/stages/GameManager.h"
#include "platform/engine.h"
#include "platform/firebase_sdk.h"
#include "platform/paint.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ShopItem.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfigHelper.h"
#include "services/ShopItemData.h"
#include "services/User.h"
#include "tests/e2e/E2eKit.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

using E2eKit::Gameplay;
using E2eKit::ReadFile;

class AutoplayTest : public EngineTesting::EngineTest {
protected:
    void Start(int level) {
        App::GameOptions options;
        options.level = level;
        options.autoplay = true;
        App::RegisterGame(options);
        App::StartGame(options);
    }

    // Runs until the profile has moved past `level`; false (with where it stopped) when not.
    bool PlayToWin(int level, int maxFrames = 60 * 180) {
        if (RunUntil([level] { return User::StageId() == level + 1; }, maxFrames)) return true;
        std::string where = "stopped at frame " + std::to_string(Time::frameCount());
        if (GameplayController* game = Gameplay()) {
            CmBehavior* step = game->LinkCmBehavior().Current();
            where += ", level " + std::to_string(game->Scene_Data().stageId) + ", step " + (step ? step->name : "none");
            if (auto* line = dynamic_cast<CmFollowPath*>(step)) where += std::string(" ") + ToString(line->State());
            if (auto* seg = dynamic_cast<CmFollowFinger*>(step)) where += std::string(" ") + ToString(seg->State());
        }
        ADD_FAILURE() << where;
        return false;
    }

    bool LevelShown(int level, int maxFrames = 60 * 10) {
        return RunUntil([level] { return Gameplay() && Gameplay()->Scene_Data().stageId == level; }, maxFrames);
    }

    std::string Events() { return ReadFile(dataDir + "/analytics.jsonl"); }

    // Runs until the current drawing step is a line or a segment step in `state`.
    template <class State>
    bool RunUntilCurrentStep(State state, int maxFrames) {
        using Step = std::conditional_t<std::is_same_v<State, CmFollowPath::CmState>, CmFollowPath, CmFollowFinger>;
        return RunUntil(
            [state] {
                GameplayController* game = Gameplay();
                auto* step = game ? dynamic_cast<Step*>(game->LinkCmBehavior().Current()) : nullptr;
                return step && step->State() == state;
            },
            maxFrames);
    }
};

struct StageCase {
    int level;
    int nextLevel;  // the level the level-complete path opens
};

class AutoplayStages : public AutoplayTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(AutoplayStages, PlaysToTheWinAndGoesOn) {
    const StageCase c = GetParam();
    Start(c.level);
    ASSERT_TRUE(PlayToWin(c.level));
    EXPECT_EQ(PlayerPrefs::GetInt(GameplayController::NumberPlayStage, -1), 0);
    // The next stage (after the last one: the popup, confirmed by the player, opens level 1).
    ASSERT_TRUE(LevelShown(c.nextLevel));
    EXPECT_EQ(User::StageId(), c.nextLevel);

    const std::string events = Events();
    const std::string level = std::to_string(c.level);
    EXPECT_NE(events.find("\"Gameplay_Show\""), std::string::npos);
    EXPECT_NE(events.find("\"stage_id\":\"" + level + "\""), std::string::npos);
    EXPECT_NE(events.find("\"Gameplay_Win_Stage_" + level + "\""), std::string::npos);
    EXPECT_NE(events.find("\"Coloring_Done_Stage_" + level + "\""), std::string::npos);
    EXPECT_NE(events.find("\"perfect_line\""), std::string::npos);
    EXPECT_FALSE(log.Contains(LogType::Exception, ""));
    // The simulated remote service serves no placement table, which the placement rules and
    // every spacing lookup by placement log.
    for (const auto& l : log.lines()) {
        if (l.text == "RemoteConfigAdsPlacement: ads_placement_config is null" ||
            l.text.rfind("Config for placement ", 0) == 0)
            continue;
        EXPECT_NE(l.type, LogType::Error) << l.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayStages, ::testing::Values(StageCase{1, 2}, StageCase{2, 3}, StageCase{45, 1}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The finished picture as drawn by the software renderer: the traced ink and the chosen
// colours are both on screen.
TEST_F(AutoplayTest, WonStageShowsInkAndColour) {
    Start(1);
    ASSERT_TRUE(PlayToWin(1));
    Frames(40);  // the camera has framed the whole picture
    auto shot = RenderKit::Capture();
    ASSERT_TRUE(shot);
    int ink = 0, colour = 0;
    for (int y = 0; y < shot->height(); y += 2) {
        for (int x = 0; x < shot->width(); x += 2) {
            Color32 p = shot->GetPixel32(x, y);
            const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
            if (hi < 90) ++ink;
            if (hi - lo > 90) ++colour;
        }
    }
    EXPECT_GT(ink, 200);
    EXPECT_GT(colour, 2000);
    if (const char* keep = std::getenv("GAME_KEEP_SCREENSHOT")) RenderKit::SaveScreenshot(keep);
}

bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }

int CountOpaque(const Texture2D& tex) {
    int n = 0;
    for (int y = 0; y < tex.height(); ++y)
        for (int x = 0; x < tex.width(); ++x) n += tex.GetPixel32(x, y).a > 0;
    return n;
}

// The built-in player at a person's pace: its finger never moves faster than a quick human
// swipe, every segment still fills within a few seconds of swiping, and the hints come one at a
// time, each in its own phase.
TEST_F(AutoplayTest, PlaysAtAPersonsPaceWithOneHintAtATime) {
    Start(1);
    const char* hints[] = {"TapToPlay", "HoldToDraw", "Palette", "SwipeToColour", "ConfirmButton"};
    std::map<std::string, int> seen;
    float fastest = 0;  // pixels per second of the held finger
    Vector3 last{};
    bool wasHeld = false, handShown = false;
    const CmBehavior* painting = nullptr;
    float paintingSince = 0;
    std::vector<float> fillTimes;
    const bool won = RunUntil(
        [&] {
            const Vector3 m = Input::mousePosition();
            const bool held = Input::GetMouseButton(0);
            if (held && wasHeld) fastest = std::max(fastest, (m - last).magnitude() / Time::unscaledDeltaTime());
            last = m;
            wasHeld = held;
            int shown = 0;
            for (const char* h : hints)
                if (Shown(h)) {
                    ++shown;
                    ++seen[h];
                }
            EXPECT_LE(shown, 1) << "frame " << Time::frameCount();
            if (Shown("Palette")) handShown = handShown || Shown("Hand");
            if (GameplayController* game = Gameplay()) {
                auto* seg = dynamic_cast<CmFollowFinger*>(game->LinkCmBehavior().Current());
                if (seg && seg->State() == CmFollowFinger::CmState::Painting && painting != seg) {
                    painting = seg;
                    paintingSince = Time::time();
                    fillTimes.push_back(-1);
                }
                if (painting && Shown("ConfirmButton") && fillTimes.back() < 0)
                    fillTimes.back() = Time::time() - paintingSince;
            }
            return User::StageId() == 2;
        },
        60 * 180);
    ASSERT_TRUE(won);
    for (const char* h : hints) EXPECT_GT(seen[h], 0) << h << " never shown";
    EXPECT_TRUE(handShown) << "the palette's hint never pointed";
    EXPECT_GT(fastest, 1000.0f);
    EXPECT_LE(fastest, App::AutoPlayer::MaxFingerSpeed * 1.01f);
    ASSERT_EQ(fillTimes.size(), 2u);  // the apple and its leaf
    for (float t : fillTimes) {
        EXPECT_GT(t, 0.0f);
        EXPECT_LT(t, 6.0f);
    }
}

// A segment's close-up keeps it clear of the order bubble, and swiping on upward stops the
// pencil at the bubble's edge instead of sliding it under the bubble out of sight.
TEST_F(AutoplayTest, SwipedPencilStaysBelowTheOrderBubble) {
    Start(1);
    ASSERT_TRUE(RunUntilCurrentStep(CmFollowFinger::CmState::Painting, 60 * 60));
    Object::Destroy(GameObject::FindObjectOfType<App::AutoPlayer>()->gameObject());
    App::AutoPlayer::Send({InputEvent::Kind::PointerUp, Vector2(540, 1000), KeyCode::None});
    Frames(30);  // the close-up has arrived
    GameplayController* game = Gameplay();
    const float bubbleBottom = 1530;
    float highest = 0;
    for (int stroke = 0; stroke < 6; ++stroke) {
        Vector2 finger{540, 700};
        App::AutoPlayer::Send({InputEvent::Kind::PointerDown, finger, KeyCode::None});
        for (int f = 0; f < 18; ++f) {  // 40 px a frame: a quick swipe up
            finger.y += 40;
            App::AutoPlayer::Send({InputEvent::Kind::PointerMove, finger, KeyCode::None});
            Frames(1);
            const Vector3 pencil = game->Cam()->WorldToScreenPoint(PencilControl::Instance()->transform()->position());
            highest = std::max(highest, pencil.y);
        }
        App::AutoPlayer::Send({InputEvent::Kind::PointerUp, finger, KeyCode::None});
        Frames(2);
    }
    EXPECT_LE(highest, bubbleBottom);
    EXPECT_GT(highest, bubbleBottom - 100) << "the pencil never went up to the bubble";
}

// The palette's hint is a picture of a hand, not a letter.
TEST_F(AutoplayTest, PaletteHintIsAPicture) {
    Start(1);
    ASSERT_TRUE(RunUntil([] { return Shown("Palette"); }, 60 * 60));
    GameObject* hand = GameObject::Find("Hand");
    ASSERT_TRUE(hand);
    EXPECT_FALSE(hand->GetComponent<Text>());
    Image* picture = hand->GetComponent<Image>();
    ASSERT_TRUE(picture && picture->sprite);
    EXPECT_GT(CountOpaque(*picture->sprite->texture), 800);
}

// The dotted guide of the line about to be traced is on screen.
TEST_F(AutoplayTest, DottedGuideOfTheLineIsShown) {
    Start(1);
    ASSERT_TRUE(RunUntilCurrentStep(CmFollowPath::CmState::Down, 60 * 20));
    auto shot = RenderKit::Capture();
    ASSERT_TRUE(shot);
    int guide = 0;  // the guide's grey-blue dots
    for (int y = 0; y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x) {
            const Color32 p = shot->GetPixel32(x, y);
            guide += std::abs(p.r - 115) < 12 && std::abs(p.g - 120) < 12 && std::abs(p.b - 140) < 12;
        }
    EXPECT_GT(guide, 1500);
}

// Holding on past a line's end leaves a stray stroke and a wrong line; the undo button then
// pulses and a hint says that Undo redraws the line, both until Undo is pressed, and the press
// takes the line back with its stray stroke.
TEST_F(AutoplayTest, WrongLineSetsUndoPulsingAndUndoTakesTheStrayStrokeAway) {
    Start(1);
    App::AutoPlayer* player = GameObject::FindObjectOfType<App::AutoPlayer>();
    ASSERT_TRUE(player);
    player->liftFrames = 1 << 20;  // holds on past the end
    CmFollowPath* first = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            GameplayController* game = Gameplay();
            first = game ? dynamic_cast<CmFollowPath*>(game->LinkCmBehavior().Current()) : nullptr;
            if (!first || !first->CanEndPath()) return false;
            const Vector3 pencil = PencilControl::Instance()->transform()->position();
            // Well past the end tolerance along the overshoot: the line is wrong when lifted.
            return (pencil - first->Path()->EndPoint()).magnitude() > first->Path()->DeltaEndDistance() * 1.1f;
        },
        60 * 30));
    GameplayController* game = Gameplay();
    Object::Destroy(player->gameObject());
    App::AutoPlayer::Send({InputEvent::Kind::PointerUp, Vector2(540, 1000), KeyCode::None});
    ASSERT_TRUE(RunUntil([&] { return game->sessionData.wrongLine == 1; }, 30));
    Transform* undo = game->_resetButton.get();
    ASSERT_TRUE(undo && undo->gameObject()->activeInHierarchy());
    PaintManager* ink = first->Path()->ObjectForPaint.get();
    EXPECT_GT(CountOpaque(*ink->result()), 0);
    float largest = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        largest = std::max(largest, undo->localScale().x);
    }
    EXPECT_GT(largest, 1.1f) << "the undo button does not pulse";
    ASSERT_TRUE(Shown("UndoHint"));
    EXPECT_NE(GameObject::Find("UndoHint")->GetComponent<Text>()->text.find("Undo"), std::string::npos);
    EXPECT_FALSE(Shown("HoldToDraw")) << "two hints at once";

    undo->gameObject()->GetComponent<Button>()->onClick();
    Frames(60);
    EXPECT_FALSE(Shown("UndoHint")) << "the hint stays after Undo";
    EXPECT_EQ(game->LinkCmBehavior().Current(), first);
    EXPECT_EQ(CountOpaque(*ink->result()), 0) << "the stray stroke stays";
    EXPECT_LE(undo->localScale().x, 1.0f + 1e-4f) << "still pulsing after the press";
}

// The lines' extent on screen, from the stage's paths through the game camera, cut to the screen.
std::optional<Rect> LinesOnScreen(GameplayController& game) {
    Camera* cam = game.Cam();
    if (!cam || !game.GameManager()) return std::nullopt;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (LinePath* line : game.GameManager()->LinePaths())
        for (const Vector3& p : line->Path()->path().GetEvenlySpacedPoints(0.05f)) {
            const Vector3 s = cam->WorldToScreenPoint(p);
            x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
        }
    x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f);
    x1 = std::min(x1, static_cast<float>(Screen::width())), y1 = std::min(y1, static_cast<float>(Screen::height()));
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

struct HintCase {
    int level;
    int w, h;
};

class HintsOffTheDrawing : public AutoplayTest, public ::testing::WithParamInterface<HintCase> {};

// Each hint, at every frame it shows while a stage is played to the win, lies off the drawing
// (the lines' rectangle on screen, close-ups included) and off the palette; every phase's hint
// is seen. Stages 6, 11 and 24 have close-ups that leave only the level title's place free.
TEST_P(HintsOffTheDrawing, EveryShownHintLiesOffTheLines) {
    const HintCase c = GetParam();
    options.screenWidth = c.w;
    options.screenHeight = c.h;
    const App::DeviceScreen screen{c.w, c.h};  // as the runner sets it up
    options.dpi = screen.Dpi();
    if (const float top = screen.SafeTopInset(); top > 0)
        options.safeArea = Rect(0, 0, static_cast<float>(c.w), static_cast<float>(c.h) - top);
    Restart();
    Start(c.level);
    const char* hints[] = {"TapToPlay", "HoldToDraw", "SwipeToColour", "Complete"};
    std::map<std::string, int> seen, covering;
    const bool won = RunUntil(
        [&] {
            GameplayController* game = Gameplay();
            const std::optional<Rect> lines = game ? LinesOnScreen(*game) : std::nullopt;
            if (!lines) return false;
            std::optional<Rect> palette;
            if (GameObject* p = GameObject::Find("Palette"))
                palette = OnScreen(static_cast<RectTransform*>(p->transform()));
            for (const char* name : hints) {
                GameObject* hint = GameObject::Find(name);
                if (!hint) continue;
                ++seen[name];
                const Rect at = OnScreen(static_cast<RectTransform*>(hint->transform()));
                if ((Overlap(at, *lines) || (palette && Overlap(at, *palette))) && covering[name]++ == 0)
                    ADD_FAILURE() << name << " covers the drawing at frame " << Time::frameCount() << ": hint y "
                                  << at.yMin() << ".." << at.yMax() << ", lines y " << lines->yMin() << ".."
                                  << lines->yMax();
            }
            return User::StageId() == c.level + 1 && seen["Complete"] > 0;
        },
        60 * 180);
    ASSERT_TRUE(won);
    for (const char* name : hints) EXPECT_GT(seen[name], 0) << name << " never shown";
}

INSTANTIATE_TEST_SUITE_P(Stages, HintsOffTheDrawing,
                         ::testing::Values(HintCase{1, 1080, 1920}, HintCase{4, 1080, 1920}, HintCase{6, 1080, 1920},
                                           HintCase{11, 1080, 1920}, HintCase{22, 1080, 2400}, HintCase{24, 1536, 2048},
                                           HintCase{41, 1536, 2048}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "_" + std::to_string(info.param.w) +
                                    "x" + std::to_string(info.param.h);
                         });

// A player's first stage with a title about to be completed: the bubble, the win, the title
// screen's free reward, then the shop in the next stage, where equipping the new pencil puts its
// skin on screen.
class RewardToShop : public AutoplayTest {
protected:
    Button* Find(const std::string& name) {
        for (Button* b : GameObject::FindObjectsOfType<Button>())
            if (b->gameObject()->name() == name) return b;
        return nullptr;
    }
    void TapOn(Button* b) {
        ASSERT_TRUE(b);
        Vector3 corners[4];
        static_cast<RectTransform*>(b->transform())->GetWorldCorners(corners);
        const Vector3 p =
            Zarn::View::Manager::Object()->UICamera()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
        Tap({p.x, p.y});
        Frames(20);  // a person's pace between taps
    }
    // Pixels of the pencil's picture near the pencil that are closer to `skin`'s body colour
    // than to the default pencil's.
    int SkinPixels(Color32 skin, Color32 other) {
        auto shot = RenderKit::Capture();
        if (!shot) return -1;
        Camera* cam = Camera::main();
        const Vector3 at = cam->WorldToScreenPoint(PencilControl::Instance()->transform()->position());
        auto dist = [](Color32 a, Color32 b) {
            return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        };
        int n = 0;
        for (int y = static_cast<int>(at.y) - 10; y < static_cast<int>(at.y) + 140; ++y)
            for (int x = static_cast<int>(at.x) - 140; x < static_cast<int>(at.x) + 140; ++x) {
                if (x < 0 || y < 0 || x >= shot->width() || y >= shot->height()) continue;
                const Color32 p = shot->GetPixel32(x, y);
                if (dist(p, skin) < 60 && dist(p, skin) < dist(p, other)) ++n;
            }
        return n;
    }
};

TEST_F(RewardToShop, ClaimedPencilIsEquippedInTheShopAndShowsInTheNextStage) {
    User::SetTitleProgress(1);  // one win from the next title
    Sdk::FirebaseSim::settings().remoteValues = {{"complete_level", "1"}};
    App::GameOptions options;
    options.autoplay = true;
    App::RegisterGame(options);
    FirebaseManager::instance();
    GameObject::Create("FirebaseRemoteConfigHelper")->AddComponent<FirebaseRemoteConfigHelper>();
    ASSERT_TRUE(RunUntil([] { return FirebaseRemoteConfigHelper::initSuccess.HasValue(); }));
    App::StartGame(options);
    ASSERT_TRUE(RunUntil([] {
        return Zarn::View::Manager::TopController() && Zarn::View::Manager::TopController()->SceneName() == "ChatBox";
    }));
    ASSERT_TRUE(PlayToWin(1));
    ASSERT_TRUE(RunUntil([] {
        return Zarn::View::Manager::TopController() && Zarn::View::Manager::TopController()->SceneName() == "Complete2";
    }));
    // The built-in player takes the free reward of the new title.
    ASSERT_TRUE(LevelShown(2));
    EXPECT_EQ(User::Rank(), 1);
    EXPECT_EQ(User::GetAmountItem("Pencil_01"), 1);
    EXPECT_EQ(User::GetEquipItem(ItemType::Pencil), "Pencil_00");
    Frames(10);
    ASSERT_TRUE(PencilControl::Instance()->CurrentPencil());
    const Color32 red{232, 77, 71, 255}, black{38, 38, 46, 255};  // the two pencils' bodies
    const int before = SkinPixels(red, black);

    TapOn(Find("ShopButton"));
    ASSERT_TRUE(RunUntil([] { return Zarn::View::Manager::TopController()->SceneName() == "Shop"; }));
    Frames(30);
    ShopItem* entry = nullptr;
    for (ShopItem* e : GameObject::FindObjectsOfType<ShopItem>())
        if (e->itemData()->ItemID() == "Pencil_01") entry = e;
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->state(), ShopItem::State::Own);
    TapOn(entry->GetComponent<Button>());
    EXPECT_EQ(entry->state(), ShopItem::State::Equip);
    TapOn(Find("BackButton"));
    ASSERT_TRUE(RunUntil([] { return Gameplay() == Zarn::View::Manager::TopController(); }, 120));
    Frames(10);
    EXPECT_EQ(PencilControl::Instance()->CurrentPencil()->id, "Pencil_01");
    const int after = SkinPixels(red, black);
    EXPECT_LT(before, 20);
    EXPECT_GT(after, 150) << "before " << before;
    if (const char* keep = std::getenv("GAME_KEEP_SCREENSHOT")) RenderKit::SaveScreenshot(keep);
}

}  // namespace
