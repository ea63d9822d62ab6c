// The stage editor's part: set up from its stored record.
#include <gtest/gtest.h>

#include "gameplay/stages/IStageSetupObject.h"
#include "gameplay/stages/StageCreator.h"
#include "gameplay/stages/StageObject.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

// Stands in for a part's own setup code. It keeps the string it was handed, so the test can see
// that the data arrived unchanged.
struct SetupRecorder : Component, IStageSetupObject {
    std::string received;
    void Setup(const std::string& data) override { received = data; }
    std::string ExportData() override { return received; }
};

class StageObjectTest : public EngineTesting::EngineTest {};

TEST_F(StageObjectTest, SetupTakesTransformInstanceAndHandsOnTheData) {
    GameObject* go = GameObject::Create("Part");
    auto* part = go->AddComponent<StageObject>();
    // The recorder is only added to the same object and never registered with the part, so Setup
    // has to find it there by itself.
    auto* recorder = go->AddComponent<SetupRecorder>();
    // Before Setup the part reports -1, which marks it as not yet tied to a stored instance.
    EXPECT_EQ(part->InstanceId(), -1);
    StageObjectData data{"leaf", 42, {1, 2, 0}, {0, 0, 30}, {2, 2, 1}, "{\"tint\":1}"};
    part->Setup(data.DeepCopy());
    EXPECT_EQ(part->InstanceId(), 42);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 1));
    // The angle is compared with a tolerance, whereas position and scale must match exactly.
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 30.0f, 1e-4f);
    EXPECT_EQ(recorder->received, "{\"tint\":1}");
}

TEST_F(StageObjectTest, CreatorPathsFollowTheStageId) {
    auto* creator = GameObject::Create("Creator")->AddComponent<StageCreator>();
    creator->stageId = "Stage_7";
    EXPECT_EQ(creator->StageTexturesPath(), "Assets/_Project/Textures/Gameplay/Stage_7");
    EXPECT_EQ(creator->StageJsonPath(), "Assets/_Project/Textures/Gameplay/Json/Stage_7.json");
}

}  // namespace
