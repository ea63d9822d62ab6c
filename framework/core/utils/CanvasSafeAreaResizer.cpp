/*
 * Anchors a panel to the safe area as fractions of the canvas's pixel size, with one shared record
 * of the last screen state seen. Awake joins the shared list and makes a first fit. In Update the
 * head of the list compares the screen with the record, then refits the panels or raises the
 * change event. OnDestroy leaves the list, so the next resizer becomes the head and takes over the
 * polling.
 */
#include "framework/core/utils/CanvasSafeAreaResizer.h"

#include <algorithm>

namespace Korvalen::Utils {

using namespace Engine;

namespace {
struct State {
    std::vector<CanvasSafeAreaResizer*> helpers;
    Action<> changed;
    bool screenChangeVarsInitialized = false;
    ScreenOrientation lastOrientation = ScreenOrientation::LandscapeLeft;
    Vector2 lastResolution{0, 0};
    Rect lastSafeArea{};
};

State& S() {
    static State state;
    static const bool resetHooked = [] {
        Runtime::AddResetHook([] {
            state.changed.Clear();
            state = State();
        });
        return true;
    }();
    (void)resetHooked;
    return state;
}

bool IsMobile() {
    const RuntimePlatform p = Application::platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

Vector2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }
}  // namespace

Action<>& CanvasSafeAreaResizer::OnResolutionOrOrientationChanged() { return S().changed; }

const std::vector<CanvasSafeAreaResizer*>& CanvasSafeAreaResizer::helpers() { return S().helpers; }

void CanvasSafeAreaResizer::Awake() {
    State& s = S();
    if (std::find(s.helpers.begin(), s.helpers.end(), this) == s.helpers.end()) s.helpers.push_back(this);
    if (!canvas) canvas = GetComponent<Canvas>();
    if (!rectTransform) rectTransform = dynamic_cast<RectTransform*>(transform());
    // Only the first resizer fills the record. If a later one overwrote it, a change not yet
    // reported by Update would be lost.
    if (!s.screenChangeVarsInitialized) {
        s.lastOrientation = Screen::orientation();
        s.lastResolution = ScreenSize();
        s.lastSafeArea = Screen::safeArea();
        s.screenChangeVarsInitialized = true;
    }
    ApplySafeArea();
}

void CanvasSafeAreaResizer::ApplySafeArea() {
    RectTransform* panel = safeAreaTransform.get();
    if (!panel) return;
    const Rect safe = Screen::safeArea();
    Rect pixels{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // The canvas's own pixel rectangle is preferred; the full screen size stands in when there is
    // no canvas.
    if (Canvas* c = canvas.get()) pixels = c->pixelRect();
    const float w = pixels.width, h = pixels.height;
    if (w <= 0 || h <= 0) return;
    // With a canvas of 1000 by 2000 and a safe area at (0, 100) of size 1000 by 1800, the anchors
    // are (0, 0.05) and (1, 0.95).
    panel->SetAnchors({safe.x / w, safe.y / h}, {(safe.x + safe.width) / w, (safe.y + safe.height) / h});
}

void CanvasSafeAreaResizer::Update() {
    State& s = S();
    if (s.helpers.empty() || s.helpers.front() != this) return;
    if (IsMobile() && Screen::orientation() != s.lastOrientation) {
        s.lastOrientation = Screen::orientation();
        // Storing the size here keeps the size check at the end from raising the event again for
        // the same rotation.
        s.lastResolution = ScreenSize();
        // On a rotation the listeners run before the panels are refitted below.
        s.changed.Invoke();
    }
    const Rect safe = Screen::safeArea();
    if (safe.x != s.lastSafeArea.x || safe.y != s.lastSafeArea.y || safe.width != s.lastSafeArea.width ||
        safe.height != s.lastSafeArea.height) {
        s.lastSafeArea = safe;
        // The loop walks a copy, so a change to the list during a refit does not invalidate the
        // iteration.
        for (CanvasSafeAreaResizer* r : std::vector<CanvasSafeAreaResizer*>(s.helpers)) r->ApplySafeArea();
    }
    if (ScreenSize() != s.lastResolution) {
        s.lastResolution = ScreenSize();
        s.changed.Invoke();
    }
}

void CanvasSafeAreaResizer::OnDestroy() {
    auto& h = S().helpers;
    h.erase(std::remove(h.begin(), h.end(), this), h.end());
}

}  // namespace Korvalen::Utils
