/*
 * Polls reachability on a timer and acts only when the result differs from isShowing, so a long
 * outage does not add the screen again at each test.
 */
#include "screens/CheckNoInternet.h"

#include "framework/core/GameEvent.h"
#include "framework/screens/Manager.h"
#include "screens/CheckNoInternetController.h"

using namespace Engine;

namespace {
// Registered during static initialization; the flag is static and would otherwise keep its value
// across a reset.
const bool g_ResetHook = [] {
    Runtime::AddResetHook([] { CheckNoInternet::rmcfRequireInternet = false; });
    return true;
}();
}  // namespace

void CheckNoInternet::Awake() {
    _instance = this;
    Object::DontDestroyOnLoad(gameObject());
}

void CheckNoInternet::OnDestroy() {
    // If a newer instance has already taken the reference, destroying the older one leaves it
    // alone.
    if (_instance.get() == this) _instance.reset();
}

void CheckNoInternet::Update() {
    if (!rmcfRequireInternet) return;
    if (timer > 3.0f) {
        const bool offline = Application::internetReachability() == NetworkReachability::NotReachable;
        if (offline && !isShowing) {
            Zarn::View::Manager::Add(CheckNoInternetController::CHECKNOINTERNET_SCENE_NAME);
            isShowing = true;
        } else if (!offline && isShowing) {
            GameEvent::Trigger(ReConnectInternet);
            isShowing = false;
        }
        timer = 0.0f;
        return;
    }
    timer += Time::deltaTime();
}
