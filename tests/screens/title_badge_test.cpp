// The title badge: the bar and percentage it shows or animates for the profile's title.
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/UserShowTitle.h"
#include "services/User.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

// Builds a badge with its slider, ratio text and avatar wired by hand; tests then run frames and
// read the widgets and recorded events back. A frame is 1/60 s, so 60 of them make one second.
class TitleBadgeTest : public EngineTesting::EngineTest {
protected:
    // A badge on a fresh object, reading rank `rank` and progress `progress`.
    UserShowTitle* MakeBadge(int rank, int progress, bool transition) {
        User::SetRank(rank);
        User::SetTitleProgress(progress);
        return MakeBadge(transition);
    }
    // Leaves User as the test set it, so a test can change rank, progress or the title table first
    // and have the badge read the result.
    UserShowTitle* MakeBadge(bool transition) {
        GameObject* go = GameObject::CreateWith<RectTransform>("Badge");
        // The object stays inactive until the references are set and both handlers attached;
        // activated earlier, the badge could start with null widgets and raise events nobody
        // records.
        go->SetActive(false);
        auto* badge = go->AddComponent<UserShowTitle>();
        GameObject* bar = GameObject::CreateWith<RectTransform>("Bar", go->transform());
        slider = bar->AddComponent<Slider>();
        GameObject* fill = GameObject::CreateWith<RectTransform>("Fill", bar->transform());
        slider->fillRect = static_cast<RectTransform*>(fill->transform());
        ratio = GameObject::CreateWith<RectTransform>("Ratio", go->transform())->AddComponent<Text>();
        avatar = GameObject::CreateWith<RectTransform>("Avatar", go->transform())->AddComponent<Image>();
        badge->_slider = slider;
        badge->_ratioText = ratio;
        badge->_avatar = avatar;
        badge->_size = UserTitle::AvatarSize::Medium;
        badge->_hasTransition = transition;
        badge->onEndFill += [this](float v) { endFill.push_back(v); };
        badge->onShowOnly += [this](float v) { showOnly.push_back(v); };
        go->SetActive(true);
        return badge;
    }
    Slider* slider = nullptr;
    Text* ratio = nullptr;
    Image* avatar = nullptr;
    // Both lists grow over all badges made in one test, while the widget pointers above follow
    // only the badge made last.
    std::vector<float> endFill, showOnly;
};

// One animated step: `from` and textFrom are expected after the first frame, `to` and textTo after
// the fill. Within a rank, progress p of n runs from (p - 1)/n to p/n, so 2 of 3 goes from 1/3 to
// 2/3. The text drops the fraction: 66.67 reads 66%.
struct FillCase {
    const char* name;
    int rank, progress;
    float from, to;
    const char* textFrom;
    const char* textTo;
};

class BadgeFill : public TitleBadgeTest, public ::testing::WithParamInterface<FillCase> {};

