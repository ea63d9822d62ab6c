/*
 * Checks how a camera maps between world, viewport and screen coordinates, and how cameras are
 * found and ordered. The fixture builds orthographic cameras on game objects, and the tests
 * compare mapped points with worked values, with their own inverse, or with the affine map used
 * for drawing. The expected numbers rest on a 1080 x 1920 screen.
 */
#include <gtest/gtest.h>

#include "platform/render.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

class CameraTest : public EngineTesting::EngineTest {
protected:
    // `size` is half the visible height in world units and `angle` turns the camera about z in
    // degrees. The camera is left untagged, with its default viewport and depth.
    Camera* MakeCamera(Vector3 pos, float size, float angle = 0) {
        auto* go = GameObject::Create("Camera");
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles({0, 0, angle});
        auto* c = go->AddComponent<Camera>();
        c->orthographicSize = size;
        return c;
    }
};

// The tolerance applies to each component separately. A failure is reported at these lines, not at
// the caller's.
void ExpectNear(Vector3 a, Vector3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, WorldToScreenOnThePortraitScreen) {
    // Half the height is 9.6, so half the width is 9.6 * 0.5625 = 5.4. The returned z is the
    // distance in front of the camera: 2 - (-10) = 12 for the third point.
    Camera* cam = MakeCamera({0, 0, -10}, 9.6f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {540, 960, 10}, 1e-3f);
    ExpectNear(cam->WorldToScreenPoint({5.4f, 9.6f, 0}), {1080, 1920, 10}, 1e-3f);
    ExpectNear(cam->WorldToScreenPoint({-5.4f, -9.6f, 2}), {0, 0, 12}, 1e-3f);
    ExpectNear(cam->ViewportToWorldPoint({1, 1, 10}), {5.4f, 9.6f, 0}, 1e-4f);
    ExpectNear(cam->ScreenToWorldPoint({0, 1920, 10}), {-5.4f, 9.6f, 0}, 1e-4f);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);
}

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
    struct Case {
        Vector3 pos;
        float size, angle;
        Rect viewport;
    };
    const Case cases[] = {
        {{0, 0, -10}, 9.6f, 0, {0, 0, 1, 1}},
        {{3.25f, -7.5f, -10}, 4.2f, 0, {0, 0, 1, 1}},
        {{-1, 2, -5}, 12, 30, {0, 0, 1, 1}},
        {{0, 0, -10}, 5, 0, {0.25f, 0.5f, 0.5f, 0.5f}},
    };
    const Vector3 points[] = {{0, 0, 0}, {1.5f, -2.25f, 0}, {-8, 11, 3}};
    for (const auto& c : cases) {
        Restart();
        Camera* cam = MakeCamera(c.pos, c.size, c.angle);
        cam->rect = c.viewport;
        for (Vector3 p : points) {
            Vector3 s = cam->WorldToScreenPoint(p);
            ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f);
            Vector3 v = cam->WorldToViewportPoint(p);
            ExpectNear(cam->ViewportToWorldPoint(v), p, 1e-3f);
        }
        // The camera's own position is the middle of its pixel rectangle.
        Rect px = cam->pixelRect();
        // z is 0 because the point lies at the camera's own depth.
        ExpectNear(cam->WorldToScreenPoint(c.pos), {px.center().x, px.center().y, 0}, 1e-3f);
    }
}

// What the renderer draws through: the camera's map of world to screen agrees with its points
// also far from the world's origin (a loading screen kept a thousand units away was drawn 7
// pixels to the left) and for a turned camera.
TEST_F(CameraTest, DrawingMapAgreesWithScreenPointsFarFromTheOrigin) {
    struct Case {
        Vector3 pos;
        float size, angle;
    };
    const Case cases[] = {
        {{0, 0, -10}, 10.95f, 0},
        {{1000, 0, -10}, 10.95f, 0},
        {{-2000, 1500, -10}, 10.95f, 0},
        {{1000, -300, -10}, 10.95f, 30},
    };
    for (const auto& c : cases) {
        Restart();
        Camera* cam = MakeCamera(c.pos, c.size, c.angle);
        const Affine2D map = cam->WorldToScreen();
        // Half the view is about 6.16 by 10.95 units, so for an unturned camera the two outer
        // offsets fall just inside opposite corners.
        for (Vector2 d : {Vector2{0, 0}, Vector2{6.1f, 10.9f}, Vector2{-6.1f, -10.9f}}) {
            const Vector3 p{c.pos.x + d.x, c.pos.y + d.y, 0};
            const Vector3 s = cam->WorldToScreenPoint(p);
            const Vector2 m = map.Apply({p.x, p.y});
            EXPECT_NEAR(m.x, s.x, 0.1f) << "camera at " << c.pos.x << ", " << c.pos.y;
            EXPECT_NEAR(m.y, s.y, 0.1f) << "camera at " << c.pos.x << ", " << c.pos.y;
        }
    }
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneAndCamerasDrawByDepth) {
    Camera* a = MakeCamera({0, 0, -10}, 5);
    a->depth = 3;
    Camera* b = MakeCamera({0, 0, -10}, 5);
    b->depth = -1;
    EXPECT_EQ(Camera::main(), nullptr);
    a->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    // Lower depth comes first, although b was created second.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a}));
    a->SetEnabled(false);
    // b is still enabled but untagged, so it does not step in.
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
