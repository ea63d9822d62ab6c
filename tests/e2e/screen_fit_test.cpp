// The gameplay screen on devices of other shapes: the world camera keeps the stage's width on
// tall phones and its height on wide tablets, zooms stay shares of that whole view, and the
// bars and palette stay inside the safe area and clear of the banner's strip.
#include <optional>

#include "ads/BannerCoverController.h"
#include "app/DeviceOptions.h"
#include "app/GameScenes.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/gamescreen/HintPlaces.h"
#include "platform/engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/ShopController.h"
#include "screens/ShopItem.h"
#include "tests/e2e/E2eKit.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

using E2eKit::Gameplay;

class ScreenFitTest : public EngineTesting::EngineTest {
protected:
    // The saved stage started on a `w` x `h` device; true once its camera is known.
    bool StartOn(int w, int h, std::optional<Engine::Rect> safe = std::nullopt, bool autoplay = false) {
        options.screenWidth = w;
        options.screenHeight = h;
        options.dpi = App::DeviceScreen{w, h}.Dpi();  // as the runner sets it
        options.safeArea = safe;
        Restart();
        App::GameOptions game;
        game.level = 1;
        game.autoplay = autoplay;
        App::RegisterGame(game);
        App::StartGame(game);
        return RunUntil([] { return Gameplay() && Gameplay()->Cam(); }, 600);
    }

    static Engine::Rect OnScreen(RectTransform* rt) { return ::OnScreen(rt); }

    static RectTransform* Named(const std::string& name) {
        for (auto* rt : GameObject::FindObjectsOfType<RectTransform>(true))
            if (rt->gameObject()->name() == name && rt->gameObject()->GetComponentInParent<GameplayController>(true))
                return rt;
        return nullptr;
    }
};

TEST_F(ScreenFitTest, TheWorldCameraKeepsTheStageWidthOnTallScreensAndItsHeightOnWideOnes) {
    struct Case {
        int w, h;
        float size;  // the fitted orthographic size
    };
    // 10.95 on the 1080 x 1920 layout: 12.32 units across, 21.9 high.
    const Case cases[] = {
        {1080, 1920, 10.95f},   {720, 1280, 10.95f},  {1080, 2400, 13.6875f},
        {1440, 3120, 13.3453f}, {1536, 2048, 10.95f}, {1200, 1200, 10.95f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ASSERT_TRUE(StartOn(c.w, c.h));
        Camera* cam = Gameplay()->Cam();
        EXPECT_NEAR(cam->orthographicSize, c.size, 1e-3f);
        EXPECT_NEAR(Gameplay()->ViewSize(), c.size, 1e-3f);
        const float across = 2.0f * cam->orthographicSize * static_cast<float>(c.w) / static_cast<float>(c.h);
        EXPECT_GE(across, 12.318f);                        // the stage's width is always in view
        EXPECT_GE(2.0f * cam->orthographicSize, 21.899f);  // and its height
    }
}

TEST_F(ScreenFitTest, AWonStageZoomsBackToTheFittedWholeView) {
    ASSERT_TRUE(StartOn(1080, 2400, std::nullopt, true));
    GameplayController* game = Gameplay();
    const float whole = game->ViewSize();
    ASSERT_GT(whole, 13.0f);
    // The close-ups are shares of the whole view; the win frames the whole stage again.
    float smallest = whole;
    ASSERT_TRUE(RunUntil(
        [&] {
            GameplayController* g = Gameplay();
            if (!g || !g->Cam()) return false;
            smallest = std::min(smallest, g->Cam()->orthographicSize);
            return g->_complete && g->_complete->activeSelf();
        },
        60 * 120));
    EXPECT_LT(smallest, whole * 0.9f);
    Frames(30);
    ASSERT_TRUE(Gameplay() && Gameplay()->Cam());
    EXPECT_NEAR(Gameplay()->Cam()->orthographicSize, whole, 1e-3f);
}

TEST_F(ScreenFitTest, BarsAndButtonsStayInTheSafeAreaAndThePaletteAboveTheBanner) {
    struct Case {
        int w, h;
        std::optional<Engine::Rect> safe;
    };
    const Case cases[] = {
        {1080, 1920, std::nullopt},
        {1080, 2400, Engine::Rect(0, 0, 1080, 2268)},  // a cutout's strip at the top
        {1536, 2048, std::nullopt},
        {720, 1280, Engine::Rect(0, 0, 720, 1200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ASSERT_TRUE(StartOn(c.w, c.h, c.safe));
        Frames(2);
        const Engine::Rect safe = Screen::safeArea();
        for (const char* name : {"LevelText", "SettingButton", "OrderBubble", "ShopButton", "Palette"}) {
            SCOPED_TRACE(name);
            RectTransform* rt = Named(name);
            ASSERT_NE(rt, nullptr);
            const Engine::Rect r = OnScreen(rt);
            EXPECT_GE(r.xMin(), safe.xMin() - 0.5f);
            EXPECT_LE(r.xMax(), safe.xMax() + 0.5f);
            EXPECT_GE(r.yMin(), safe.yMin() - 0.5f);
            EXPECT_LE(r.yMax(), safe.yMax() + 0.5f);
        }
        // The top bar hangs from the safe area's top edge as it does from the screen's on the
        // reference phone: 120 canvas units down to the settings button's centre.
        const float scale = std::min(c.w / 1080.0f, c.h / 1920.0f);
        EXPECT_NEAR(OnScreen(Named("SettingButton")).center().y, safe.yMax() - 120.0f * scale, 1.0f);
        BannerCoverController* cover = BannerCoverController::Instance.get();
        ASSERT_TRUE(cover && cover->_coverImage);
        cover->SetBannerCoverSize(BannerCoverController::AdaptiveBannerHeight());
        const float bannerTop = OnScreen(cover->_coverImage->rectTransform()).yMax();
        EXPECT_GT(bannerTop, 0.05f * c.h);
        EXPECT_GE(OnScreen(Named("Palette")).yMin(), bannerTop);
    }
}

TEST_F(ScreenFitTest, EveryShopEntryShowsWholeAboveTheBanner) {
    const int sizes[][2] = {{1080, 1920}, {1080, 2400}, {1536, 2048}, {720, 1280}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        ASSERT_TRUE(StartOn(size[0], size[1]));
        Frames(2);
        RectTransform* shopButton = Named("ShopButton");
        ASSERT_NE(shopButton, nullptr);
        shopButton->gameObject()->GetComponent<Button>()->onClick.Invoke();
        Frames(120);  // the slide in
        ASSERT_NE(GameObject::FindObjectOfType<ShopController>(), nullptr);
        BannerCoverController* cover = BannerCoverController::Instance.get();
        ASSERT_TRUE(cover && cover->_coverImage);
        cover->SetBannerCoverSize(BannerCoverController::AdaptiveBannerHeight());
        const float bannerTop = OnScreen(cover->_coverImage->rectTransform()).yMax();
        const auto entries = GameObject::FindObjectsOfType<ShopItem>();
        ASSERT_FALSE(entries.empty());
        for (ShopItem* entry : entries) {
            const Engine::Rect r = OnScreen(entry->gameObject()->GetComponent<RectTransform>());
            EXPECT_GE(r.yMin(), bannerTop) << entry->gameObject()->name();
            EXPECT_LE(r.yMax(), static_cast<float>(Screen::height())) << entry->gameObject()->name();
            EXPECT_GE(r.xMin(), 0.0f) << entry->gameObject()->name();
            EXPECT_LE(r.xMax(), static_cast<float>(Screen::width())) << entry->gameObject()->name();
        }
    }
}

}  // namespace
