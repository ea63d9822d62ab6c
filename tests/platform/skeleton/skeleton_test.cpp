/*
 * Checks the skeleton model without an engine or any files: parsing JSON into data, playing its
 * clips and switching skins. Time moves only when a test steps the animation state, which then
 * writes the pose for that moment into a skeleton. Most cases share one small data set, so the
 * expected numbers can be worked out from its keys.
 */
#include "platform/skeleton.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The setup offset of 0.5 in y is there to show that a key which leaves out its offset takes the
// setup value, not zero. "pop" has a single key at 0 and so no length.
const char* kPencil = R"({
  "setup": {"offset": [0, 0.5], "rotation": 0, "scale": [1, 1]},
  "defaultSkin": "pencil_00",
  "skins": {"pencil_00": {"sprite": "Pencils/pencil_00"}, "pencil_01": {"sprite": "Pencils/pencil_01"}},
  "animations": {
    "point-left": {"keys": [{"time": 0}, {"time": 0.5, "rotation": 10}, {"time": 1, "offset": [1, 0.5]}]},
    "pop": {"keys": [{"time": 0, "scale": [2, 2]}]}
  }
})";

std::shared_ptr<SkeletonData> Pencil() {
    std::string error;
    auto data = SkeletonData::FromJson(Json::parse(kPencil), &error);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and can't be used in this
    // function. After a failure the caller gets the null pointer.
    EXPECT_TRUE(data) << error;
    return data;
}

// data must stay declared first: members are initialized in order, and the other two are built
// from it.
struct Fixture {
    std::shared_ptr<SkeletonData> data = Pencil();
    Skeleton skeleton{data};
    AnimationState state{data};
    // Update moves the time and Apply writes the pose, so the order matters: the other way round,
    // the returned pose would be one step behind.
    SkeletonPose Step(float dt) {
        state.Update(dt);
        state.Apply(skeleton);
        return skeleton.pose;
    }
};

}  // namespace

TEST(SkeletonData, LeftOutPoseFieldsTakeTheSetupPose) {
    auto data = Pencil();
    ASSERT_TRUE(data);
    const auto* clip = data->FindAnimation("point-left");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->duration(), 1.0f);
    EXPECT_EQ(clip->keys[0].pose, data->setupPose);
    EXPECT_EQ(clip->keys[1].pose.offset, (Vector2{0, 0.5f}));
    // The last key gives no rotation, so it goes back to the setup value of 0 and doesn't keep the
    // 10 of the key before it.
    EXPECT_FLOAT_EQ(clip->keys[2].pose.rotation, 0.0f);
    EXPECT_EQ(data->FindSkin("pencil_01")->sprite, "Pencils/pencil_01");
    EXPECT_EQ(data->FindAnimation("nope"), nullptr);
}

TEST(SkeletonData, RejectsMalformedDataWithAReason) {
    // In order: not an object, a skin without a sprite, an unknown default skin, key times running
    // backwards, a key without a time, an offset with one number, and a rotation that is text.
    for (const char* text : {
             R"([])",
             R"({"skins": {"a": {}}})",
             R"({"skins": {"a": {"sprite": "x"}}, "defaultSkin": "b"})",
             R"({"animations": {"a": {"keys": [{"time": 1}, {"time": 0.5}]}}})",
             R"({"animations": {"a": {"keys": [{"rotation": 1}]}}})",
             R"({"animations": {"a": {"keys": [{"time": 0, "offset": [1]}]}}})",
             R"({"setup": {"rotation": "left"}})",
         }) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(SkeletonData::FromJson(Json::parse(text), &error));
        EXPECT_NE(error.find("SkeletonData"), std::string::npos);
    }
}

