/*
 * Checks that a path component keeps its curve in local space and answers in world space. The
 * curve is a unit line under a scaled and shifted object, and a parent is moved later to show that
 * answers follow the current transforms.
 */
#include <gtest/gtest.h>

#include "platform/bezier.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using namespace EngineTesting;

using BezierPathComponentTest = EngineTest;

TEST_F(BezierPathComponentTest, AnswersInWorldSpaceAndFollowsItsObject) {
    auto* parent = GameObject::Create("Stage");
    auto* go = GameObject::Create("Line", parent->transform());
    auto* c = go->AddComponent<BezierPathComponent>();
    c->SetPath(BezierPath::FromPolyline({{0, 0}, {1, 0}}, false));
    go->transform()->SetLocalScale({2, 2, 1});
    go->transform()->SetLocalPosition({10, 0, 0});

    // The local length of 1 is doubled by the scale; the end lies at 10 + 2 * 1 = 12.
    EXPECT_NEAR(c->length(), 2.0f, 1e-3f);
    Vector3 end = c->GetPointAtTime(1, EndOfPathInstruction::Stop);
    EXPECT_NEAR(end.x, 12.0f, 1e-3f);

    // Moving the parent carries the curve although the line's own transform is unchanged.
    parent->transform()->SetPosition({0, 5, 0});
    Vector3 start = c->GetPointAtDistance(0);
    EXPECT_NEAR(start.x, 10.0f, 1e-3f);
    EXPECT_NEAR(start.y, 5.0f, 1e-3f);
    // The stored path is untouched by scale and movement, so it still measures 1.
    EXPECT_NEAR(c->localPath().length(), 1.0f, 1e-3f);
}
