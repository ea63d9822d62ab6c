#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/UpwardCall.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

// Filled in by "a layer above" in one world; the next world must not see it.
UpwardCall<int(const std::string&)> g_Length;

class UpwardCallTest : public EngineTesting::EngineTest {};

TEST_F(UpwardCallTest, AFilledCallAnswersUntilTheWorldResets) {
    EXPECT_FALSE(g_Length);
    g_Length = [](const std::string& s) { return static_cast<int>(s.size()); };
    ASSERT_TRUE(g_Length);
    EXPECT_EQ(g_Length("four"), 4);
    Frames(3);
    EXPECT_TRUE(g_Length) << "frames keep what the layer above filled in";

    Restart();
    EXPECT_FALSE(g_Length) << "a new world starts with the call empty";
    g_Length = [](const std::string&) { return -1; };
    EXPECT_EQ(g_Length("four"), -1) << "it can be filled in again";
}

// An object holding a call as a member, gone before the world resets: the reset must not touch
// the call it held (the sanitizers see a use after free), and a live one is still emptied.
TEST_F(UpwardCallTest, AMemberCallGoneBeforeTheResetIsLeftAlone) {
    struct Holder {
        UpwardCall<int()> call;
    };
    auto gone = std::make_unique<Holder>();
    gone->call = [] { return 1; };
    Holder kept;
    kept.call = [] { return 2; };
    gone.reset();

    Restart();
    EXPECT_FALSE(kept.call);
}

}  // namespace
