// The popup dialog and the settings screen over a bottom screen.
#include <string>
#include <vector>

#include "framework/screens/Manager.h"
#include "gameplay/lines/FuncHelper.h"
#include "platform/ui.h"
#include "screens/PopupController.h"
#include "screens/SettingController.h"
#include "services/AudioManager.h"
#include "services/UserSetting.h"
#include "tests/framework/screens/ScreenFixture.h"

using namespace Engine;
using Vesmer::GameUI::UserSetting;
using Zarn::View::Manager;

namespace {

// Searches depth first, the object itself before its children. An object with the right name but
// no Button is passed over and its children are still searched. Inactive objects are found too,
// which the tests on hidden buttons rely on. Null for an empty root or no match.
Button* FindButton(Transform* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->gameObject()->name() == name)
        if (auto* b = root->gameObject()->GetComponent<Button>()) return b;
    for (Transform* child : root->children())
        if (Button* b = FindButton(child, name)) return b;
    return nullptr;
}

// Puts the dialog above a bottom screen "A", so that a closed popup leaves a known screen on top.
// Open() shows a popup and records its answers; Popup() and Find() look the dialog up afresh on
// each call, because a pointer kept across a close would dangle.
class PopupTest : public ScreenTesting::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        PopupController::Register();
        SettingController::Register();
        OpenBottom("A");
    }
    // Opens a popup whose answers write into `answers`.
    PopupController* Open(PopupType type, PopupData data = {}) {
        // Type, text and both callbacks are overwritten here, so from a caller's data just the
        // other members, such as the replacement labels, survive.
        data.type = type;
        data.text = "Go on?";
        data.onOk = [this] { answers.push_back("ok"); };
        data.onCancel = [this] { answers.push_back("cancel"); };
        Manager::Add("Popup", data);
        // Waits until the manager reports its shield off, so that presses and taps come after the
        // opening has finished. EXPECT rather than ASSERT, since ASSERT cannot be used in a
        // function that returns a value; callers check the pointer instead.
        EXPECT_TRUE(RunUntil(
            [] { return Popup() && Manager::Object()->GetState() == Zarn::View::ManagerObject::State::SHIELD_OFF; }));
        return Popup();
    }
    // Null whenever the top controller is something else, for instance "A" after the popup has
    // gone.
    static PopupController* Popup() { return dynamic_cast<PopupController*>(Manager::TopController()); }
    Button* Find(const std::string& name) { return Popup() ? FindButton(Popup()->transform(), name) : nullptr; }
    bool Closed() {
        // Both conditions are needed: the popup can leave the top of the stack while its scene is
        // still loaded.
        return RunUntil([] { return !Popup() && !Loaded("Popup"); }, 120);
    }
    std::vector<std::string> answers;
};

struct AnswerCase {
    const char* name;
    PopupType type;
    const char* action;  // a button name, or "background"
    const char* answer;
};

class PopupAnswers : public PopupTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(PopupAnswers, EachWayOfClosingReportsItsAnswerAfterTheHide) {
    const AnswerCase& c = GetParam();
    ASSERT_NE(Open(c.type), nullptr);
    if (std::string(c.action) == "background") {
        Tap({20, 20});  // beside the dialog
    } else {
        Button* button = Find(c.action);
        ASSERT_NE(button, nullptr);
        // Press() is called on the component directly, so this check makes sure that the player
        // could have reached the button as well.
        ASSERT_TRUE(button->gameObject()->activeInHierarchy());
        button->Press();
        Frames(1);
    }
    // One frame after a press the dialog is still hiding; the answer is due when it has gone.
    EXPECT_TRUE(answers.empty()) << "answered while the popup is still on screen";
    ASSERT_TRUE(Closed());
    // Comparing the whole list also catches a second answer.
    EXPECT_EQ(answers, std::vector<std::string>{c.answer});
}

