/*
 * Checks how skeleton data ends up on screen, through a SpriteRenderer in the world and through an
 * Image inside a canvas. The data is built in memory, wrapped in an asset and given to a
 * component, whose animation state then poses the skeleton as frames run. The pose is read back
 * from the transform of the component's visual object, and the skin from the sprite shown.
 */
#include <gtest/gtest.h>

#include "platform/render.h"
#include "platform/skeleton.h"
#include "platform/ui.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using namespace EngineTesting;

namespace {

class SkeletonComponentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Sprites are registered under the paths the skins name, so they resolve without files.
        // The 200 by 100 size matters to the UI test, which expects the image to be 200 wide.
        for (const char* path : {"Skins/a", "Skins/b"}) {
            auto tex = std::make_shared<Texture2D>(200, 100);
            tex->name = path;
            Resources::Register<Sprite>(path, Sprite::FromTexture(tex));
        }
        auto data = SkeletonData::FromJson(Json::parse(R"({
          "skins": {"a": {"sprite": "Skins/a"}, "b": {"sprite": "Skins/b"}},
          "animations": {"animation": {"keys": [{"time": 0}, {"time": 1, "offset": [2, 0], "rotation": 90}]}}
        })"));
        asset = SkeletonDataAsset::FromData(data);
    }
    void TearDown() override {
        Resources::ClearRegistered();
        EngineTest::TearDown();
    }
    // Initializes at once, so the animation state can be used before a frame has run.
    template <class T>
    T* Make(GameObject* go) {
        auto* c = go->AddComponent<T>();
        c->skeletonDataAsset = asset;
        c->Initialize();
        return c;
    }
    std::shared_ptr<SkeletonDataAsset> asset;
};

}  // namespace

TEST_F(SkeletonComponentTest, WorldSkeletonShowsItsSkinTintedAndPosed) {
    // Given its asset after creation, as code that builds objects does: taken up on the next frame.
    auto* sa = GameObject::Create("Pencil")->AddComponent<SkeletonAnimation>();
    sa->skeletonDataAsset = asset;
    Frames(1);
    SpriteRenderer* sr = sa->spriteRenderer();
    ASSERT_TRUE(sr);
    ASSERT_TRUE(sr->sprite);
    // The data names no default skin, and the first one is shown.
    EXPECT_EQ(sr->sprite->name, "Skins/a");

    sa->skeleton()->SetColor({1, 0, 0, 1});
    ASSERT_TRUE(sa->skeleton()->SetSkin("b"));
    auto entry = sa->animationState()->SetAnimation(0, "animation", false);
    bool completed = false;
    entry->Complete.Add([&](TrackEntry&) { completed = true; });
    Frames(30);  // half a second of game time
    EXPECT_EQ(sr->sprite->name, "Skins/b");
    EXPECT_EQ(sr->color, (Color{1, 0, 0, 1}));
    Transform* skin = sa->visual()->transform();
    // Half way between the keys at 0 and 1 s: offset 2 gives 1 and rotation 90 gives 45.
    EXPECT_NEAR(skin->localPosition().x, 1.0f, 0.05f);
    EXPECT_NEAR(skin->localEulerAngles().z, 45.0f, 2.0f);
    EXPECT_FALSE(completed);
    // 61 frames in all, one more than the clip's 1 s needs.
    Frames(31);
    EXPECT_TRUE(completed);

    // Both calls are needed: a finished entry that doesn't loop holds its last key, and would pose
    // the skeleton again on the next frame if its track were not cleared.
    sa->skeleton()->SetToSetupPose();
    sa->animationState()->ClearTracks();
    Frames(1);
    EXPECT_NEAR(skin->localPosition().x, 0.0f, 1e-5f);
}

TEST_F(SkeletonComponentTest, UiSkeletonDrawsAnImageAtTheSpritesSize) {
    auto* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    auto* sg = Make<SkeletonGraphic>(GameObject::CreateWith<RectTransform>("Reward", canvas->transform()));
    ASSERT_TRUE(sg->rectTransform());
    sg->animationState()->SetAnimation(0, "animation", false);
    Frames(61);
    Image* img = sg->image();
    ASSERT_TRUE(img);
    ASSERT_TRUE(img->sprite);
    auto* rt = dynamic_cast<RectTransform*>(sg->visual()->transform());
    ASSERT_TRUE(rt);
    EXPECT_NEAR(rt->rect().width, 200.0f, 1e-3f);
    EXPECT_NEAR(rt->localPosition().x, 200.0f, 1e-3f);  // 2 units of 100 canvas units
}

TEST_F(SkeletonComponentTest, WithoutDataNothingIsShown) {
    auto* go = GameObject::Create("Empty");
    auto* sa = go->AddComponent<SkeletonAnimation>();
    sa->skeletonDataAsset = SkeletonDataAsset::Load("Skeletons/DoesNotExist");
    Frames(3);
    EXPECT_EQ(log.Count("Skeletons/DoesNotExist"), 1);  // tried once, not every frame
    // Asking again by hand fails too, and the component stays usable without a skeleton.
    EXPECT_FALSE(sa->Initialize());
    EXPECT_EQ(sa->skeleton(), nullptr);
    EXPECT_FALSE(sa->spriteRenderer()->sprite);
}
