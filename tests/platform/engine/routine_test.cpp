/*
 * Checks how coroutines, task delays and the dispatcher queue are resumed by the frame loop. The
 * routines push marks to a trace as they pass each point, and the tests run frames and compare the
 * trace, so both order and frame counts are covered. Work started on a component is tied to that
 * component and ends when its object is destroyed. The fixture supplies one started host for the
 * tests that need no owner of their own.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/dispatcher.h"
#include "platform/tasks.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using namespace EngineTesting;

namespace {
class Host : public Component {};

class Routines_ : public EngineTest {
protected:
    Host* host = nullptr;
    std::vector<std::string> trace;
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
        Frames(1);
    }
    // Returns how many frames it took for the mark to appear, counting from 1, or -1 if it did not
    // within `max`. A mark already in the trace gives 1, because a frame is run before the first
    // look.
    int FramesUntil(const std::string& mark, int max = 600) {
        for (int i = 1; i <= max; ++i) {
            Frames(1);
            if (std::find(trace.begin(), trace.end(), mark) != trace.end()) return i;
        }
        return -1;
    }
};
}  // namespace

TEST_F(Routines_, RunSynchronouslyUpToTheFirstWait) {
    auto r = [this]() -> Routine {
        trace.push_back("before");
        co_await NextFrame{};
        trace.push_back("after");
    };
    host->StartCoroutine(r());
    EXPECT_EQ(trace, (std::vector<std::string>{"before"}));
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "after"}));
}

TEST_F(Routines_, TwoStartsInOneFrameSeeEachOthersEffects) {
    bool busy = false;
    // The name is taken by value: a coroutine keeps its parameters across waits, but a reference
    // to the caller's temporary would dangle.
    auto load = [&](std::string name) -> Routine {
        if (busy) {
            trace.push_back(name + ":busy");
            co_return;
        }
        // Set before the first wait, and StartCoroutine runs up to that point, so the second start
        // finds it already true.
        busy = true;
        trace.push_back(name + ":loading");
        co_await WaitForSeconds(0.5f);
        busy = false;
    };
    host->StartCoroutine(load("first"));
    host->StartCoroutine(load("second"));
    EXPECT_EQ(trace, (std::vector<std::string>{"first:loading", "second:busy"}));
}

TEST_F(Routines_, ScaledWaitStandsStillAtTimeScaleZeroRealTimeWaitDoesNot) {
    auto scaled = [this]() -> Routine {
        co_await WaitForSeconds(0.1f);
        trace.push_back("scaled");
    };
    auto real = [this]() -> Routine {
        co_await WaitForSecondsRealtime(0.1f);
        trace.push_back("real");
    };
    Time::SetTimeScale(0);
    host->StartCoroutine(scaled());
    host->StartCoroutine(real());
    // 0.1 s at 60 frames a second is 6 frames, although scaled time stands still.
    EXPECT_EQ(FramesUntil("real"), 6);
    Frames(60);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "scaled"), 0);
    Time::SetTimeScale(1);
    EXPECT_GT(FramesUntil("scaled"), 0);
}

TEST_F(Routines_, ShortRealTimeWaitLastsAtLeastOneFrame) {
    int waits = 0;
    auto r = [&]() -> Routine {
        float budget = 0.05f;
        while (budget > 0) {
            co_await WaitForSecondsRealtime(0.01f);
            // The budget falls by the time asked for, not by the time passed, so 0.05 s takes
            // about five waits. Four frames therefore end with the loop still going.
            budget -= 0.01f;
            ++waits;
        }
    };
    host->StartCoroutine(r());
    Frames(4);
    EXPECT_EQ(waits, 4);  // one wait per frame however short
}

TEST_F(Routines_, WaitUntilFixedUpdateEndOfFrameAndNested) {
    bool flag = false;
    auto inner = [this]() -> Routine {
        trace.push_back("inner-start");
        co_await NextFrame{};
        trace.push_back("inner-end");
    };
    // The flag is captured by reference, so that setting it later is seen; `inner` is copied into
    // the closure.
    auto outer = [&, inner]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        trace.push_back("until");
        co_await WaitForFixedUpdate{};
        EXPECT_TRUE(Time::inFixedTimeStep());
        trace.push_back("fixed");
        // Waits for the nested routine to finish, not just to start, so "inner-end" must come
        // before "after-inner".
        co_await inner();
        trace.push_back("after-inner");
        co_await WaitForEndOfFrame{};
        trace.push_back("eof");
    };
    host->StartCoroutine(outer());
    Frames(3);
    EXPECT_TRUE(trace.empty());
    flag = true;
    EXPECT_GT(FramesUntil("eof", 10), 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"until", "fixed", "inner-start", "inner-end", "after-inner", "eof"}));
}

TEST_F(Routines_, StopByHandleAndWithTheOwner) {
    auto forever = [this](std::string name) -> Routine {
        for (;;) {
            trace.push_back(name);
            co_await NextFrame{};
        }
    };
    Coroutine a = host->StartCoroutine(forever("a"));
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    other->StartCoroutine(forever("b"));
    auto* third = GameObject::Create("third")->AddComponent<Host>();
    third->StartCoroutine(forever("c"));
    Frames(1);
    host->StopCoroutine(a);
    Object::Destroy(other->gameObject());
    // Three ways to end a routine: by handle, by destroying the owner and by deactivating it. The
    // first and the last act at once.
    third->gameObject()->SetActive(false);
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"b"}));  // a destroyed object lives to the end of the frame
    trace.clear();
    Frames(3);
    EXPECT_TRUE(trace.empty());
    third->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_TRUE(trace.empty());  // deactivation stopped it for good
}

TEST_F(Routines_, ExceptionInARoutineIsLoggedAndOthersGoOn) {
    auto bad = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    };
    auto good = [this]() -> Routine {
        co_await NextFrame{};
        co_await NextFrame{};
        trace.push_back("good");
    };
    host->StartCoroutine(bad());
    host->StartCoroutine(good());
    // The bad routine throws in the first frame and the good one needs two, so its mark shows that
    // it was resumed after the failure.
    Frames(3);
    EXPECT_TRUE(log.Contains(LogType::Exception, "routine failed"));
    EXPECT_EQ(trace, (std::vector<std::string>{"good"}));
}

TEST_F(Routines_, TaskDelaysAreCancelledWithTheirOwner) {
    auto task = [this](int ms, DelayType type) -> Task {
        co_await Tasks::Delay(ms, type);
        trace.push_back("done " + std::to_string(ms));
    };
    Tasks::Run(host, task(100, DelayType::DeltaTime));
    auto* doomed = GameObject::Create("doomed")->AddComponent<Host>();
    // Would be due after three frames, but its owner goes at the end of the first, so "done 50"
    // must never appear.
    Tasks::Run(doomed, task(50, DelayType::Realtime));
    Object::Destroy(doomed->gameObject());
    EXPECT_EQ(FramesUntil("done 100", 20), 6);
    Frames(10);
    EXPECT_EQ(trace, (std::vector<std::string>{"done 100"}));
}

TEST_F(Routines_, DispatcherDrainsItemsFromAnotherThreadInOrderOncePerFrame) {
    std::vector<int> seen;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) Dispatcher::Enqueue([&seen, i] { seen.push_back(i); });
    });
    // Joining first puts all 100 items in the queue ahead of the nested one below, which fixes the
    // expected order.
    worker.join();
    Dispatcher::Enqueue([&] { Dispatcher::Enqueue([&] { seen.push_back(-1); }); });
    EXPECT_TRUE(seen.empty());
    Frames(1);
    // Exactly 100: the item queued from within the pass is not run in it.
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], i);
    Frames(1);  // queued during a pass: runs at the next one
    EXPECT_EQ(seen.back(), -1);
}
