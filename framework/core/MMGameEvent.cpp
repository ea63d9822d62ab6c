/*
 * Puts the new name in the shared record and triggers a copy.
 */
#include "framework/core/MMGameEvent.h"

#include "framework/core/MMEventManager.h"

MMGameEvent MMGameEvent::e;

void MMGameEvent::Trigger(const std::string& newName) {
    e.EventName = newName;
    MMEventManager::TriggerEvent<MMGameEvent>(e);
}
