#pragma once
// A 2D body on a scene object. Kinematic bodies feel no gravity and no collisions: each physics
// step (after FixedUpdate) a pending MovePosition is applied, otherwise the velocity is
// integrated. Rotation is written straight to the object. The body drives the x and y of its
// object's world position and leaves z alone.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Kinematic;

    Vector2 position() const;
    // Moves the body at once (no pending move is kept).
    void SetPosition(Vector2 p);
    // Degrees about z.
    float rotation() const;
    void SetRotation(float degrees);
    Vector2 velocity() const { return m_Velocity; }
    void SetVelocity(Vector2 v) { m_Velocity = v; }

    // The body goes to `p` at the next physics step; a later call before that step wins.
    void MovePosition(Vector2 p) {
        m_PendingMove = p;
        m_HasPendingMove = true;
    }
    bool hasPendingMove() const { return m_HasPendingMove; }

    // One physics step of `dt` seconds for this body (the physics hook calls it).
    void Step(float dt);

    void Awake() override;
    void OnDestroy() override;

private:
    Vector2 m_Velocity{};
    Vector2 m_PendingMove{};
    bool m_HasPendingMove = false;
};

}  // namespace Engine
