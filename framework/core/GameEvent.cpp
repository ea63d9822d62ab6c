/*
 * Writes the name into the shared record, then triggers a copy of it.
 */
#include "framework/core/GameEvent.h"

#include "framework/core/MMEventManager.h"

GameEvent GameEvent::e;

void GameEvent::Trigger(const std::string& name) {
    e.name = name;
    MMEventManager::TriggerEvent<GameEvent>(e);
}
