/*
 * Checks that vibration requests are kept as records a test can read back in call order, each with
 * its frame and whether Init had run by then. A zero-length request must leave no record, and none
 * of the calls may write to the log. Restarting the world must drop both the records and the
 * initialised state.
 */
#include "platform/vibration.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using namespace EngineTesting;

namespace {

class VibrationTest : public EngineTest {};

TEST_F(VibrationTest, RecordsEveryRequestQuietly) {
    Vibration::Vibrate(75);
    Vibration::Init();
    Frames(2);
    Vibration::Vibrate(150);
    Vibration::VibratePop();
    Vibration::Vibrate(0);  // nothing to feel

    const auto& r = Vibration::records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].milliseconds, 75);
    EXPECT_FALSE(r[0].initialized);
    EXPECT_EQ(r[1].kind, VibrationRecord::Kind::Milliseconds);
    EXPECT_EQ(r[1].milliseconds, 150);
    // No frame runs after the request, so the current count still equals the recorded one.
    EXPECT_EQ(r[1].frame, Time::frameCount());
    EXPECT_TRUE(r[1].initialized);
    EXPECT_EQ(r[2].kind, VibrationRecord::Kind::Pop);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(VibrationTest, ANewWorldStartsWithoutRecordsOrInit) {
    Vibration::Init();
    Vibration::VibratePop();
    Restart();
    EXPECT_TRUE(Vibration::records().empty());
    EXPECT_FALSE(Vibration::initialized());
}

}  // namespace
