/*
 * Sets its object's active state at Awake and, when asked to listen, again at each debug mode
 * change. The later checks come from the event and not from Update, so they can also bring back an
 * object that was hidden.
 */
#include "framework/core/utils/DebugSwitchActive.h"

#include "platform/format.h"

namespace Korvalen::Utils {

void DebugSwitchActive::Awake() {
    if (listenToDebugModeChange) {
        Engine::Ref<DebugSwitchActive> self = this;
        m_Listener = DebugManager::OnDebugModeChange().Add([self](bool) {
            if (self) self->CheckCanShow();
        });
    }
    CheckCanShow();
}

void DebugSwitchActive::OnDestroy() {
    if (m_Listener) DebugManager::OnDebugModeChange().Remove(m_Listener);
    m_Listener = 0;
}

bool DebugSwitchActive::CheckCanShow() {
    // ShowOnlyInDebugMode needs a development build too, because IsDebugMode tests both the build
    // and the mode.
    const bool visible =
        mode == Modes::ShowInDebugBuild ? Engine::Application::isDevelopmentBuild() : DebugManager::IsDebugMode();
    gameObject()->SetActive(visible);
    return visible;
}

void DebugSwitchActive::OnValidate() {
    if (mode != Modes::ShowOnlyInDebugMode && mode != Modes::ShowInDebugBuild)
        Engine::Debug::LogError(Engine::Format("Field [mode] of {0} has invalid value [{1}]", gameObject()->name(),
                                               static_cast<int>(mode)));
}

}  // namespace Korvalen::Utils
