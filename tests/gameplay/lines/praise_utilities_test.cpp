// The praise display and the shared utilities.
#include <set>

#include "gameplay/lines/PraiseDisplay.h"
#include "gameplay/lines/Utilities.h"
#include "tests/gameplay/lines/LineStage.h"

using namespace Engine;

namespace {

TEST(Utilities, InverseLerpColorIsADistanceRatioCappedAtOne) {
    const Color white = Color::white();
    const Color grey(0.5f, 0.5f, 0.5f, 1);
    // The ratio is the distance from a to value over the distance from a to b. White to 0.75 grey
    // is half of the way to 0.5 grey, hence 0.5. Equal ends give 0 whatever the value is, which
    // avoids a division by zero. Distance has no sign, so moving away from b counts as well, and
    // alpha takes part: 0.1 of 0.2 is 0.5.
    struct Case {
        Color a, b, value;
        float expected;
    } cases[] = {
        {white, white, Color::black(), 0.0f},
        {white, grey, grey, 1.0f},
        {white, grey, white, 0.0f},
        {white, grey, Color(0.75f, 0.75f, 0.75f, 1), 0.5f},
        {grey, white, Color(0, 0, 0, 1), 1.0f},  // twice as far, away from b
        {white, Color(1, 1, 1, 0.8f), Color(1, 1, 1, 0.9f), 0.5f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Utilities::InverseLerpColor(c.a, c.b, c.value), c.expected);
}

TEST(Utilities, FormatStringHasTwoDecimals) {
    // Rounding carries into the whole part, so 59.996 doesn't stay at 59.
    EXPECT_EQ(Utilities::FormatString(59.996f), "60.00");
    EXPECT_EQ(Utilities::FormatString(3.0f), "3.00");
    // 0.125 is exact in binary, so this is a true tie, and it goes up. Rounding ties to even would
    // give 0.12.
    EXPECT_EQ(Utilities::FormatString(0.125f), "0.13");
}

class PraiseTest : public LinesTesting::LineStage {
protected:
    PraiseDisplay* MakePraise(int pictures, std::vector<std::string> anims) {
        PraiseDisplay* praise = nullptr;
        LinesTesting::Build([&] {
            GameObject* go = GameObject::Create("Praise");
            praise = go->AddComponent<PraiseDisplay>();
            praise->_spriteDisplay = go->AddComponent<SpriteRenderer>();
            praise->_animator = go->AddComponent<Animator>();
            auto controllerDef = std::make_shared<AnimatorController>();
            // The controller gets one state for each name in _anim, so whichever name is picked
            // has a state to play. An empty list gives a controller without states.
            for (const auto& a : anims) {
                AnimatorStateDef state;
                state.name = a;
                controllerDef->AddState(state);
            }
            praise->_animator->runtimeAnimatorController = controllerDef;
            praise->_anim = anims;
            for (int i = 0; i < pictures; ++i) praise->_allSprites.push_back(Utilities::CreateSprite(4, 4));
            GameObject* eff = GameObject::Create("Burst", go->transform());
            auto* ps = eff->AddComponent<ParticleSystem>();
            // The burst must not start by itself, or isPlaying would say nothing about ShowEff.
            ps->playOnAwake = false;
            praise->_circleEff = ps;
        });
        Frames(1);
        return praise;
    }
};

TEST_F(PraiseTest, PicturesComeInTurnAndOnlyTheBurstIsOptional) {
    PraiseDisplay* praise = MakePraise(3, {"Pop", "Jump"});
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i) {
        praise->ShowEff(false, i == 0);
        for (int k = 0; k < 3; ++k) {
            // Sprites are compared by pointer, so pictures of the same size are still told apart.
            if (praise->_spriteDisplay->sprite == praise->_allSprites[static_cast<size_t>(k)]) shown.push_back(k);
        }
        if (i == 0) {
            EXPECT_TRUE(praise->_circleEff->isPlaying());
        }
    }
    // Five shows over three pictures wrap round after the third.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1}));
    const std::string state = praise->_animator->currentStateName();
    // The animation is picked from the list at random, so either name is accepted.
    EXPECT_TRUE(state == "Pop" || state == "Jump") << state;
}

TEST_F(PraiseTest, EmptyPicturesOrAnimationsAreLoggedAndSkipped) {
    PraiseDisplay* noPictures = MakePraise(0, {"Pop"});
    noPictures->ShowEff(false, false);
    // Both values of the first argument have to stop at the empty list, which makes two log
    // entries.
    noPictures->ShowEff(true, false);
    EXPECT_EQ(log.Count("no praise pictures"), 2);

    PraiseDisplay* noAnims = MakePraise(2, {});
    noAnims->ShowEff(false, true);
    EXPECT_TRUE(log.Contains(LogType::Error, "no animations"));
    // Missing animations don't hold back the picture: the first one is shown although the error is
    // logged.
    EXPECT_EQ(noAnims->_spriteDisplay->sprite, noAnims->_allSprites[0]);
}

TEST_F(PraiseTest, RandomPickCoversEveryIndexAndAnEmptyCollectionGivesNothing) {
    std::vector<int> values{0, 1, 2, 3};
    std::set<int> seen;
    // With four equally likely values, the chance that 200 draws miss one of them is about 4 *
    // 0.75^200, far below one in a billion.
    for (int i = 0; i < 200; ++i) seen.insert(Utilities::GetRandomElement(values));
    EXPECT_EQ(seen.size(), 4u);
    std::vector<std::shared_ptr<Sprite>> none;
    // An empty collection yields the element type's default value, here a null pointer, and logs
    // an error.
    EXPECT_EQ(Utilities::GetRandomElement(none), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "empty"));
}

}  // namespace
