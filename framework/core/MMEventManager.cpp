/*
 * Keeps the bus's subscriptions in one map, with a list per record type ordered from oldest to
 * newest. A type's entry appears with its first subscription and goes when removals empty its
 * list, so a missing entry means no listeners. Lists are shared pointers, so a trigger that took
 * one through Find can finish after the entry is gone.
 */
#include "framework/core/MMEventManager.h"

#include <algorithm>

#include "platform/engine/Runtime.h"

std::map<std::type_index, std::shared_ptr<MMEventManager::List>>& MMEventManager::_subscribersList() {
    // Never destroyed: listeners that outlive the program's statics still leave it on destruction.
    static auto& subscribers = *new std::map<std::type_index, std::shared_ptr<List>>;
    // Listeners belong to the world; a new world starts with none.
    static const bool resetHooked = [] {
        Engine::Runtime::AddResetHook([] { subscribers.clear(); });
        return true;
    }();
    (void)resetHooked;
    return subscribers;
}

void MMEventManager::Add(std::type_index type, MMEventListenerBase* listener) {
    auto& subscribers = _subscribersList();
    auto it = subscribers.find(type);
    if (it == subscribers.end()) it = subscribers.emplace(type, std::make_shared<List>()).first;
    // A repeated subscription is ignored, so a listener is called once per trigger and one Remove
    // is enough.
    if (SubscriptionExists(type, listener)) return;
    it->second->push_back(listener);
}

void MMEventManager::Remove(std::type_index type, MMEventListenerBase* listener) {
    auto& subscribers = _subscribersList();
    auto it = subscribers.find(type);
    if (it == subscribers.end()) return;
    List& list = *it->second;
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        if (list[i] != listener) continue;
        list.erase(list.begin() + i);
        // Erasing the entry can destroy the list behind the `list` reference, so nothing may use
        // it afterwards.
        if (list.empty()) subscribers.erase(it);
        return;
    }
}

bool MMEventManager::SubscriptionExists(std::type_index type, const MMEventListenerBase* receiver) {
    auto& subscribers = _subscribersList();
    auto it = subscribers.find(type);
    if (it == subscribers.end()) return false;
    const List& list = *it->second;
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
        if (list[i] == receiver) return true;
    return false;
}

std::shared_ptr<MMEventManager::List> MMEventManager::Find(std::type_index type) {
    auto& subscribers = _subscribersList();
    auto it = subscribers.find(type);
    return it == subscribers.end() ? nullptr : it->second;
}

void MMEventManager::Clear() { _subscribersList().clear(); }

void MMEventManager::RemoveEverywhere(const MMEventListenerBase* listener) {
    auto& subscribers = _subscribersList();
    for (auto it = subscribers.begin(); it != subscribers.end();) {
        List& list = *it->second;
        // A running trigger holds its list and its position: it skips the removed entry.
        list.erase(std::remove(list.begin(), list.end(), listener), list.end());
        // Erasing invalidates the iterator, so the loop continues from the one that erase returns.
        it = list.empty() ? subscribers.erase(it) : std::next(it);
    }
}

// The derived parts are already destroyed here, so the pointer is only compared, never called
// through.
MMEventListenerBase::~MMEventListenerBase() { MMEventManager::RemoveEverywhere(this); }
