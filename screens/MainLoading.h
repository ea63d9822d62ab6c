#pragma once
// The start-up loading bar: a pen draws the bar along a curve, moving fast up to the target
// the start-up raises and creeping beyond it, so it never stands still. Full, it waits for the
// first stage's "GameLoaded", runs onComplete (the gameplay screen shows its home overlay),
// gives the camera depth and the scene fade back and destroys itself. On a launch whose
// privacy policy is not accepted yet, remote configuration may halt it after 3 s under the
// policy panel until the player accepts.
#include <string>

#include "framework/core/GameEvent.h"
#include "framework/core/MMEventListener.h"
#include "framework/core/MMSingleton.h"
#include "platform/engine.h"

namespace Engine {
class BezierPathComponent;
class Camera;
class PaintManager;
}  // namespace Engine

class MainLoading : public MMSingleton<MainLoading>, public MMEventListener<GameEvent> {
public:
    // Scene wiring.
    Engine::Ref<Engine::BezierPathComponent> _path;
    Engine::Ref<Engine::PaintManager> _objectForPaint;
    Engine::Ref<Engine::Transform> _pen;
    Engine::Ref<Engine::Camera> _mainCam;  // the main camera when empty
    Engine::Ref<Engine::GameObject> _policy;
    std::string urlPolicy;

    Engine::Action<> onComplete;
    float _targetLoadingValue = 0.0f;
    bool _runLoading = true;
    bool _loadBarCompleted = false;
    bool _canComplete = false;
    bool _acceptPolicy = true;
    float _minLoading = 4.0f;

    void SetTargetLoading(float target) { _targetLoadingValue = target; }
    bool LoadBarCompleted() const { return _loadBarCompleted; }
    // The bar's progress along its path, 0 to 1.
    float Progress() const { return _progress; }
    void OnMMEvent(GameEvent e) override;
    void SetCanComplete() { _canComplete = true; }
    // The policy panel's buttons.
    void AcceptPolicy();
    void OpenPolicy();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine BarRoutine();
    Engine::Routine PolicyRoutine();
    void PaintAtPen();
    float _progress = 0.0f;
    bool _listening = false;
};