// With the OK type the background counts as "ok" while the cross counts as "cancel". YES_NO has no
// background row because it ignores such a tap, as a test below checks.
INSTANTIATE_TEST_SUITE_P(Popup, PopupAnswers,
                         ::testing::Values(AnswerCase{"OkButton", PopupType::OK, "OkButton", "ok"},
                                           AnswerCase{"OkBackground", PopupType::OK, "background", "ok"},
                                           AnswerCase{"OkCloseCross", PopupType::OK, "CloseButton", "cancel"},
                                           AnswerCase{"Yes", PopupType::YES_NO, "YesButton", "ok"},
                                           AnswerCase{"No", PopupType::YES_NO, "NoButton", "cancel"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupTest, ButtonSetsFollowTheType) {
    ASSERT_NE(Open(PopupType::OK), nullptr);
    EXPECT_TRUE(Find("OkButton")->gameObject()->activeSelf());
    EXPECT_TRUE(Find("CloseButton")->gameObject()->activeSelf());
    EXPECT_FALSE(Find("YesButton")->gameObject()->activeSelf());
    EXPECT_FALSE(Find("NoButton")->gameObject()->activeSelf());
    EXPECT_EQ(Popup()->m_Title->text, "NOTICE");
    EXPECT_EQ(Popup()->m_Text->text, "Go on?");
}

TEST_F(PopupTest, YesNoIgnoresTheBackgroundAndTheBackKey) {
    ASSERT_NE(Open(PopupType::YES_NO), nullptr);
    Tap({20, 20});
    Key(KeyCode::Escape);
    // A full second, long enough for a hide to show if the tap or the key had started one.
    Frames(60);
    EXPECT_NE(Popup(), nullptr);
    EXPECT_TRUE(answers.empty());
}

TEST_F(PopupTest, ASecondTapWhileItHidesCountsForNothing) {
    ASSERT_NE(Open(PopupType::YES_NO), nullptr);
    Find("YesButton")->Press();
    // Ten frames into the hide the popup still exists, so both buttons can still be found and
    // pressed.
    Frames(10);
    Find("NoButton")->Press();
    Find("YesButton")->Press();
    ASSERT_TRUE(Closed());
    Frames(30);
    EXPECT_EQ(answers, std::vector<std::string>{"ok"});
    EXPECT_EQ(TopName(), "A");
}

TEST_F(PopupTest, ShownInFull) {
    ASSERT_NE(Open(PopupType::OK), nullptr);
    Frames(30);
    Transform* panel = Popup()->Animation->transform();
    // The scale must end on exactly 1, with nothing left over from the opening animation.
    EXPECT_EQ(panel->localScale().x, 1.0f);
    EXPECT_EQ(panel->localScale().y, 1.0f);
}

// Closing through the manager involves no button, and the default is "cancel" even for the OK
// type, whose background tap would report "ok".
TEST_F(PopupTest, ClosedFromElsewhereReportsCancel) {
    ASSERT_NE(Open(PopupType::OK), nullptr);
    Manager::Close();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(answers, std::vector<std::string>{"cancel"});
}

TEST_F(PopupTest, ReplacementLabels) {
    PopupData data;
    data.SetOkText("Sure");
    data.SetCancelText("Later");
    ASSERT_NE(Open(PopupType::YES_NO, data), nullptr);
    // One OK text serves both YesButton and OkButton. The OkButton is hidden in this type, so the
    // label lookup has to include inactive objects.
    for (auto [button, label] : {std::pair{"YesButton", "Sure"}, {"OkButton", "Sure"}, {"NoButton", "Later"}})
        EXPECT_EQ(Find(button)->GetComponentInChildren<Text>(true)->text, label) << button;
    // The cross reports a cancel too, yet it keeps its own label.
    EXPECT_EQ(Find("CloseButton")->GetComponentInChildren<Text>(true)->text, "X");
}

TEST_F(PopupTest, AnAnswerMayOpenTheNextPopupAtOnce) {
    PopupData data;
    // Does not go through Open(), which would replace this callback.
    data.onOk = [] { Manager::Add("Popup", PopupData(PopupType::OK, "second", nullptr, nullptr)); };
    data.type = PopupType::OK;
    Manager::Add("Popup", data);
    ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; }));
    Frames(30);
    Popup()->OnOkButton();
    ASSERT_TRUE(RunUntil([] { return Popup() && Popup()->m_Text->text == "second"; }));
    // The bottom screen and the second popup; the first has left the stack.
    EXPECT_EQ(Manager::stackCount(), 2);
}

// The dialog leaves before it shows; the player is not locked out by the shield it raised.
TEST_F(PopupTest, APayloadOfAnotherTypeIsLoggedAndShowsNothing) {
    Manager::Add("Popup", std::string("not a popup"));
    ASSERT_TRUE(RunUntil([] { return Loaded("Popup"); }));
    bool seen = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Runs at each poll from loading to unloading, so an enabled canvas is noticed even if
            // it lasts a short time.
            if (PopupController* p = Popup(); p && p->Canvas() && p->Canvas()->enabled()) seen = true;
            return !Loaded("Popup");
        },
        120));
    EXPECT_FALSE(seen);
    EXPECT_TRUE(log.Contains(LogType::Error, "not a PopupData"));
    EXPECT_EQ(TopName(), "A");
    Frames(2);
    EXPECT_FALSE(Manager::IsActiveShield());
    // The key must reach "A" again, which shows that input is not held back any more.
    Key(KeyCode::Escape);
    EXPECT_TRUE(Has("OnKeyBack:A"));
    EXPECT_FALSE(log.Contains(LogType::Assert, ""));
}

