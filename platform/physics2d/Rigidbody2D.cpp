/*
 * Advances 2D bodies once per physics phase and writes the result to their transforms. Awake
 * registers a body in a shared list, installing the hooks first if needed; StepAll then walks that
 * list, and OnDestroy takes the body out.
 */
#include "platform/physics2d/Rigidbody2D.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Engine {

namespace {

std::vector<Ref<Rigidbody2D>>& Bodies() {
    static std::vector<Ref<Rigidbody2D>> bodies;
    return bodies;
}

void StepAll() {
    auto& bodies = Bodies();
    std::erase_if(bodies, [](const Ref<Rigidbody2D>& b) { return !b; });
    const float dt = Time::fixedDeltaTime();
    // A copy: a body made during a step joins at the next one.
    std::vector<Ref<Rigidbody2D>> snapshot = bodies;
    // An entry is checked again here, since an earlier body's step may have left it empty or
    // disabled.
    for (auto& ref : snapshot) {
        Rigidbody2D* b = ref.get();
        if (b && b->isActiveAndEnabled()) b->Step(dt);
    }
}

void EnsureHooks() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Runtime::AddFrameHook(FramePhase::Physics, StepAll);
    // A reset empties the list but leaves `installed` set, so the hooks are not added twice.
    Runtime::AddResetHook([] { Bodies().clear(); });
}

}  // namespace

Vector2 Rigidbody2D::position() const {
    Vector3 p = transform()->position();
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vector2 p) {
    Vector3 cur = transform()->position();
    transform()->SetPosition({p.x, p.y, cur.z});
}

float Rigidbody2D::rotation() const { return transform()->eulerAngles().z; }

void Rigidbody2D::SetRotation(float degrees) {
    Vector3 e = transform()->eulerAngles();
    transform()->SetEulerAngles({e.x, e.y, degrees});
}

void Rigidbody2D::Step(float dt) {
    if (bodyType == RigidbodyType2D::Static) {
        // A move requested while static is dropped, not saved for a later change of type.
        m_HasPendingMove = false;
        return;
    }
    // A pending move replaces integration for this step; the velocity is kept and resumes at the
    // next one.
    if (m_HasPendingMove) {
        m_HasPendingMove = false;
        SetPosition(m_PendingMove);
        return;
    }
    if (m_Velocity.x != 0.0f || m_Velocity.y != 0.0f) SetPosition(position() + m_Velocity * dt);
}

void Rigidbody2D::Awake() {
    EnsureHooks();
    Bodies().push_back(Ref<Rigidbody2D>(this));
}

void Rigidbody2D::OnDestroy() {
    std::erase_if(Bodies(), [this](const Ref<Rigidbody2D>& b) { return !b || b.get() == this; });
}

}  // namespace Engine
