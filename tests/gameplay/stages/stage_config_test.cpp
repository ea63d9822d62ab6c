// The level table and the order text of a level.
#include <gtest/gtest.h>

#include "gameplay/stages/StageConfig.h"
#include "gameplay/stages/StageData.h"
#include "gameplay/stages/StageResources.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

class StageConfigTest : public EngineTesting::EngineTest {};

TEST_F(StageConfigTest, MapsLevelsToOtherContentAndKeepsTheRest) {
    auto config = StageConfig::Parse(R"({"7": 12, "8": 3})");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->DisplayIdFor(7), 12);
    EXPECT_EQ(config->DisplayIdFor(8), 3);
    EXPECT_EQ(config->DisplayIdFor(9), 9);  // no member: the content of the same number
}

TEST_F(StageConfigTest, MembersWithoutAnIntegerAreLeftOut) {
    // Text and a fraction are both refused: level 3 keeps its own number instead of 4.5 being cut
    // to 4. A bad member costs only its own entry, whereas a top level that isn't an object fails
    // the whole table.
    auto config = StageConfig::Parse(R"({"1": 2, "2": "five", "3": 4.5})");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->DisplayIdFor(1), 2);
    EXPECT_EQ(config->DisplayIdFor(2), 2);
    EXPECT_EQ(config->DisplayIdFor(3), 3);
    EXPECT_TRUE(log.Contains(LogType::Error, "level \"2\""));
    EXPECT_TRUE(log.Contains(LogType::Error, "level \"3\""));
    EXPECT_FALSE(StageConfig::Parse("[1, 2]"));
}

TEST_F(StageConfigTest, OrderIconNamesTheContentNotTheLevel) {
    RegisterStageResources();
    auto config = StageConfig::Parse(R"({"7": 11})");
    const int content = config->DisplayIdFor(7);
    auto data = Resources::Load<StageData>("StageDatas/Stage_" + std::to_string(content));
    ASSERT_TRUE(data);
    // Checked first, because without the placeholder in the text the checks after the replacement
    // would prove nothing.
    ASSERT_NE(data->OrderText().find("{order_icon}"), std::string::npos);
    std::string order = StageData::WithOrderIcon(data->OrderText(), content);
    EXPECT_EQ(order.find("{order_icon}"), std::string::npos);
    // Icons count from 0 and content from 1, so content 11 uses icon 10. Going by level 7 would
    // have given icon 6.
    EXPECT_NE(order.find("orderIcon_10"), std::string::npos);

    // Every occurrence is replaced, not just the first, and text without a placeholder comes back
    // unchanged.
    EXPECT_EQ(StageData::WithOrderIcon("{order_icon} and {order_icon}", 1), "orderIcon_0 and orderIcon_0");
    EXPECT_EQ(StageData::WithOrderIcon("No icon here", 5), "No icon here");
}

}  // namespace
