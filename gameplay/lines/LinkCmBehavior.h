#pragma once
// The chain of drawing steps of a stage: runs the current step once per physics step, moves
// on when it completes, steps back on undo, and reports once when the last step is done.
#include <list>
#include <memory>

#include "gameplay/lines/CmBehavior.h"

class LinkCmBehavior {
public:
    using List = std::list<std::shared_ptr<CmBehavior>>;

    List cmBehaviors;
    // The current step; cmBehaviors.end() until the first run.
    List::iterator node = cmBehaviors.end();
    Engine::Action<> onComplete;

    LinkCmBehavior() = default;
    LinkCmBehavior(const LinkCmBehavior&) = delete;
    LinkCmBehavior& operator=(const LinkCmBehavior&) = delete;

    void Executed();
    void Undo();
    void Dispose();

    bool isComplete() const { return _isComplete; }
    // The current step, or null before the first run.
    CmBehavior* Current() const { return node == cmBehaviors.end() ? nullptr : node->get(); }

private:
    bool _isComplete = false;
};