// The shipped ladder: rank 1 passes after 3 levels, rank 2 after 4.
TEST_P(BadgeFill, AnimatesTheLastStepAndReportsTheFinalValue) {
    const FillCase c = GetParam();
    MakeBadge(c.rank, c.progress, true);
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), c.from);
    EXPECT_EQ(ratio->text, c.textFrom);
    EXPECT_TRUE(endFill.empty());
    // 46 frames, about 0.77 s, have now run: the fill has ended, but the swap that follows a
    // rank-up at 1.7 s has not yet emptied the bar.
    Frames(45);  // 0.7 s
    EXPECT_FLOAT_EQ(slider->value(), c.to);
    EXPECT_EQ(ratio->text, c.textTo);
    ASSERT_EQ(endFill.size(), 1u);
    EXPECT_FLOAT_EQ(endFill[0], c.to);
    EXPECT_TRUE(showOnly.empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, BadgeFill,
                         ::testing::Values(FillCase{"FirstOfThree", 1, 1, 0.0f, 1.0f / 3, "0%", "33%"},
                                           FillCase{"SecondOfThree", 1, 2, 1.0f / 3, 2.0f / 3, "33%", "66%"},
                                           // Rank 3 just reached: the rank-2 title of 4 fills up.
                                           FillCase{"RankUpFromFour", 3, 0, 0.75f, 1.0f, "75%", "100%"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rank 3 with no progress plays in two stages: the bar first finishes under the rank-2 avatar,
// then the swap shows the rank-3 avatar over an empty bar. The swap leaves the text alone.
TEST_F(TitleBadgeTest, RankUpSwapsToTheNewTitleAndEmptiesTheBar) {
    MakeBadge(3, 0, true);
    Frames(1);
    EXPECT_EQ(avatar->sprite, UserTitle::GetTitle(2)->mediumSize);
    Frames(90);  // 1.5 s
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Frames(20);  // past 1.7 s
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(avatar->sprite, UserTitle::GetTitle(3)->mediumSize);
    EXPECT_EQ(ratio->text, "100%");
}

TEST_F(TitleBadgeTest, FullTopTitleShowsOnlyAndNeverFills) {
    const UserTitle::TitleData* top = UserTitle::GetTitle(9);
    ASSERT_TRUE(top && !UserTitle::NextTitle(9));
    // A transition is asked for, yet progress equal to the last title's requirement goes straight
    // to full and raises onShowOnly. The 60 frames outlast the 0.7 s a fill would take.
    MakeBadge(9, top->levelPassRequire, true);
    Frames(60);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(ratio->text, "100%");
    EXPECT_EQ(showOnly, std::vector<float>{1.0f});
    EXPECT_TRUE(endFill.empty());
}

TEST_F(TitleBadgeTest, StaticBadgeShowsTheShare) {
    // Without a transition the share is there after one frame and is reported through onShowOnly.
    // 5/8 is 0.625, and the text cuts 62.5 to 62%.
    MakeBadge(9, 5, false);  // 5 of 8
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.625f);
    EXPECT_EQ(ratio->text, "62%");
    EXPECT_EQ(showOnly, std::vector<float>{0.625f});
}

TEST_F(TitleBadgeTest, NoTitleBelowRankZeroLogsAndRaisesNothing) {
    MakeBadge(0, 0, true);
    Frames(60);
    EXPECT_TRUE(log.Contains(LogType::Error, "Wrong logic set title. Check..."));
    EXPECT_TRUE(endFill.empty());
    EXPECT_TRUE(showOnly.empty());
}

// A title with nothing to pass shows full instead of dividing by zero.
TEST_F(TitleBadgeTest, TitleWithNoLevelsToPassShowsFull) {
    User::SetRank(1);
    User::SetTitleProgress(0);
    UserTitle::Instance()->datas[1].levelPassRequire = 0;
    MakeBadge(false);
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(ratio->text, "100%");
    // Rank 2 reached from it.
    User::SetRank(2);
    // With progress 0 at rank 2 the badge fills the rank-1 title, whose requirement is still 0, so
    // the bar ends full. 50 frames, about 0.83 s, pass the end of the fill but not the swap, which
    // would empty the bar.
    MakeBadge(true);
    Frames(50);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(ratio->text, "100%");
    EXPECT_EQ(endFill, std::vector<float>{1.0f});
}

// The delayed swap dies with the badge: the bar and avatar it would have changed stay as they are.
TEST_F(TitleBadgeTest, SwapIsCancelledWithTheBadge) {
    UserShowTitle* badge = MakeBadge(3, 0, true);
    Frames(60);
    ASSERT_FLOAT_EQ(slider->value(), 1.0f);
    // Destroys the component alone; its object and the child widgets live on, so the slider and
    // avatar can still be read.
    Object::Destroy(badge);
    Frames(60);  // past the swap's 1.7 s
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(avatar->sprite, UserTitle::GetTitle(2)->mediumSize);
    EXPECT_FALSE(log.Contains(LogType::Exception, ""));
}

}  // namespace
