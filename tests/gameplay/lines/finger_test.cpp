// Finger input: the press and hold tests and the swipe measured per physics step.
#include "gameplay/lines/FuncHelper.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

class FingerTest : public EngineTesting::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({0, 0, -10});
        // Half the view height in world units, which the pixels-per-unit test divides by.
        camGo->AddComponent<Camera>()->orthographicSize = 10.0f;
        GameObject* go = GameObject::Create("FuncHelper");
        finger = go->AddComponent<FuncHelper>();
        finger->SetEnabled(false);  // the test measures the swipe itself
        finger->_enableFinger = true;
    }
    // One frame with the given input, then the swipe of a physics step in it.
    Vector3 Measure() {
        // The frame comes first, so the pointer events queued by the test have become the current
        // input.
        Frames(1);
        // Reading the swipe also makes the current position the start of the next one, so it is
        // called once per measurement.
        return finger->GetScreenSwipeDelta();
    }
    FuncHelper* finger = nullptr;
};

TEST_F(FingerTest, SwipeIsZeroOnThePressThenTheMovementSinceTheLastStepThenOneLastDeltaOnRelease) {
    PointerDown({100, 100});
    // The press only sets the starting position, otherwise the first swipe would be a jump from
    // wherever the finger was before.
    EXPECT_EQ(Measure(), Vector3(0, 0, 0));
    PointerMove({110, 100});
    EXPECT_EQ(Measure(), Vector3(10, 0, 0));
    PointerMove({130, 105});
    // From (110, 100) to (130, 105), so the delta counts from the last measurement and not from
    // the press.
    EXPECT_EQ(Measure(), Vector3(20, 5, 0));
    EXPECT_EQ(Measure(), Vector3(0, 0, 0));  // held still
    PointerMove({131, 105});
    PointerUp({131, 105});
    // The move and the release fall in the same frame, and the last pixel, 131 - 130, is still
    // delivered.
    EXPECT_EQ(Measure(), Vector3(1, 0, 0));
    PointerMove({200, 200});
    // Movement after the release gives nothing.
    EXPECT_EQ(Measure(), Vector3(0, 0, 0));
}

TEST_F(FingerTest, SwitchedOffTheFingerIsSilentAndTheRememberedPositionWaits) {
    PointerDown({100, 100});
    // Stores 100 as the remembered position.
    Measure();
    finger->_enableFinger = false;
    PointerMove({150, 100});
    // While the switch is off the movement to 150 is neither reported nor stored. That is why the
    // later delta is 160 - 100 = 60 and not 10.
    EXPECT_EQ(Measure(), Vector3(0, 0, 0));
    EXPECT_FALSE(finger->FingerHoldThisFrame());
    EXPECT_FALSE(finger->FingerDownThisFrame());
    finger->_enableFinger = true;
    PointerMove({160, 100});
    EXPECT_EQ(Measure(), Vector3(60, 0, 0));  // from the position held before the switch went off
    EXPECT_TRUE(finger->FingerHoldThisFrame());
}

TEST_F(FingerTest, PressAndHoldTestsIgnoreThePointerOverUI) {
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<GraphicRaycaster>();
    GameObject* es = GameObject::Create("EventSystem");
    es->AddComponent<EventSystem>();
    GameObject* button = GameObject::CreateWith<RectTransform>("Button", canvasGo->transform());
    auto* rt = static_cast<RectTransform*>(button->transform());
    // With anchors and pivot at the lower left corner, the button covers 0 to 200 pixels both
    // ways: (100, 100) lies on it and (500, 800) does not.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({200, 200});
    button->AddComponent<Image>();
    // Gives the canvas and the event system a frame to start before the press is tested against
    // them.
    Frames(1);

    PointerDown({100, 100});  // on the button
    Frames(1);
    EXPECT_FALSE(finger->FingerDownThisFrame());
    EXPECT_FALSE(finger->FingerHoldThisFrame());
    PointerMove({500, 800});  // slid off while held
    Frames(1);
    // Hold is judged by where the pointer is now, so it turns true once the finger has left the
    // button.
    EXPECT_TRUE(finger->FingerHoldThisFrame());
    // The press itself began on the button, and sliding off does not make it a new press.
    EXPECT_FALSE(finger->FingerDownThisFrame());
    PointerUp({500, 800});
    Frames(1);
    EXPECT_TRUE(finger->FingerUpThisFrame());
}

TEST_F(FingerTest, PixelPerUnitUsesTheTruncatedHalfHeight) {
    // Odd sizes show the truncation: half of 1921 is cut to 960, giving 96 pixels per unit, where
    // 960.5 would give 96.05. The width is divided by the same 96.
    Screen::Configure(1081, 1921, 440);
    GameObject* go = GameObject::Create("Other");
    // The fixture's instance is destroyed and a frame passes, so that the next component can
    // become the current one.
    Object::Destroy(finger->gameObject());
    Frames(1);
    auto* second = go->AddComponent<FuncHelper>();
    EXPECT_EQ(FuncHelper::Instance(), second);
    EXPECT_EQ(second->PixelPerUnit(), 960.0f / 10.0f);
    EXPECT_EQ(second->CameraWidth(), 1081.0f / 96.0f);
    // A Ref tests false once its object is destroyed, which shows that the duplicate was removed
    // and the current instance kept.
    Ref<FuncHelper> duplicate = GameObject::Create("Duplicate")->AddComponent<FuncHelper>();
    Frames(1);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(FuncHelper::Instance(), second);
}

}  // namespace
