/*
 * Drives SceneManager through load and unload requests and checks when their effects become
 * visible. The fixture registers three scenes whose builders each create one root object with a
 * HookRecorder, so lifecycle hooks land in the shared Journal as tagged entries. An accepted
 * request takes effect in a later frame, so the load and unload tests advance Frames before they
 * look at objects, counts or callbacks.
 */
#include <gtest/gtest.h>

#include "tests/platform/engine/HookRecorder.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using namespace EngineTesting;

namespace {
class Scenes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Journal() is shared state outside the fixture, so it is emptied for each test; leftovers
        // would shift the first four entries compared below.
        Journal().clear();
        for (const char* name : {"A", "B", "C"}) {
            std::string n = name;
            SceneManager::RegisterScene(
                n, [n] { GameObject::Create(n + "-root")->AddComponent<HookRecorder>()->tag = n; });
        }
    }
};
}  // namespace

TEST_F(Scenes, LoadedNotificationComesAfterCreationHooksAndBeforeStart) {
    SceneManager::sceneLoaded +=
        [](Scene s, LoadSceneMode m) { Journal().push_back("loaded:" + s.name() + ":" + ToString(m)); };
    SceneManager::LoadScene("A");
    EXPECT_TRUE(Journal().empty());  // never within the call
    Frames(1);
    // Asserted before the comparison because the range below reads four entries, and begin() + 4
    // on a shorter journal would be undefined.
    ASSERT_GE(Journal().size(), 4u);
    EXPECT_EQ((std::vector<std::string>(Journal().begin(), Journal().begin() + 4)),
              (std::vector<std::string>{"A:Awake", "A:OnEnable", "loaded:A:Single", "A:Start"}));
}

TEST_F(Scenes, LoadsCompleteInTheOrderRequested) {
    std::vector<std::string> order;
    SceneManager::sceneLoaded += [&](Scene s, LoadSceneMode) { order.push_back(s.name()); };
    SceneManager::LoadScene("C", LoadSceneMode::Additive);
    SceneManager::LoadScene("A", LoadSceneMode::Additive);
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    Frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"C", "A", "B"}));
    // Three additive loads give exactly three, so no initial scene is included in the count.
    EXPECT_EQ(SceneManager::sceneCount(), 3);
}

TEST_F(Scenes, SingleLoadUnloadsEverythingButPersistentObjects) {
    SceneManager::LoadScene("A");
    Frames(1);
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    Frames(1);
    auto* keeper = GameObject::Create("keeper");
    Object::DontDestroyOnLoad(keeper);
    // A Ref turns false once its object is destroyed, which a raw pointer could not show after the
    // load.
    Ref<GameObject> keep(keeper);
    Ref<GameObject> a(GameObject::Find("A-root")), b(GameObject::Find("B-root"));
    ASSERT_TRUE(a && b);
    SceneManager::LoadScene("C");
    Frames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(keep);
    EXPECT_NE(GameObject::Find("C-root"), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "C");
}

TEST_F(Scenes, UnloadByHandleRemovesOnlyThatScene) {
    SceneManager::LoadScene("A");
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    Frames(1);
    Scene b = SceneManager::GetSceneByName("B");
    ASSERT_TRUE(b.IsValid());
    auto op = SceneManager::UnloadSceneAsync(b);
    ASSERT_TRUE(op);
    // The request has been accepted, but the operation finishes only once a frame has run.
    EXPECT_FALSE(op->isDone());
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(GameObject::Find("B-root"), nullptr);
    EXPECT_NE(GameObject::Find("A-root"), nullptr);
}

TEST_F(Scenes, UnknownSceneIsRefusedWithAnError) {
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "Nowhere"));
}
