/*
 * Forwards a component's name, transform, enabled switch and coroutines to its game object, World
 * and Routines, falling back to null, a stored name or an empty handle while it is attached to
 * none.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace Engine {

Transform* Component::transform() const { return m_GameObject ? m_GameObject->transform() : nullptr; }

const std::string& Component::name() const { return m_GameObject ? m_GameObject->name() : m_Name; }
void Component::SetName(const std::string& name) {
    if (m_GameObject) m_GameObject->SetName(name);
}

void Component::SetEnabled(bool on) {
    // A repeated value returns early, so World hears of real flips alone, and by then the new flag
    // is stored.
    if (m_Enabled == on) return;
    m_Enabled = on;
    World::EnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return m_Enabled && m_GameObject && m_GameObject->activeInHierarchy(); }

Coroutine Component::StartCoroutine(Routine routine) {
    // An unattached or inactive owner gets an empty handle, and the routine never reaches
    // Routines.
    if (!m_GameObject || !m_GameObject->activeInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the the game object '" + name() + "' is inactive!");
        return {};
    }
    return Routines::Start(this, std::move(routine), true);
}

void Component::StopCoroutine(Coroutine c) { Routines::Stop(c); }
void Component::StopAllCoroutines() { Routines::StopAllOwnedBy(this); }

}  // namespace Engine
