#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/sdk/SdkThread.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using Engine::Sdk::SdkThread;

namespace {

// What ran, from the worker, in order.
struct Journal {
    std::mutex mutex;
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    void Add(int id) {
        std::lock_guard<std::mutex> lock(mutex);
        ran.push_back(id);
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<int> Ran() {
        std::lock_guard<std::mutex> lock(mutex);
        return ran;
    }
};

class SdkThreadTest : public EngineTesting::EngineTest {};

TEST_F(SdkThreadTest, HeadlessRunsDueCallbacksOnTheWorkerAtFrameStartsInDueOrder) {
    SdkThread worker("test");
    Journal journal;
    // Posted out of order; 0.2 twice to check posting order among equal due times.
    worker.Post(0.2, [&] { journal.Add(3); });
    worker.Post(0.05, [&] { journal.Add(1); });
    worker.Post(0.2, [&] { journal.Add(4); });
    worker.Post(0.1, [&] { journal.Add(2); });

    Frames(2);  // 0.033 s
    EXPECT_TRUE(journal.Ran().empty());
    Frames(2);  // 0.067 s
    EXPECT_EQ(journal.Ran(), (std::vector<int>{1}));
    Frames(4);  // 0.133 s
    EXPECT_EQ(journal.Ran(), (std::vector<int>{1, 2}));
    Frames(5);  // 0.217 s
    EXPECT_EQ(journal.Ran(), (std::vector<int>{1, 2, 3, 4}));
    for (auto id : journal.threads) EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(worker.Pending(), 0u);
}

TEST_F(SdkThreadTest, ResultsAreVisibleToTheMainThreadInTheFrameTheyFire) {
    SdkThread worker("test");
    std::atomic<int> value{0};
    std::vector<int> seenAtUpdate;
    struct Probe : Component {
        std::atomic<int>* value = nullptr;
        std::vector<int>* seen = nullptr;
        void Update() override { seen->push_back(value->load()); }
    };
    auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
    probe->value = &value;
    probe->seen = &seenAtUpdate;
    worker.Post(0.0, [&] {
        value = 1;
        // Posted from the worker and already due: runs in the same drain.
        worker.Post(0.0, [&] { value = 2; });
    });
    Frames(1);
    ASSERT_EQ(seenAtUpdate.size(), 1u);
    EXPECT_EQ(seenAtUpdate[0], 2);
}

TEST_F(SdkThreadTest, WorkPostedFromAnotherThreadBetweenFramesRunsAtTheFrameItIsDueBy) {
    SdkThread worker("test");
    Journal journal;
    Frames(3);  // frames with nothing due
    std::thread([&] {
        worker.Post(0.0, [&] { journal.Add(1); });
        worker.Post(0.06, [&] { journal.Add(2); });  // between the third and fourth frame after
    }).join();
    EXPECT_TRUE(journal.Ran().empty());
    Frames(1);
    EXPECT_EQ(journal.Ran(), (std::vector<int>{1}));
    Frames(2);
    EXPECT_EQ(journal.Ran(), (std::vector<int>{1}));
    Frames(1);
    EXPECT_EQ(journal.Ran(), (std::vector<int>{1, 2}));
}

TEST_F(SdkThreadTest, EngineRestartDropsPendingCallbacks) {
    SdkThread worker("test");
    std::atomic<bool> ran{false};
    worker.Post(0.1, [&] { ran = true; });
    Restart();
    Frames(20);
    EXPECT_FALSE(ran);
}

TEST_F(SdkThreadTest, AThrowingCallbackIsLoggedAndTheWorkerGoesOn) {
    SdkThread worker("test");
    std::atomic<bool> ran{false};
    worker.Post(0.0, [] { throw std::runtime_error("boom"); });
    worker.Post(0.0, [&] { ran = true; });
    Frames(2);  // the log line reaches the main thread through the dispatcher
    EXPECT_TRUE(ran);
    EXPECT_TRUE(log.Contains(LogType::Exception, "test: boom"));
}

// A backend that claims a window: the worker then keeps real time between frames.
class WindowLike : public Backend {
public:
    double NextFrameDelta() override { return 1.0 / 60.0; }
    void PollEvents(std::vector<InputEvent>&) override {}
    bool headless() const override { return false; }
};

TEST_F(SdkThreadTest, InAWindowCallbacksFireOnRealTimeWithoutFrames) {
    Runtime::Init(options, std::make_unique<WindowLike>());
    SdkThread worker("test");
    Frames(1);  // the worker learns it runs on real time
    std::atomic<bool> ran{false};
    worker.Post(0.03, [&] { ran = true; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!ran && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(ran);
}

}  // namespace
