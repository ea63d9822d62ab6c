/*
 * Lets a test check the order of hooks across components: hooks append the component's tag and
 * their own name to one process-wide list, which outlives a test and so has to be cleared between
 * tests.
 */
#pragma once
// A component that records its hooks into a shared journal ("name:Hook").
#include <string>
#include <vector>

#include "platform/engine.h"

namespace EngineTesting {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class HookRecorder : public Engine::Component {
public:
    std::string tag = "c";
    int updates = 0, fixedUpdates = 0;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        // Only the first step is noted, so running more frames adds no entries.
        if (fixedUpdates++ == 0) Note("FirstFixedUpdate");
    }
    void Update() override {
        if (updates++ == 0) Note("FirstUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& hook) { Journal().push_back(tag + ":" + hook); }
};

}  // namespace EngineTesting
