// The close-ups of the colouring on phones and tablets of other shapes: with the camera where a
// segment's step puts it, the whole segment, and the pencil anywhere over it, shows between the
// top bar with the order bubble and the palette above the banner, inside the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ads/BannerCoverController.h"
#include "app/DeviceOptions.h"
#include "app/GameScenes.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/lines/PencilColor.h"
#include "gameplay/lines/PencilControl.h"
#include "gameplay/stages/StageFormat.h"
#include "platform/engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

using ScreensTesting::Gameplay;

struct Box {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    void Add(Vector2 p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
};

class CloseUpTest : public EngineTesting::EngineTest {
protected:
    bool StartOn(int w, int h) {
        const App::DeviceScreen device{w, h};
        options.screenWidth = w;
        options.screenHeight = h;
        options.dpi = device.Dpi();  // as the runner sets them
        if (const float top = device.SafeTopInset(); top > 0)
            options.safeArea = Engine::Rect(0, 0, static_cast<float>(w), h - top);
        Restart();
        App::GameOptions game;
        game.level = 1;
        App::RegisterGame(game);
        App::StartGame(game);
        return RunUntil([] { return Gameplay() && Gameplay()->Cam() && Gameplay()->GameManager(); }, 600);
    }

    // A UI rectangle in screen pixels, through the camera its canvas is drawn by.
    static Box OnScreen(RectTransform* rt) {
        Canvas* canvas = rt->gameObject()->GetComponentInParent<Canvas>(true);
        auto map = canvas->rootCanvas()->WorldToScreen(canvas->eventCamera());
        Vector3 c[4];
        rt->GetWorldCorners(c);
        Box b;
        for (const Vector3& w : c) b.Add(map->Apply(w));
        return b;
    }

    static RectTransform* Named(const std::string& name) {
        for (auto* rt : GameObject::FindObjectsOfType<RectTransform>(true))
            if (rt->gameObject()->name() == name && rt->gameObject()->GetComponentInParent<GameplayController>(true))
                return rt;
        return nullptr;
    }

    // Where the pencil's picture shows, from its tip, at a turn of `angle` degrees: the world
    // offsets of its visible texels (the skin's body and shadow).
    static Box PencilReach(PencilControl& pencil, float angle) {
        Transform* t = pencil.transform();
        t->SetPosition({0, 0, 0});
        t->SetEulerAngles({0, 0, angle});
        Box b;
        for (SpriteRenderer* r : pencil.gameObject()->GetComponentsInChildren<SpriteRenderer>()) {
            if (!r->sprite || !r->sprite->texture || r->color.a <= 0) continue;
            const Texture2D& tex = *r->sprite->texture;
            const Engine::Rect texels = r->sprite->rect;
            const Vector2 size = r->sprite->bounds(), pivot = r->sprite->pivot;
            const Engine::Rect local(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
            for (int y = 0; y < static_cast<int>(texels.height); ++y)
                for (int x = 0; x < static_cast<int>(texels.width); ++x) {
                    const int tx = static_cast<int>(texels.xMin()) + x, ty = static_cast<int>(texels.yMin()) + y;
                    if (tex.GetPixel32(tx, ty).a < 128) continue;
                    const float lx = local.xMin() + (x + 0.5f) / texels.width * local.width;
                    const float ly = local.yMin() + (y + 0.5f) / texels.height * local.height;
                    const Vector3 w = r->transform()->TransformPoint({lx, ly, 0});
                    b.Add({w.x, w.y});
                }
        }
        return b;
    }
};

struct ScreenSize {
    int w, h;
};

class CloseUpOnScreen : public CloseUpTest, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(CloseUpOnScreen, EverySegmentAndThePencilOverItShowBetweenTheBars) {
    const ScreenSize s = GetParam();
    ASSERT_TRUE(StartOn(s.w, s.h));
    Frames(2);
    GameplayController* game = Gameplay();
    Camera* cam = game->Cam();
    PencilControl* pencil = PencilControl::Instance();
    ASSERT_TRUE(cam && pencil);
    pencil->gameObject()->SetActive(true);
    // The free area: under the lowest of the top bar's parts and the order bubble, over the
    // palette and the banner's strip under it.
    float top = static_cast<float>(s.h);
    for (const char* name : {"LevelText", "SettingButton", "ResetButton", "OrderBubble"}) {
        RectTransform* rt = Named(name);
        ASSERT_NE(rt, nullptr) << name;
        rt->SetLocalScale(Vector3::one());  // as shown (the bubble pops in from nothing)
        top = std::min(top, OnScreen(rt).y0);
    }
    RectTransform* palette = Named("Palette");
    ASSERT_NE(palette, nullptr);
    float bottom = OnScreen(palette).y1;
    BannerCoverController* cover = BannerCoverController::Instance.get();
    ASSERT_TRUE(cover && cover->_coverImage);
    cover->SetBannerCoverSize(BannerCoverController::AdaptiveBannerHeight());
    bottom = std::max(bottom, OnScreen(cover->_coverImage->rectTransform()).y1);
    ASSERT_LT(bottom, top);

    for (int n = 1; n <= 45; ++n) {
        SCOPED_TRACE(n);
        const std::string name = "Stage_" + std::to_string(n);
        auto stage = StageFormat::Parse(Resources::LoadText("StagePrefabs/" + name)->text, name);
        ASSERT_TRUE(stage);
        for (const auto& seg : stage->segments) {
            SCOPED_TRACE(seg.name);
            cam->transform()->SetPosition(seg.camPos);
            cam->orthographicSize = seg.camSize * game->ViewSize();
            // The segment's outline with the pencil's reach around it: the pencil turns up to
            // 5 degrees either way of the segment's resting angle while colouring.
            Box world;
            const auto outline = StageFormat::Flatten({seg.outline.front()}, 12);
            for (Vector2 p : outline.front()) world.Add(p);
            Box reach;
            for (float turn : {-5.0f, 0.0f, 5.0f}) {
                const Box r = PencilReach(*pencil, seg.pencilEulerAngle + turn);
                reach.Add({r.x0, r.y0});
                reach.Add({r.x1, r.y1});
            }
            Box shown;
            for (Vector2 corner : {Vector2{world.x0 + std::min(0.0f, reach.x0), world.y0 + std::min(0.0f, reach.y0)},
                                   Vector2{world.x1 + std::max(0.0f, reach.x1), world.y1 + std::max(0.0f, reach.y1)}}) {
                const Vector3 p = cam->WorldToScreenPoint({corner.x, corner.y, 0});
                shown.Add({p.x, p.y});
            }
            EXPECT_GE(shown.x0, 0.0f);
            EXPECT_LE(shown.x1, static_cast<float>(s.w));
            EXPECT_GE(shown.y0, bottom);
            EXPECT_LE(shown.y1, top);
        }
    }
}

// A tall phone without a cutout, one with (the safe area leaves out a strip at the top) and a
// wide tablet.
INSTANTIATE_TEST_SUITE_P(Screens, CloseUpOnScreen,
                         ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{1080, 2400}, ScreenSize{1536, 2048}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
