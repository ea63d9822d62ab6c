#pragma once
// The gameplay screen's controller, reduced to what the drawing steps and their wiring use:
// the level bound, the chain of drawing steps, the play measures, the praise display, the game
// camera and the two in-play hints. The full screen replaces this class.
#include <string>

#include "gameplay/LinkCmBehavior.h"
#include "platform/engine.h"
#include "platform/tween.h"

namespace Engine {
class Camera;
}
class PraiseDisplay;

class GameplayController : public Engine::Component {
public:
    struct SessionData {
        int number_play_stage = 0;
        float playTimeSec = 0;
        float playTimeSecLine = 0;
        float playTimeSecColor = 0;
        int backStepTotal = 0;
        int total_line_tap = 0;
        int wrongLine = 0;
        int perfectLine = 0;
    };

    // Scene wiring.
    Engine::Ref<PraiseDisplay> _praiseDisplay;
    Engine::Ref<Engine::Transform> _resetButton;
    Engine::Ref<Engine::GameObject> _holdToDraw;
    Engine::Ref<Engine::Camera> _cam;
    Engine::Rect _rectBound;
    bool _measurePlayingTime = true;
    bool _measureLineTime = false;
    SessionData sessionData;

    ::LinkCmBehavior& LinkCmBehavior() { return _linkCmBehavior; }
    PraiseDisplay* praiseDisplay() const { return _praiseDisplay.get(); }
    bool MeasurePlayingTime() const { return _measurePlayingTime; }
    bool MeasureLineTime() const { return _measureLineTime; }
    Engine::Camera* Cam() const { return _cam.get(); }

    void ShowResetButton();
    void ToogleHoldToDrawText(bool isOn);
    bool InsideLevelBound(Engine::Vector2 point) const { return _rectBound.Contains(point); }

    // Runs the current drawing step.
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    ::LinkCmBehavior _linkCmBehavior;
    Engine::Tween _resetButtonTween;
    Engine::Tween _holdToDrawTween;
};
