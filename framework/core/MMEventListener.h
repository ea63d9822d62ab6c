#pragma once
// Listener interfaces of the event bus. One object may listen for several record types; the
// common base is virtual so the bus sees one identity per listener.

// What the bus stores every listener as. A listener destroyed while still subscribed leaves
// every list of the bus.
class MMEventListenerBase {
public:
    MMEventListenerBase() = default;
    MMEventListenerBase(const MMEventListenerBase&) {}  // a copy starts with no subscriptions
    MMEventListenerBase& operator=(const MMEventListenerBase&) { return *this; }
    virtual ~MMEventListenerBase();
};

// A listener for records of type T, called with the record by value.
template <class T>
class MMEventListener : public virtual MMEventListenerBase {
public:
    virtual void OnMMEvent(T eventType) = 0;
};