// Adds the settings screen above "A". The finger helper is created and switched on before the
// screen opens, so a test can see that opening it turned drawing off.
class SettingTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        finger = GameObject::Create("Finger")->AddComponent<FuncHelper>();
        finger->SetEnableFinger(true);
        Manager::Add("Setting");
        ASSERT_TRUE(RunUntil([] { return dynamic_cast<SettingController*>(Manager::TopController()) != nullptr; }));
        Frames(30);
    }
    Toggle* Switch(const std::string& row) {
        // Switches are told apart by the name of their parent row, such as the setting's name
        // followed by "Row".
        for (Toggle* t : Manager::TopController()->GetComponentsInChildren<Toggle>(true))
            if (t->transform()->parent()->gameObject()->name() == row) return t;
        return nullptr;
    }
    FuncHelper* finger = nullptr;
};

TEST_F(SettingTest, SwitchesStoreMusicAndSoundAndFingerComesBackOnClose) {
    EXPECT_FALSE(finger->EnableFinger());
    for (const char* setting : {UserSetting::Music, UserSetting::Sound}) {
        Toggle* toggle = Switch(std::string(setting) + "Row");
        ASSERT_NE(toggle, nullptr) << setting;
        EXPECT_TRUE(toggle->isOn());
        toggle->SetIsOn(false);
        EXPECT_FALSE(UserSetting::GetSetting(setting)) << setting;
        toggle->SetIsOn(true);
        EXPECT_TRUE(UserSetting::GetSetting(setting)) << setting;
    }
    Key(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([] { return !Loaded("Setting"); }));
    EXPECT_TRUE(finger->EnableFinger());
}

TEST_F(SettingTest, CloseButtonLetsDrawingResumeEvenIfItWasOffBefore) {
    finger->SetEnableFinger(false);
    // The other way out of the screen; the test above leaves with the back key.
    FindButton(Manager::TopController()->transform(), "CloseButton")->Press();
    ASSERT_TRUE(RunUntil([] { return !Loaded("Setting"); }));
    EXPECT_TRUE(finger->EnableFinger());
}

// Each switch's disc shows a picture of what it switches (a note, a speaker, a shaking phone),
// not a letter, and the three pictures differ.
TEST_F(SettingTest, EachSwitchShowsItsOwnPicture) {
    std::vector<const Texture2D*> pictures;
    for (const char* setting : {UserSetting::Music, UserSetting::Sound, UserSetting::Vibrate}) {
        Toggle* toggle = Switch(std::string(setting) + "Row");
        ASSERT_NE(toggle, nullptr) << setting;
        Transform* row = toggle->transform()->parent();
        std::vector<std::string> texts;
        for (Text* t : row->GetComponentsInChildren<Text>(true)) texts.push_back(t->text);
        // Exactly one text per row, the setting's name. A letter drawn in the disc would be a
        // second entry in the list.
        EXPECT_EQ(texts, std::vector<std::string>{setting}) << "a letter beside the name";
        const Texture2D* picture = nullptr;
        for (Image* image : row->GetComponentsInChildren<Image>(true))
            if (image->gameObject()->name() == "Glyph" && image->sprite) picture = image->sprite->texture.get();
        ASSERT_NE(picture, nullptr) << setting;
        int opaque = 0;
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x) opaque += picture->GetPixel32(x, y).a > 128;
        // More than an eighth of the pixels must be visible: a 64 by 64 picture would need at
        // least 513 of its 4096. An empty or nearly empty texture fails.
        EXPECT_GT(opaque, picture->width() * picture->height() / 8) << setting;
        // Compares texture objects, not their pixels, with those of the rows before.
        for (const Texture2D* other : pictures) EXPECT_NE(other, picture) << setting;
        pictures.push_back(picture);
    }
    EXPECT_FALSE(log.Contains(LogType::Error, ""));
}

// The music switch pauses the music where it is and lets it go on from there.
TEST_F(SettingTest, MusicSwitchPausesAndResumesTheMusic) {
    // The manager is registered after the screen has opened, so the switch has to find it at the
    // moment it is flipped.
    AudioManager::RegisterResource();
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    audio->PlayBgm("Relax_Theme_1");
    AudioSource* bgm = audio->m_BgmSource.get();
    ASSERT_TRUE(bgm && bgm->isPlaying());
    Toggle* music = Switch(std::string(UserSetting::Music) + "Row");
    ASSERT_NE(music, nullptr);
    music->SetIsOn(false);
    EXPECT_FALSE(bgm->isPlaying());
    // Gives the manager half a second in which it must not start the music again by itself.
    Frames(30);
    EXPECT_FALSE(bgm->isPlaying());
    music->SetIsOn(true);
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_EQ(audio->m_BgmSource.get(), bgm);  // the same music, not started anew
}

}  // namespace
