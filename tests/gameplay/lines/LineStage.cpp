/*
 * Builds a small playable stage in code and lets tests advance it by physics steps instead of
 * frames. SetUp makes the camera and finger input first, then the controller with its pencil,
 * guide and path follower, and wires their fields before their creation hooks run. Wire then turns
 * line specs into line objects and hands them to the follower in one call, which fills the
 * controller's chain, and Step reads that chain back. A counting component adds to the fixture's
 * step count, which Steps and StepUntil rely on, so both need SetUp to have run.
 */
#include "tests/gameplay/lines/LineStage.h"

#include "gameplay/lines/PaintSurface.h"
#include "gameplay/lines/PencilColorPrefabs.h"
#include "platform/bezier.h"
#include "services/AudioManager.h"

using namespace Engine;

namespace LinesTesting {

namespace {
class StepCounter : public Component {
public:
    // Must be set before the first physics step, since FixedUpdate writes through it without a
    // check.
    int* counter = nullptr;
    void FixedUpdate() override { ++*counter; }
};
}  // namespace

void Build(const std::function<void()>& fn) {
    Prefab prefab;
    prefab.name = "Built";
    // Capturing by reference is enough because the prefab is local and is instantiated before this
    // function returns.
    prefab.build = [&fn](Transform* parent) {
        GameObject* root = GameObject::Create("Built", parent);
        fn();
        return root;
    };
    Instantiate(prefab);
}

PaintManager* MakeSurface(const std::string& name, Vector3 center, int w, int h, float ppu, int layers) {
    return CreatePaintSurface(name, nullptr, center, w, h, ppu, layers);
}

void LineStage::SetUp() {
    EngineTest::SetUp();
    // Pencil and audio resources are registered before any object is built, so they exist when the
    // components' hooks run.
    PencilColorPrefabs::Register();
    AudioManager::RegisterResource();
    Build([this] {
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({0, 0, -10});
        camera = camGo->AddComponent<Camera>();
        camera->orthographicSize = 10.95f;

        GameObject* fingerGo = GameObject::Create("FuncHelper");
        finger = fingerGo->AddComponent<FuncHelper>();
        finger->_enableFinger = true;

        GameObject* counterGo = GameObject::Create("StepCounter");
        counterGo->AddComponent<StepCounter>()->counter = &physicsSteps;
    });
    // A second build, so the hooks of the camera and the finger input have already run when those
    // of the controller and pencil do.
    Build([this] {
        GameObject* ctrlGo = GameObject::Create("GameplayController");
        controller = ctrlGo->AddComponent<GameplayController>();
        // Covers -20 to 20 on both axes, which leaves room for the default overshoots. Tests that
        // need a nearer limit replace it before tracing.
        controller->_rectBound = Rect(-20, -20, 40, 40);
        controller->_measureLineTime = true;
        controller->_holdToDraw = GameObject::Create("HoldToDraw", ctrlGo->transform());
        paint = ctrlGo->AddComponent<PencilPaint>();
        follow = ctrlGo->AddComponent<PencilFollowPath>();
        follow->_pencilPaint = paint;
        dots = ctrlGo->AddComponent<DotsLinePath>();
        // 1000 pixels at 40 per unit make 25 units, so the guide reaches 12.5 units from the
        // origin on each side.
        dots->_objectForPaint = MakeSurface("Guide", {0, 0, 0}, 1000, 1000, 40, 2);
        follow->dotsLine = dots;

        GameObject* pencilGo = GameObject::Create("Pencil");
        pencilGo->AddComponent<Rigidbody2D>();
        pencil = pencilGo->AddComponent<PencilControl>();
        pencil->_pencilPaint = paint;
        pencil->_followPath = follow;
        pencil->_controller = controller;
    });
    Frames(1);  // Start: the pencil takes its skin and hides
}

LinePath* LineStage::MakeLine(const LineSpec& def, int index) {
    LinePath* line = nullptr;
    Build([&] {
        // Names count from 1, and the tests look for Line_1 in the error log.
        GameObject* go = GameObject::Create("Line_" + std::to_string(index + 1));
        auto* path = GameObject::Create("Path", go->transform())->AddComponent<BezierPathComponent>();
        path->SetPath(BezierPath::FromPolyline(def.points, def.closed));
        auto* sub = GameObject::Create("SubPath", go->transform())->AddComponent<BezierPathComponent>();
        // The overshoot stays open even when the line itself is closed.
        sub->SetPath(BezierPath::FromPolyline(def.overshoot, false));
        line = go->AddComponent<LinePath>();
        line->path = path;
        line->_subPath = sub;
        line->_deltaEndDistance = def.tolerance;
        line->_followSpeed = def.speed;
        line->_dotsDetail = def.dotsDetail;
        line->_distanceDelta = def.distanceDelta;
        line->_x = GameObject::Create("X", go->transform());
        line->_o = GameObject::Create("O", go->transform());
        // Each line gets a surface of its own with a single layer, so one trace can be erased
        // without touching another.
        line->ObjectForPaint = MakeSurface("LineSurface", {0, 0, 0}, 1000, 1000, 40);
    });
    return line;
}

void LineStage::Wire(const std::vector<LineSpec>& specs) {
    std::vector<PaintableObject*> objs;
    // Names come from the position in specs while the lines are appended, so a second call would
    // repeat Line_1 and make lines and the specs disagree.
    for (size_t i = 0; i < specs.size(); ++i) {
        lines.push_back(MakeLine(specs[i], static_cast<int>(i)));
        objs.push_back(lines.back());
    }
    follow->Setup(objs, controller);
}

void LineStage::Steps(int n) {
    // The target is relative to the steps already run. A frame without a physics step just goes
    // round again, and n of 0 runs nothing.
    const int target = physicsSteps + n;
    while (physicsSteps < target) Frames(1);
}

bool LineStage::StepUntil(const std::function<bool()>& until, int max) {
    for (int i = 0; i < max; ++i) {
        // Tested before each step, so a condition that already holds costs no step. The last
        // return tests once more after the final step.
        if (until()) return true;
        Steps(1);
    }
    return until();
}

CmFollowPath* LineStage::Step(int i) {
    auto& list = controller->LinkCmBehavior().cmBehaviors;
    auto it = list.begin();
    // The index must lie inside the chain, as advancing past the end is undefined. The cast gives
    // null for a step of another kind.
    std::advance(it, i);
    return dynamic_cast<CmFollowPath*>(it->get());
}

}  // namespace LinesTesting
