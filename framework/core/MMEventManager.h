#pragma once
// The typed publish/subscribe bus: listeners subscribe for one record type and are called
// synchronously, newest first, whenever a record of that type is triggered. Main thread only.
#include <algorithm>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "framework/core/MMEventListener.h"
#include "platform/engine/Log.h"

class MMEventManager {
public:
    template <class T>
    static void AddListener(MMEventListener<T>* listener) {
        Add(std::type_index(typeid(T)), static_cast<MMEventListenerBase*>(listener));
    }
    template <class T>
    static void RemoveListener(MMEventListener<T>* listener) {
        Remove(std::type_index(typeid(T)), static_cast<MMEventListenerBase*>(listener));
    }
    // Calls every listener of T, from the newest subscriber to the oldest. Listeners that
    // subscribe during the call wait for the next trigger; one that unsubscribes itself does
    // not keep the older ones from being called.
    template <class T>
    static void TriggerEvent(T newEvent) {
        std::shared_ptr<List> list = Find(std::type_index(typeid(T)));
        if (!list) return;
        // The subscribers at the start; each is called only while it is still subscribed (one
        // removed or destroyed by an earlier handler is skipped).
        const List subscribers = *list;
        for (auto it = subscribers.rbegin(); it != subscribers.rend(); ++it) {
            if (std::find(list->begin(), list->end(), *it) == list->end()) continue;
            auto* listener = dynamic_cast<MMEventListener<T>*>(*it);
            if (Engine::Debug::Assert(listener != nullptr, "a listener on the bus does not listen for its record type"))
                listener->OnMMEvent(newEvent);
        }
    }
    static bool SubscriptionExists(std::type_index type, const MMEventListenerBase* receiver);

    // Forgets every subscription (done when the engine restarts its world).
    static void Clear();
    // Removes `listener` from every list (its destructor does).
    static void RemoveEverywhere(const MMEventListenerBase* listener);

private:
    using List = std::vector<MMEventListenerBase*>;
    static void Add(std::type_index type, MMEventListenerBase* listener);
    static void Remove(std::type_index type, MMEventListenerBase* listener);
    static std::shared_ptr<List> Find(std::type_index type);
    // A running trigger keeps its list alive even when the type's entry is removed meanwhile.
    static std::map<std::type_index, std::shared_ptr<List>>& _subscribersList();
};
