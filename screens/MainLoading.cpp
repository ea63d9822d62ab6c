/*
 * Draws the loading bar by moving a pen along a path and feeding its position to a paint surface
 * as if it were a finger. BarRoutine drives the progress each frame, while PolicyRoutine and
 * AcceptPolicy pause and resume it through _runLoading. The object outlives the "Main" scene,
 * since its end depends on an event from the stage loaded afterwards.
 */
#include "screens/MainLoading.h"

#include "framework/core/MMEventManager.h"
#include "framework/screens/Manager.h"
#include "gameplay/lines/FuncHelper.h"
#include "platform/bezier.h"
#include "platform/paint.h"
#include "platform/render/Camera.h"
#include "screens/PolicyController.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfigHelper.h"

using namespace Engine;
using Zarn::View::Manager;

void MainLoading::Awake() {
    MMSingleton<MainLoading>::Awake();
    MMEventManager::AddListener<GameEvent>(this);
    _listening = true;
    Object::DontDestroyOnLoad(gameObject());
}

void MainLoading::OnDestroy() {
    // Removes the listener only if Awake registered it.
    if (_listening) MMEventManager::RemoveListener<GameEvent>(this);
    _listening = false;
}

void MainLoading::Start() { StartCoroutine(BarRoutine()); }

void MainLoading::OnMMEvent(GameEvent e) {
    if (e.name == GameEvent::AcceptPolicy)
        _acceptPolicy = true;
    else if (e.name == GameEvent::GameLoaded)
        _canComplete = true;
}

Routine MainLoading::BarRoutine() {
    if (PlayerPrefs::GetInt(PolicyController::ACCEPT_POLICY, 0) == 0) StartCoroutine(PolicyRoutine());
    if (!_mainCam) _mainCam = Camera::main();
    // Cameras of greater depth draw later, so the bar stays above scenes with lower camera depths.
    if (Camera* cam = _mainCam.get()) cam->depth = 100.0f;
    Manager::SetSceneFadeDuration(0.0f);
    co_await NextFrame{};

    _progress = 0.0f;
    _loadBarCompleted = false;
    while (_progress < 1.0f) {
        if (_runLoading) {
            const float target = _targetLoadingValue;
            if (Transform* pen = _pen.get())
                if (BezierPathComponent* path = _path.get())
                    pen->SetPosition(path->GetPointAtTime(_progress, EndOfPathInstruction::Stop));
            PaintAtPen();
            // Steps are per frame: a target of 0.3 takes about 60 frames from empty, and creeping
            // another 0.1 beyond it about 500.
            _progress += _progress < target ? 0.005f : 0.0002f;
        }
        co_await NextFrame{};
    }
    // Must be set before the wait below: the start-up loads the stage only after seeing it, and
    // that stage's event sets _canComplete. The other order would leave both waiting.
    _loadBarCompleted = true;
    while (!_canComplete) co_await NextFrame{};

    onComplete.Invoke();
    if (Camera* cam = _mainCam.get()) cam->depth = 0.0f;
    Manager::SetSceneFadeDuration(0.15f);
    co_await WaitForSeconds(0.1f);
    Object::Destroy(gameObject());
}

void MainLoading::PaintAtPen() {
    Transform* pen = _pen.get();
    PaintManager* surface = _objectForPaint.get();
    FuncHelper* finger = FuncHelper::Instance();
    if (!pen || !surface || !finger) return;
    const Vector3 screen = finger->WorldToScreenPoint(pen->position());
    if (PaintObject* paint = surface->paintObject()) paint->OnMouseButton({screen.x, screen.y}, 1.0f);
}

Routine MainLoading::PolicyRoutine() {
    co_await WaitForSeconds(3.0f);
    if (!FirebaseRemoteConfigHelper::GetBool("show_policy", false)) co_return;
    // BarRoutine keeps running but neither paints nor advances until AcceptPolicy sets this again.
    _runLoading = false;
    if (GameObject* panel = _policy.get()) panel->SetActive(true);
}

void MainLoading::AcceptPolicy() {
    _runLoading = true;
    PlayerPrefs::SetInt(PolicyController::ACCEPT_POLICY, 1);
    FirebaseManager::LogEvent("Policy_Btn_Accept_Tap");
    if (GameObject* panel = _policy.get()) panel->SetActive(false);
}

void MainLoading::OpenPolicy() {
    FirebaseManager::LogEvent("Policy_Btn_OpenPolicy_Tap");
    Application::OpenURL(urlPolicy);
}
