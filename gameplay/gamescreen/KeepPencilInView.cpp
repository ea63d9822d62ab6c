/*
 * Holds the pencil's body inside a screen rectangle while a colouring step is in its Painting
 * state. Each late update converts that rectangle to world space, strips outward velocity, and
 * moves the body back to the edge only if it has already been inside during this step.
 */
#include "gameplay/gamescreen/KeepPencilInView.h"

#include <algorithm>

#include "gameplay/colouring/CmFollowFinger.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/lines/PencilControl.h"
#include "platform/physics2d.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

using namespace Engine;

Engine::Rect KeepPencilInView::AreaOnScreen() const {
    const Canvas* c = canvas.get();
    const float s = c ? c->scaleFactor() : 1.0f;
    const Engine::Rect safe = Screen::safeArea();
    const float x0 = safe.xMin() + area.xMin() * s, y0 = safe.yMin() + area.yMin() * s;
    // Right and top margins count back from the far edges: with s = 1.5 and a 1620 x 2880 safe
    // area at the origin, xMax 1050 gives 1620 - 30 * 1.5 = 1575.
    const float x1 = safe.xMax() - (1080.0f - area.xMax()) * s, y1 = safe.yMax() - (1920.0f - area.yMax()) * s;
    return {x0, y0, x1 - x0, y1 - y0};
}

void KeepPencilInView::LateUpdate() {
    GameplayController* game = controller.get();
    PencilControl* pencil = PencilControl::Instance();
    Camera* cam = game ? game->Cam() : nullptr;
    if (!game || !pencil || !cam || game->LinkCmBehavior().isComplete()) return;
    auto* seg = dynamic_cast<CmFollowFinger*>(game->LinkCmBehavior().Current());
    auto* body = pencil->gameObject()->GetComponent<Rigidbody2D>();
    if (!seg || seg->State() != CmFollowFinger::CmState::Painting || !body) return;
    const Engine::Rect onScreen = AreaOnScreen();
    const Vector3 low = cam->ScreenToWorldPoint({onScreen.xMin(), onScreen.yMin(), 0});
    const Vector3 high = cam->ScreenToWorldPoint({onScreen.xMax(), onScreen.yMax(), 0});
    if (seg != m_Segment) {
        m_Segment = seg;
        m_WasInside = false;
    }
    Vector2 p = body->position(), v = body->velocity();
    const Vector2 inside{std::clamp(p.x, low.x, high.x), std::clamp(p.y, low.y, high.y)};
    if (inside == p) {
        m_WasInside = true;
        return;
    }
    // Beyond the right edge inside.x - p.x is negative, so a positive v.x makes the product
    // negative and is zeroed; inward velocity survives.
    if (inside.x != p.x && (inside.x - p.x) * v.x < 0) v.x = 0;
    if (inside.y != p.y && (inside.y - p.y) * v.y < 0) v.y = 0;
    body->SetVelocity(v);
    // Back to the edge once it has been inside (not while the close-up is still moving in).
    if (m_WasInside) body->SetPosition(inside);
}
