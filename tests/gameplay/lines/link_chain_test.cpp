// The drawing step chain with scripted steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/lines/LinkCmBehavior.h"

namespace {

// A step that records what the chain does to it and completes or draws when told.
class ScriptedStep : public CmBehavior {
public:
    // The name is an inherited member, so it is set in the body; a constructor's initializer list
    // can only name the class's own members and bases.
    ScriptedStep(std::string n, std::vector<std::string>* journal) : m_Journal(journal) { name = std::move(n); }
    void Initialized() override { _initialized = true; }
    void CmFixedUpdate() override { m_Journal->push_back(name + ".run"); }
    // Both flags are cleared so that a step taken back can be completed or drawn again; the
    // initialized mark stays set.
    void Reset() override {
        m_Journal->push_back(name + ".reset");
        _isComplete = false;
        _drawSomething = false;
    }
    void Dispose() override { m_Journal->push_back(name + ".dispose"); }
    void Complete() { _isComplete = true; }
    void Draw() { _drawSomething = true; }

private:
    // Borrowed, not owned. The vector has to outlive every call the chain makes to the step.
    std::vector<std::string>* m_Journal;
};

class LinkChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each step is held twice: the chain sees it as a CmBehavior, while steps keeps the
        // scripted type, so a test can call Complete and Draw on it.
        for (const char* n : {"a", "b", "c"}) {
            steps.push_back(std::make_shared<ScriptedStep>(n, &journal));
            chain.cmBehaviors.push_back(steps.back());
        }
        chain.onComplete += [this] { ++completions; };
    }
    LinkCmBehavior chain;
    std::vector<std::shared_ptr<ScriptedStep>> steps;
    std::vector<std::string> journal;
    int completions = 0;
};

TEST_F(LinkChainTest, ACompletedStepIsReplacedBySuccessorInTheSamePhysicsStep) {
    chain.Executed();
    steps[0]->Complete();
    // The first call made "a" current and ran it. This one finds "a" complete, moves on and runs
    // "b" at once, so the journal has neither a second "a.run" nor an idle call between the two.
    chain.Executed();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.run", "b.run"}));
    EXPECT_EQ(chain.Current(), steps[1].get());
}

TEST_F(LinkChainTest, CompletesOnceWhenTheLastStepIsFoundComplete) {
    chain.Executed();
    for (auto& s : steps) {
        s->Complete();
        chain.Executed();
    }
    // In the loop, completing "a" runs "b", completing "b" runs "c", and completing "c" raises the
    // event. This extra call shows that a finished chain neither raises it again nor runs its last
    // step again.
    chain.Executed();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(chain.isComplete());
    EXPECT_EQ(journal, (std::vector<std::string>{"a.run", "b.run", "c.run"}));
}

TEST(LinkChain, AnEmptyChainNeverCompletes) {
    LinkCmBehavior chain;
    int completions = 0;
    chain.onComplete += [&] { ++completions; };
    for (int i = 0; i < 5; ++i) chain.Executed();
    chain.Undo();
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(chain.isComplete());
}

TEST_F(LinkChainTest, UndoRules) {
    struct Case {
        const char* what;
        int current;  // index of the current step
        bool currentDrew;
        int currentAfter;
        // The expected journal of the undo, in order: the current step is reset before the one it
        // falls back to.
        std::vector<std::string> resets;
    } cases[] = {
        {"a step that drew is only cleared", 1, true, 1, {"b.reset"}},
        {"a step with nothing drawn takes back the one before", 1, false, 0, {"b.reset", "a.reset"}},
        {"the first step has nothing before it", 0, false, 0, {"a.reset"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkCmBehavior fresh;
        std::vector<std::shared_ptr<ScriptedStep>> s;
        std::vector<std::string> log;
        for (const char* n : {"a", "b", "c"}) {
            s.push_back(std::make_shared<ScriptedStep>(n, &log));
            fresh.cmBehaviors.push_back(s.back());
        }
        fresh.Executed();
        // Each round completes the current step and lets the chain advance, so current = 1 takes
        // one round after the first Executed, and current = 0 takes none.
        for (int i = 0; i < c.current; ++i) {
            s[static_cast<size_t>(i)]->Complete();
            fresh.Executed();
        }
        if (c.currentDrew) s[static_cast<size_t>(c.current)]->Draw();
        // The runs from the set-up are dropped here, so the comparison sees only what Undo does.
        log.clear();
        fresh.Undo();
        EXPECT_EQ(log, c.resets);
        EXPECT_EQ(fresh.Current(), s[static_cast<size_t>(c.currentAfter)].get());
    }
}

TEST_F(LinkChainTest, UndoBeforeTheFirstRunDoesNothingAndDisposeReachesEveryStep) {
    chain.Undo();
    EXPECT_TRUE(journal.empty());
    // No step has run yet, so disposal goes through the whole list in chain order and does not
    // depend on a current step.
    chain.Dispose();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.dispose", "b.dispose", "c.dispose"}));
}

}  // namespace
