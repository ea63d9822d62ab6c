#pragma once
// A hand-made stage of straight lines for the line tests: camera, finger input, pencil with a
// plain skin, the controller with its level bound and chain, the guide and the line wiring.
#include <functional>
#include <vector>

#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/lines/CmFollowPath.h"
#include "gameplay/lines/DotsLinePath.h"
#include "gameplay/lines/FuncHelper.h"
#include "gameplay/lines/LinePath.h"
#include "gameplay/lines/PencilControl.h"
#include "gameplay/lines/PencilFollowPath.h"
#include "gameplay/lines/PencilPaint.h"
#include "platform/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace LinesTesting {

// Builds objects the way a scene or template does: creation hooks run after `fn` returns.
void Build(const std::function<void()>& fn);

struct LineSpec {
    std::vector<Engine::Vector3> points;     // the line, straight pieces
    std::vector<Engine::Vector3> overshoot;  // the overshoot path
    float tolerance = 1.0f;
    float speed = 4.0f;
    float dotsDetail = 0.3f;
    Engine::Vector3 distanceDelta{0.5f, 0.5f, 0};
    bool closed = false;
};

// A paint surface of `w` x `h` pixels at `ppu` pixels per unit centred on `center`, with
// `layers` blank layers (the last one painted into).
Engine::PaintManager* MakeSurface(const std::string& name, Engine::Vector3 center, int w, int h, float ppu,
                                  int layers = 1);

class LineStage : public EngineTesting::EngineTest {
protected:
    void SetUp() override;

    // Lines, their steps and wiring; call once per test.
    void Wire(const std::vector<LineSpec>& lines);
    LinePath* MakeLine(const LineSpec& def, int index);

    // Runs frames until `n` more physics steps have run (one step at most per headless frame).
    void Steps(int n);
    // Runs physics steps until `until` holds; false after `max` steps.
    bool StepUntil(const std::function<bool()>& until, int max = 2000);
    // Finger at a screen point that no UI covers.
    void Press() { PointerDown({540, 960}); }
    void Lift() { PointerUp({540, 960}); }

    CmFollowPath* Step(int i);
    Engine::Vector3 PencilPos() const { return PencilControl::Instance()->transform()->position(); }

    Engine::Camera* camera = nullptr;
    FuncHelper* finger = nullptr;
    PencilControl* pencil = nullptr;
    PencilPaint* paint = nullptr;
    GameplayController* controller = nullptr;
    DotsLinePath* dots = nullptr;
    PencilFollowPath* follow = nullptr;
    std::vector<LinePath*> lines;
    int physicsSteps = 0;
};

}  // namespace LinesTesting