TEST(AnimationState, SteppingInterpolatesBetweenKeysAndHoldsOrLoopsAtTheEnd) {
    struct Case {
        bool loop;
        float time;
        float rotation, offsetX;
    };
    // At 0.75 s the clip is half way from the key at 0.5 s (rotation 10, x 0) to the one at 1 s
    // (rotation 0, x 1), hence 5 and 0.5. Looping, 2.75 s falls on the same point of the third
    // cycle; without looping, 3 s still shows the last key.
    for (Case c : {Case{false, 0.25f, 5, 0}, Case{false, 0.75f, 5, 0.5f}, Case{false, 1.0f, 0, 1},
                   Case{false, 3.0f, 0, 1}, Case{true, 1.25f, 5, 0}, Case{true, 2.75f, 5, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " at " << c.time);
        Fixture f;
        ASSERT_TRUE(f.state.SetAnimation(0, "point-left", c.loop));
        // Stepped in frames of 1/4 s, as a game would.
        SkeletonPose pose;
        for (float t = 0; t < c.time - 1e-4f; t += 0.25f) pose = f.Step(0.25f);
        EXPECT_NEAR(pose.rotation, c.rotation, 1e-4f);
        EXPECT_NEAR(pose.offset.x, c.offsetX, 1e-4f);
        EXPECT_NEAR(pose.offset.y, 0.5f, 1e-4f);
    }
}

TEST(AnimationState, CompletionFiresOnceOrOncePerCycle) {
    Fixture f;
    std::vector<std::string> events;
    f.state.Complete.Add([&](TrackEntry& e) { events.push_back("state:" + e.animationName); });
    auto entry = f.state.SetAnimation(0, "point-left");  // not looping by default
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->loop);
    entry->Complete.Add([&](TrackEntry& e) { events.push_back("entry:" + e.animationName); });
    f.Step(0.6f);
    EXPECT_TRUE(events.empty());
    f.Step(0.4f);
    // The entry's own handlers run before those of the state.
    EXPECT_EQ(events, (std::vector<std::string>{"entry:point-left", "state:point-left"}));
    f.Step(5.0f);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(entry->isComplete());

    Fixture g;
    auto looping = g.state.SetAnimation(0, "point-left", true);
    // One long step passes the ends at 1 s and 2 s, and both are counted. The next step lands on 3
    // s, and reaching an end is enough to count it.
    g.Step(2.5f);
    EXPECT_EQ(looping->completions(), 2);
    g.Step(0.5f);
    EXPECT_EQ(looping->completions(), 3);

    // An animation without length completes on the first step, once.
    Fixture h;
    auto pop = h.state.SetAnimation(0, "pop");
    EXPECT_EQ(h.Step(0.01f).scale, (Vector2{2, 2}));
    h.Step(0.01f);
    EXPECT_EQ(pop->completions(), 1);
}

TEST(AnimationState, AHandlerMayStartTheNextAnimation) {
    Fixture f;
    f.state.SetAnimation(0, "pop")->Complete.Add([&](TrackEntry&) { f.state.SetAnimation(0, "point-left", true); });
    f.Step(0.1f);
    ASSERT_TRUE(f.state.GetCurrent(0));
    EXPECT_EQ(f.state.GetCurrent(0)->animationName, "point-left");
    // The new clip starts from zero: 0.25 s in gives 5. If the 0.1 s of the step before were
    // carried over, it would be 7.
    EXPECT_NEAR(f.Step(0.25f).rotation, 5, 1e-4f);
}

TEST(AnimationState, UnknownAnimationKeepsTheTrack) {
    Fixture f;
    auto entry = f.state.SetAnimation(0, "point-left");
    // A failed call answers null and leaves the entry that is playing in place.
    EXPECT_EQ(f.state.SetAnimation(0, "point-up"), nullptr);
    EXPECT_EQ(f.state.GetCurrent(0), entry);
    EXPECT_EQ(f.state.GetCurrent(3), nullptr);
    f.state.ClearTracks();
    f.skeleton.pose.rotation = 42;
    f.Step(0.5f);
    EXPECT_FLOAT_EQ(f.skeleton.pose.rotation, 42.0f);  // no entry: the pose is left alone
}

TEST(Skeleton, SwitchesSkinsByName) {
    auto data = Pencil();
    Skeleton s(data);
    ASSERT_TRUE(s.skin());
    EXPECT_EQ(s.skin()->name, "pencil_00");
    EXPECT_TRUE(s.SetSkin("pencil_01"));
    EXPECT_EQ(s.skin()->sprite, "Pencils/pencil_01");
    EXPECT_FALSE(s.SetSkin("pencil_99"));
    EXPECT_EQ(s.skin()->name, "pencil_01");
}

TEST(Skeleton, SetupPoseUndoesTheAnimationButKeepsTheTint) {
    Fixture f;
    f.skeleton.SetColor({1, 0, 0, 1});
    f.skeleton.slotColor = {0, 1, 0, 1};
    f.state.SetAnimation(0, "point-left");
    f.Step(0.5f);
    // Guards the checks below, which would prove nothing if the step had left the pose at its
    // setup values.
    ASSERT_NE(f.skeleton.pose, f.data->setupPose);
    f.skeleton.SetToSetupPose();
    EXPECT_EQ(f.skeleton.pose, f.data->setupPose);
    EXPECT_EQ(f.skeleton.slotColor, Color::white());
    EXPECT_EQ(f.skeleton.color, (Color{1, 0, 0, 1}));
    // Slots alone leave the pose.
    f.Step(0.0f);
    // The step of zero length has just applied the running entry again, so the pose is animated
    // once more and a reset of it would show.
    f.skeleton.SetSlotsToSetupPose();
    EXPECT_NE(f.skeleton.pose, f.data->setupPose);
}
