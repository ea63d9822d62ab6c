/*
 * Drives buttons, toggles, sliders, input fields and drags with simulated pointer and key input,
 * then checks their state and the events they raise. The fixture supplies an event system and a
 * canvas, and each test adds its widgets to that canvas. Pointer changes made one at a time take
 * effect when a frame runs, so down, move and up are separated by frames. Callbacks write into
 * counters or lists, which shows how often an event came as well as with what value.
 */
#include <gtest/gtest.h>

#include "tests/platform/ui/UiScene.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using UiScene::MakeCanvas;
using UiScene::MakeGraphic;

namespace {

const Vector2 kButton{540, 960};
const Vector2 kAway{100, 100};

class WidgetTest : public EngineTesting::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UiScene::MakeEventSystem();
        canvas = MakeCanvas("Canvas", 0);
    }
    Button* MakeButton() {
        Image* img = MakeGraphic(canvas->transform(), "Button", kButton, {300, 120});
        auto* b = img->gameObject()->AddComponent<Button>();
        // The count lives in the fixture, so tests that rebuild the scene in a loop must set it
        // back to 0.
        b->onClick += [this] { ++clicks; };
        return b;
    }
    Canvas* canvas = nullptr;
    int clicks = 0;
};

TEST_F(WidgetTest, TapOnAButtonClicksItOnce) {
    MakeButton();
    Tap(kButton);
    EXPECT_EQ(clicks, 1);
    // Extra frames show that a finished tap isn't handled a second time.
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ScriptedInputClicksWithinOneFrame) {
    MakeButton();
    // Press and release are both scheduled for the next frame, so a click must come through even
    // though no frame ever sees the button held.
    backend().script().Down(Time::frameCount() + 1, kButton).Up(Time::frameCount() + 1, kButton);
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, PressAndReleaseMustBothBeOnTheButton) {
    struct Case {
        const char* name;
        Vector2 down, up;
        int clicks;
    };
    // A click needs both ends on the button. The slide of 40 stays inside it, since half of its
    // width is 150.
    const Case cases[] = {
        {"down on, up off", kButton, kAway, 0},
        {"down off, up on", kAway, kButton, 0},
        {"down on, small slide, up on", kButton, kButton + Vector2{40, 0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Restart drops the scene that SetUp built, so the event system and canvas are made again
        // and the fixture's pointer is set to the new canvas.
        UiScene::MakeEventSystem();
        canvas = MakeCanvas("Canvas", 0);
        clicks = 0;
        MakeButton();
        PointerDown(c.down);
        Frames(1);
        PointerMove(c.up);
        Frames(1);
        PointerUp(c.up);
        Frames(1);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(WidgetTest, NoClickWhenNotInteractableOrCovered) {
    struct Case {
        const char* name;
        void (*setup)(Button*, Canvas*);
    };
    const Case cases[] = {
        {"not interactable", [](Button* b, Canvas*) { b->interactable = false; }},
        {"canvas group not interactable",
         [](Button*, Canvas* c) { c->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }},
        {"covered by a higher canvas",
         [](Button*, Canvas*) {
             Canvas* shield = MakeCanvas("Shield", 10);
             // The shield is fully transparent but still a ray cast target, so it takes the tap
             // although nothing of it can be seen.
             MakeGraphic(shield->transform(), "ShieldImage", {540, 960}, {1080, 1920}, Color::clear());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        UiScene::MakeEventSystem();
        canvas = MakeCanvas("Canvas", 0);
        clicks = 0;
        // The button exists before the setup runs, so each case changes a button that would
        // otherwise react to the tap.
        c.setup(MakeButton(), canvas);
        Tap(kButton);
        EXPECT_EQ(clicks, 0);
    }
}

TEST_F(WidgetTest, PressedButtonIsTintedUntilReleased) {
    Button* b = MakeButton();
    auto* image = b->GetComponent<Image>();
    PointerDown(kButton);
    Frames(1);
    EXPECT_EQ(image->tint(), b->colors.pressedColor);
    PointerUp(kButton);
    Frames(1);
    EXPECT_EQ(image->tint(), b->colors.normalColor);
    b->interactable = false;
    // The tint follows the interactable flag on the next frame, without any pointer input.
    Frames(1);
    EXPECT_EQ(image->tint(), b->colors.disabledColor);
}

TEST_F(WidgetTest, ToggleFlipsOnTapAndNotifiesOnlyWhenAsked) {
    Image* bg = MakeGraphic(canvas->transform(), "Toggle", kButton, {100, 100});
    Image* check = MakeGraphic(bg->transform(), "Check", {50, 50}, {60, 60});
    // Leaves the background, which holds the Toggle, as the top hit at the centre.
    check->raycastTarget = false;
    auto* t = bg->gameObject()->AddComponent<Toggle>();
    t->graphic = check;
    std::vector<bool> seen;
    t->onValueChanged += [&](bool on) { seen.push_back(on); };
    Tap(kButton);
    // The toggle starts switched on, so the first tap turns it off and hides the check mark
    // through its alpha.
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(check->rendererAlpha(), 0.0f);
    t->SetIsOnWithoutNotify(true);
    EXPECT_EQ(check->rendererAlpha(), 1.0f);
    t->SetIsOn(true);
    Tap(kButton);
    // The two entries come from the two taps, each turning the toggle off. The silent setter
    // raises nothing, and setting true while already on is no change.
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
}

TEST_F(WidgetTest, SliderTakesTheValueUnderTheFingerAndFollowsADrag) {
    // A 400-wide bar from x 340 to 740 with a fill area stretched over it.
    Image* bar = MakeGraphic(canvas->transform(), "Slider", kButton, {400, 40});
    auto* fillArea = GameObject::CreateWith<RectTransform>("Fill Area", bar->transform());
    static_cast<RectTransform*>(fillArea->transform())->StretchToParent();
    Image* fill = MakeGraphic(fillArea->transform(), "Fill", {0, 0}, {0, 0});
    // Stretched over the fill area, the fill is sized by its anchors alone, and the slider moves
    // the upper anchor to show the value.
    UiScene::Rt(fill)->StretchToParent();
    fill->raycastTarget = false;
    auto* s = bar->gameObject()->AddComponent<Slider>();
    s->fillRect = UiScene::Rt(fill);
    s->SetMaxValue(10);
    std::vector<float> seen;
    s->onValueChanged += [&](float v) { seen.push_back(v); };

    PointerDown({640, 960});
    Frames(1);
    // The bar starts at 340 and is 400 wide: (640 - 340) / 400 = 0.75, times the maximum of 10
    // gives 7.5, and the fill ends at 0.75.
    EXPECT_FLOAT_EQ(s->value(), 7.5f);
    EXPECT_FLOAT_EQ(UiScene::Rt(fill)->anchorMax().x, 0.75f);
    // The finger is now above the bar, which ends at y 980, but the drag goes on and only x
    // counts: (440 - 340) / 400 * 10 = 2.5.
    PointerMove({440, 1000});
    Frames(1);
    EXPECT_FLOAT_EQ(s->value(), 2.5f);
    PointerMove({100, 1000});  // beyond the end: clamped
    Frames(1);
    PointerUp({100, 1000});
    Frames(1);
    EXPECT_EQ(s->value(), 0.0f);
    // One entry for each new value. The release happens where the last move ended and adds none.
    EXPECT_EQ(seen, (std::vector<float>{7.5f, 2.5f, 0.0f}));
}

// Records drags to show the threshold.
class DragProbe : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    int begins = 0, drags = 0, ends = 0;
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnEndDrag(PointerEventData&) override { ++ends; }
};

TEST_F(WidgetTest, DragStartsPastTheThresholdAndCancelsTheClickBelow) {
    Image* panel = MakeGraphic(canvas->transform(), "Panel", kButton, {1000, 1000});
    auto* probe = panel->gameObject()->AddComponent<DragProbe>();
    // (500, 500) is the middle of the panel, so the button lies at kButton. The press lands on the
    // button, while the drag is passed up to the probe on its parent.
    Image* img = MakeGraphic(panel->transform(), "Button", {500, 500}, {300, 120});
    img->gameObject()->AddComponent<Button>()->onClick += [this] { ++clicks; };
    EventSystem::current()->pixelDragThreshold = 10;

    PointerDown(kButton);
    Frames(1);
    PointerMove(kButton + Vector2{6, 6});  // 8.5 px: still a press
    Frames(1);
    EXPECT_EQ(probe->begins, 0);
    // This is 12 px from the press but only about 8.5 px from the previous position, so the
    // distance must be measured from where the press began.
    PointerMove(kButton + Vector2{0, 12});
    Frames(1);
    EXPECT_EQ(probe->begins, 1);
    // The frame that begins the drag also delivers its first drag event.
    EXPECT_EQ(probe->drags, 1);
    // The release is back on the button at the press point, yet it gives no click because a drag
    // has started in the meantime.
    PointerUp(kButton);
    Frames(1);
    EXPECT_EQ(probe->ends, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetTest, InputFieldTakesTypedTextUntilReturn) {
    Image* box = MakeGraphic(canvas->transform(), "Input", kButton, {400, 80});
    Text* label = MakeGraphic<Text>(box->transform(), "Text", {200, 40}, {380, 60});
    label->raycastTarget = false;
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = label;
    // The limit counts characters, not bytes: the accented letter takes two bytes in UTF-8, so the
    // four characters kept below are five bytes long.
    field->characterLimit = 4;
    std::vector<std::string> changes, ends;
    field->onValueChanged += [&](const std::string& s) { changes.push_back(s); };
    field->onEndEdit += [&](const std::string& s) { ends.push_back(s); };

    // Text that arrives while no field has the focus is discarded and must not appear once the
    // field is tapped.
    TextInput::Push("ignored before focus");
    Tap(kButton);
    ASSERT_TRUE(field->isFocused());
    TextInput::Push("h\xC3\xA9llo");  // five characters, limit four
    Frames(1);
    EXPECT_EQ(field->text(), "h\xC3\xA9ll");
    // Backspace removes one whole character, and the label follows the field's text.
    Key(KeyCode::Backspace);
    Frames(1);
    EXPECT_EQ(field->text(), "h\xC3\xA9l");
    EXPECT_EQ(label->text, "h\xC3\xA9l");
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    // The pushed text counts as one change although it holds several characters. Taking the focus
    // and pressing Return change nothing; Return reports the final text through onEndEdit.
    EXPECT_EQ(changes, (std::vector<std::string>{"h\xC3\xA9ll", "h\xC3\xA9l"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"h\xC3\xA9l"}));
}

TEST_F(WidgetTest, TappingElsewhereEndsTheEdit) {
    Image* box = MakeGraphic(canvas->transform(), "Input", kButton, {400, 80});
    // No text component is assigned here, so focus and end of edit must work without a label.
    auto* field = box->gameObject()->AddComponent<InputField>();
    int ends = 0;
    field->onEndEdit += [&](const std::string&) { ++ends; };
    Tap(kButton);
    ASSERT_TRUE(field->isFocused());
    // Nothing lies under this point, so a tap on empty space is enough to take the focus away, and
    // the edit ends once.
    Tap(kAway);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, 1);
}

}  // namespace
