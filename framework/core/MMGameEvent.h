#pragma once
// A named event record that travels on the bus like GameEvent.
#include <string>
#include <utility>

struct MMGameEvent {
    std::string EventName;

    MMGameEvent() = default;
    explicit MMGameEvent(std::string newName) : EventName(std::move(newName)) {}

    static MMGameEvent e;

    static void Trigger(const std::string& newName);
};
