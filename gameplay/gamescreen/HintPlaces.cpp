/*
 * Finds a spot for each visible hint every frame, working in screen pixels. The stage's lines are
 * measured once in world units and projected through the camera each frame, so a close-up changes
 * what counts as covered. A hint that is newly shown, or whose spot is no longer free, is tried at
 * four places in order of preference.
 */
#include "gameplay/gamescreen/HintPlaces.h"

#include <algorithm>
#include <optional>

#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/lines/LinePath.h"
#include "gameplay/stages/GameManager.h"
#include "platform/bezier.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace Engine;

Engine::Rect OnScreen(RectTransform* rt) {
    Canvas* canvas = rt ? rt->gameObject()->GetComponentInParent<Canvas>(true) : nullptr;
    auto map = canvas ? canvas->rootCanvas()->WorldToScreen(canvas->eventCamera()) : std::nullopt;
    if (!map) return {};
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Taking the smallest and largest of all four corners gives an upright box even if the
    // rectangle is turned or mirrored.
    Vector2 lo = map->Apply(c[0]), hi = lo;
    for (const Vector3& w : c) {
        const Vector2 p = map->Apply(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void HintPlaces::LateUpdate() {
    GameplayController* game = controller.get();
    Camera* cam = game ? game->Cam() : nullptr;
    if (!game || !cam) return;
    const Engine::Rect drawing = DrawingOnScreen(*game, *cam);
    bool onTitle = false;
    m_Shown.resize(hints.size(), false);
    for (size_t i = 0; i < hints.size(); ++i) {
        RectTransform* hint = hints[i].get();
        // Compares with the last frame's value, so it must come before m_Shown[i] is overwritten.
        // Entries added by the resize start false and count as just shown.
        const bool justShown = hint && hint->gameObject()->activeInHierarchy() && !m_Shown[i];
        m_Shown[i] = hint && hint->gameObject()->activeInHierarchy();
        if (!m_Shown[i]) continue;
        const float h = hint->sizeDelta().y;
        const Vector2 bottom{0.5f, 0.0f}, top{0.5f, 1.0f};
        // The middle two depend on the height so that the hint's near edge stays fixed: with h =
        // 100 the centres are 490 above the bottom and 480 below the top, which puts those edges
        // at 440 and 430.
        const Places places = {{bottom, 300.0f}, {bottom, 440.0f + h / 2}, {top, -430.0f - h / 2}, {top, kTitleY}};
        // Settled afresh each time it shows; while shown it moves only when its place is covered.
        if (justShown || !(Free(hint, drawing) && OnAPlace(hint, places))) Settle(hint, drawing, places);
        // Exact comparison works because MoveTo writes kTitleY unchanged, and no other place can
        // have that y: two are positive and the third is -430 or lower.
        onTitle = onTitle || hint->anchoredPosition().y == kTitleY;
    }
    // The level title gives way to a hint in its place, and comes back after it.
    if (GameObject* t = title.get(); t && t->activeSelf() == onTitle) t->SetActive(!onTitle);
}

void HintPlaces::Settle(RectTransform* hint, const Engine::Rect& drawing, const Places& places) const {
    const Place* best = nullptr;
    float least = 0;
    for (const Place& place : places) {
        // The hint is really moved to each candidate, because its screen rectangle is measured
        // from its transform.
        MoveTo(hint, place);
        // A place on a shown control is ruled out entirely, whereas one over the drawing stays a
        // candidate, ranked by the area covered.
        if (OnControl(hint)) continue;
        const float covered = Overlap(OnScreen(hint), drawing);
        if (!best || covered < least) {
            best = &place;
            least = covered;
        }
        if (covered <= 0) break;
    }
    // If every place touches a control, the first one is used.
    MoveTo(hint, best ? *best : places[0]);
}

void HintPlaces::MoveTo(RectTransform* rt, const Place& place) {
    // Values are written only when they differ, so a hint already in place is left untouched.
    if (rt->anchorMin() != place.anchor || rt->anchorMax() != place.anchor) rt->SetAnchors(place.anchor, place.anchor);
    if (rt->anchoredPosition() != Vector2{0, place.y}) rt->SetAnchoredPosition({0, place.y});
}

// Also fails when the hint's height has changed, since the middle places then have new offsets,
// and the hint is settled again.
bool HintPlaces::OnAPlace(RectTransform* rt, const Places& places) {
    for (const Place& p : places)
        if (rt->anchorMin() == p.anchor && rt->anchoredPosition() == Vector2{0, p.y}) return true;
    return false;
}

float HintPlaces::Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    // Negative when the rectangles are apart and zero when they only touch; neither counts as
    // overlap.
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return w > 0 && h > 0 ? w * h : 0.0f;
}

bool HintPlaces::OnControl(RectTransform* hint) const {
    const Engine::Rect at = OnScreen(hint);
    for (const Ref<RectTransform>& ref : controls)
        if (RectTransform* c = ref.get(); c && c->gameObject()->activeInHierarchy() && Overlap(at, OnScreen(c)) > 0)
            return true;
    return false;
}

bool HintPlaces::Free(RectTransform* hint, const Engine::Rect& drawing) const {
    return !OnControl(hint) && Overlap(OnScreen(hint), drawing) <= 0;
}

Engine::Rect HintPlaces::DrawingOnScreen(GameplayController& game, Camera& cam) {
    ::GameManager* stage = game.GameManager();
    if (!stage) return {};
    // Sampling the paths is repeated only when the stage changes; the projection below is done on
    // each call.
    if (stage != m_Stage.get()) {
        m_Stage = stage;
        m_World = WorldExtent(*stage);
    }
    if (m_World.width <= 0) return {};
    const Vector3 lo = cam.WorldToScreenPoint({m_World.xMin(), m_World.yMin(), 0});
    const Vector3 hi = cam.WorldToScreenPoint({m_World.xMax(), m_World.yMax(), 0});
    // The corners are sorted after projection and cut to the screen, so a drawing wholly outside
    // gives an empty rectangle and covers nothing.
    const float x0 = std::max(std::min(lo.x, hi.x), 0.0f), y0 = std::max(std::min(lo.y, hi.y), 0.0f);
    const float x1 = std::min(std::max(lo.x, hi.x), static_cast<float>(Screen::width()));
    const float y1 = std::min(std::max(lo.y, hi.y), static_cast<float>(Screen::height()));
    return x1 > x0 && y1 > y0 ? Engine::Rect(x0, y0, x1 - x0, y1 - y0) : Engine::Rect();
}

Engine::Rect HintPlaces::WorldExtent(const ::GameManager& stage) {
    // With the ink's and the markers' reach beyond the paths themselves.
    constexpr float reach = 0.25f;
    bool any = false;
    Vector2 lo, hi;
    for (LinePath* line : stage.LinePaths()) {
        BezierPathComponent* path = line ? line->Path() : nullptr;
        if (!path) continue;
        for (const Vector3& p : path->path().GetEvenlySpacedPoints(0.1f)) {
            // The first point sets both corners. Starting from a fixed corner would stretch the
            // extent to include it.
            lo = any ? Vector2{std::min(lo.x, p.x), std::min(lo.y, p.y)} : Vector2{p.x, p.y};
            hi = any ? Vector2{std::max(hi.x, p.x), std::max(hi.y, p.y)} : Vector2{p.x, p.y};
            any = true;
        }
    }
    if (!any) return {};
    // Lines from x = -3 to 3 give a left edge of -3.25 and a width of 6.5. The margin also keeps
    // the width positive for a straight vertical line, which DrawingOnScreen would otherwise take
    // for no drawing.
    return {lo.x - reach, lo.y - reach, hi.x - lo.x + 2 * reach, hi.y - lo.y + 2 * reach};
}
