/*
 * Keeps a list of components with their step functions and runs it once per frame from a Tweens
 * frame hook that the first Add installs. Remove only empties an entry's reference, so indices
 * stay valid while StepAll is walking; the sweep at the end of the pass erases emptied entries.
 */
#include "platform/animation/Stepper.h"

#include <exception>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Runtime.h"

namespace Engine::detail {
namespace {

struct Entry {
    Ref<Component> component;
    // Only compared, never dereferenced, so it may outlive the component.
    const Component* raw;
    AnimationStepper::StepFn step;
};

std::vector<Entry> g_Entries;
bool g_Installed = false;

void StepAll() {
    const size_t n = g_Entries.size();  // players made during this pass start next frame
    // Indexed because a step may add entries and reallocate the vector; the second bound covers a
    // list that shrinks mid-pass.
    for (size_t i = 0; i < n && i < g_Entries.size(); ++i) {
        Component* c = g_Entries[i].component.get();
        if (!c || c->IsDestroyRequested() || !c->isActiveAndEnabled()) continue;
        try {
            g_Entries[i].step(c);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
    std::erase_if(g_Entries, [](const Entry& e) { return !e.component; });
}

void Install() {
    if (g_Installed) return;
    g_Installed = true;
    Runtime::AddFrameHook(FramePhase::Tweens, [] {
        if (!g_Entries.empty()) StepAll();
    });
    Runtime::AddResetHook([] { g_Entries.clear(); });
}

}  // namespace

void AnimationStepper::Add(Component* c, StepFn step) {
    if (!c || !step) return;
    Install();
    // An entry emptied by Remove does not count as a duplicate, so a component can be added again
    // before the sweep.
    for (auto& e : g_Entries)
        if (e.raw == c && e.component) return;
    g_Entries.push_back({Ref<Component>(c), c, step});
}

void AnimationStepper::Remove(Component* c) {
    for (auto& e : g_Entries)
        if (e.raw == c) e.component.reset();
}

}  // namespace Engine::detail
