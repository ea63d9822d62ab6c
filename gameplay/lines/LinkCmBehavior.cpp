/*
 * Advances a list of drawing steps through one iterator, with at most one step updated per call.
 */
#include "gameplay/lines/LinkCmBehavior.h"

void LinkCmBehavior::Executed() {
    if (_isComplete || cmBehaviors.empty()) return;
    if (node == cmBehaviors.end()) node = cmBehaviors.begin();
    if ((*node)->IsComplete()) {
        auto next = std::next(node);
        if (next == cmBehaviors.end()) {
            _isComplete = true;
            onComplete();
            return;
        }
        node = next;
    }
    (*node)->CmFixedUpdate();
}

void LinkCmBehavior::Undo() {
    if (node == cmBehaviors.end()) return;
    const bool drew = (*node)->DrawSomething();
    (*node)->Reset();
    // A step already drawn on is only restarted; an untouched one also hands back to the step
    // before it, which restarts too.
    if (!drew && node != cmBehaviors.begin()) {
        --node;
        (*node)->Reset();
    }
}

void LinkCmBehavior::Dispose() {
    for (auto& step : cmBehaviors) step->Dispose();
}
