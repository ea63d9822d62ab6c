#pragma once
// Shorthands that subscribe and unsubscribe a listener on the event bus.
#include "framework/core/MMEventManager.h"

struct EventRegister {
    template <class T>
    static void MMEventStartListening(MMEventListener<T>* caller) {
        MMEventManager::AddListener<T>(caller);
    }
    template <class T>
    static void MMEventStopListening(MMEventListener<T>* caller) {
        MMEventManager::RemoveListener<T>(caller);
    }
};
