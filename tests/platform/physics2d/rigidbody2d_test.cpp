// The kinematic 2D body: pending moves at the next physics step, velocity integration.
#include "platform/physics2d.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

class Rigidbody2DTest : public EngineTesting::EngineTest {
protected:
    // Records the body's position as FixedUpdate sees it (before the step's integration).
    class Probe : public Component {
    public:
        std::vector<Vector3> seen;
        void FixedUpdate() override { seen.push_back(transform()->position()); }
    };
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("Body");
        go->transform()->SetPosition({1, 2, 3});
        body = go->AddComponent<Rigidbody2D>();
        probe = go->AddComponent<Probe>();
    }
    void Steps(int n) {
        const size_t target = probe->seen.size() + static_cast<size_t>(n);
        while (probe->seen.size() < target) Frames(1);
    }
    Rigidbody2D* body = nullptr;
    Probe* probe = nullptr;
};

TEST_F(Rigidbody2DTest, APendingMoveLandsAtTheNextPhysicsStepAndTheLastOneWins) {
    body->MovePosition({5, 5});
    body->MovePosition({7, 8});
    EXPECT_EQ(body->position(), Vector2(1, 2));
    Steps(1);
    EXPECT_EQ(probe->seen.back(), Vector3(1, 2, 3));  // FixedUpdate runs before the move
    EXPECT_EQ(body->transform()->position(), Vector3(7, 8, 3));
    EXPECT_FALSE(body->hasPendingMove());
}

TEST_F(Rigidbody2DTest, VelocityIsIntegratedPerStepWithoutGravity) {
    body->SetVelocity({10, -5});
    Steps(5);
    EXPECT_NEAR(body->position().x, 1 + 10 * 0.1f, 1e-4f);
    EXPECT_NEAR(body->position().y, 2 - 5 * 0.1f, 1e-4f);
    body->SetVelocity({});
    Steps(3);
    EXPECT_NEAR(body->position().y, 1.5f, 1e-4f);
}

TEST_F(Rigidbody2DTest, RotationIsSetAtOnceAndInactiveOrDestroyedBodiesAreLeftAlone) {
    body->SetRotation(30);
    EXPECT_NEAR(body->transform()->eulerAngles().z, 30.0f, 1e-4f);
    body->SetVelocity({1, 0});
    body->gameObject()->SetActive(false);
    Frames(10);
    EXPECT_EQ(body->position(), Vector2(1, 2));
    Object::Destroy(body->gameObject());
    Frames(3);  // a destroyed body drops out of the step
}

}  // namespace
