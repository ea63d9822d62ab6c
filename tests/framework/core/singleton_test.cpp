/*
 * Checks how singletons come into being, are replaced and disappear, for scene components, plain
 * objects and loaded assets. The component cases are typed tests run against both component bases:
 * they load an additive scene holding named copies, then destroy, deactivate or unload them and
 * ask which instance remains. Instance() may search or create, while TryGetInstance() and
 * HasInstance() create nothing, so the order of these calls matters within a test. Asset cases
 * register a loader that counts or refuses requests.
 */
#include "framework/core/Singleton.h"

#include <stdexcept>
#include <string>

#include "framework/core/MMSingleton.h"
#include "framework/core/MonoSingleton.h"
#include "framework/core/SingletonScriptableObject.h"
#include "tests/support/EngineFixture.h"

using Engine::GameObject;

// Both classes go through the same typed tests, so their bases have to agree on everything checked
// there, including the name of an auto-created object.
class MMCounter : public MMSingleton<MMCounter> {};
class MonoCounter : public Tollvik::Core::MonoSingleton<MonoCounter> {};

namespace {

template <class T>
class ComponentSingletonTest : public EngineTesting::EngineTest {
protected:
    // A scene "Holder" with one object per name, each carrying a T.
    void RegisterHolder(std::vector<std::string> names) {
        // The names are captured by value, because the scene is built later, when this function's
        // argument is gone.
        Engine::SceneManager::RegisterScene("Holder", [names] {
            for (const auto& n : names) GameObject::Create(n)->AddComponent<T>();
        });
    }
    void LoadHolder() {
        Engine::SceneManager::LoadScene("Holder", Engine::LoadSceneMode::Additive);
        // Loading finishes during later frames, so the wait is bounded and checked. A failed
        // ASSERT in a helper ends only the helper, not the calling test.
        ASSERT_TRUE(RunUntil([] { return Engine::SceneManager::GetSceneByName("Holder").isLoaded(); }, 10));
    }
    static std::string AutoName() { return Tollvik::Core::TypeShortName<T>() + "_AutoCreated"; }
};
using SingletonBases = ::testing::Types<MMCounter, MonoCounter>;
TYPED_TEST_SUITE(ComponentSingletonTest, SingletonBases);

TYPED_TEST(ComponentSingletonTest, TryGetInstanceCreatesNothingAndInstanceAutoCreates) {
    // These checks have to precede the first Instance() call, which would create the object they
    // expect to be absent.
    EXPECT_EQ(TypeParam::TryGetInstance(), nullptr);
    EXPECT_FALSE(TypeParam::HasInstance());
    EXPECT_EQ(GameObject::Find(this->AutoName()), nullptr);

    TypeParam* made = TypeParam::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), this->AutoName());
    EXPECT_TRUE(TypeParam::HasInstance());
    EXPECT_EQ(TypeParam::TryGetInstance(), made);
    EXPECT_EQ(TypeParam::Instance(), made);
    // Repeated access must hand back the same component and not leave extra copies in the scene.
    EXPECT_EQ(GameObject::FindObjectsOfType<TypeParam>().size(), 1u);
}

TYPED_TEST(ComponentSingletonTest, LastCreatedWinsAndTheFirstIsFoundWhenItDies) {
    this->RegisterHolder({"first", "second"});
    this->LoadHolder();
    TypeParam* second = TypeParam::Instance();
    ASSERT_NE(second, nullptr);
    // The scene creates "first" and then "second"; the later copy takes over as the instance, and
    // the earlier one stays in the scene.
    EXPECT_EQ(second->gameObject()->name(), "second");

    Engine::Object::Destroy(second->gameObject());
    this->Frames(1);
    // HasInstance reports only the registered instance and does not search. Instance() does
    // search, and finds the surviving "first" before it would create anything.
    EXPECT_FALSE(TypeParam::HasInstance());
    TypeParam* found = TypeParam::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject()->name(), "first");
}

TYPED_TEST(ComponentSingletonTest, InactiveCopiesAreNotFound) {
    this->RegisterHolder({"first", "second"});
    this->LoadHolder();
    TypeParam* second = TypeParam::Instance();
    ASSERT_EQ(second->gameObject()->name(), "second");
    // With "second" destroyed and "first" inactive, the search comes up empty, and Instance()
    // falls back to creating an object.
    GameObject::Find("first")->SetActive(false);
    Engine::Object::Destroy(second->gameObject());
    this->Frames(1);
    EXPECT_EQ(TypeParam::Instance()->gameObject()->name(), this->AutoName());
}

TYPED_TEST(ComponentSingletonTest, UnloadedSceneLeavesNoInstance) {
    this->RegisterHolder({"only"});
    this->LoadHolder();
    ASSERT_TRUE(TypeParam::HasInstance());
    Engine::SceneManager::UnloadSceneAsync(Engine::SceneManager::GetSceneByName("Holder"));
    // Unloading is asynchronous, so the instance may still be there for some frames.
    ASSERT_TRUE(this->RunUntil([] { return !TypeParam::HasInstance(); }, 10));
    // The remaining calls must not bring an instance back, so Instance() is not used here.
    EXPECT_EQ(TypeParam::Current().get(), nullptr);
    EXPECT_EQ(TypeParam::TryGetInstance(), nullptr);
}

// Needs no base class: the plain singleton wraps an ordinary default-constructible type.
struct Booster {
    int id = 0;
};

TEST(PlainSingletonTest, CreatedOnceAndReplaceable) {
    Booster* first = Tollvik::Core::Singleton<Booster>::Instance();
    ASSERT_NE(first, nullptr);
    first->id = 5;
    EXPECT_EQ(Tollvik::Core::Singleton<Booster>::Instance(), first);
    auto replacement = std::make_shared<Booster>();
    // From here on Instance() hands out this object, so a pointer fetched earlier no longer names
    // the current instance.
    Tollvik::Core::Singleton<Booster>::SetInstance(replacement);
    EXPECT_EQ(Tollvik::Core::Singleton<Booster>::Instance(), replacement.get());
}

}  // namespace

namespace Titles {
// Kept in a named namespace because the resource path is made from the type's full name, with a
// dot as separator: "Titles.Ladder".
class Ladder : public SingletonScriptableObject<Ladder> {
public:
    int initialized = 0;

protected:
    // Counts its calls, to show that initialisation runs once per loaded asset and not on each
    // access.
    void OnInitialize() override { ++initialized; }
};
}  // namespace Titles

namespace {

class AssetSingletonTest : public EngineTesting::EngineTest {};

TEST_F(AssetSingletonTest, LoadedOnceFromTheTypesFullName) {
    int loads = 0;
    std::string askedFor;
    Engine::Resources::RegisterLoader<Titles::Ladder>([&](const std::string& path) {
        ++loads;
        askedFor = path;
        return std::make_shared<Titles::Ladder>();
    });
    // The first access goes to the loader; the second, below, must return the held asset and leave
    // the load count at 1.
    Titles::Ladder* ladder = Titles::Ladder::Instance();
    ASSERT_NE(ladder, nullptr);
    EXPECT_EQ(askedFor, "Titles.Ladder");
    EXPECT_EQ(Titles::Ladder::Instance(), ladder);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(ladder->initialized, 1);
}

TEST_F(AssetSingletonTest, MissingResourceIsASetUpError) {
    // Null stands for a missing asset. The loader is asked only if no Ladder is held from an
    // earlier test, as a held one would be returned directly.
    Engine::Resources::RegisterLoader<Titles::Ladder>([](const std::string&) { return nullptr; });
    try {
        Titles::Ladder::Instance();
        // Without this line the test would pass when nothing is thrown.
        ADD_FAILURE() << "a missing asset must stop the set-up";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"Titles.Ladder\""), std::string::npos) << e.what();
    }
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "Titles.Ladder")) << "thrown, not logged as well";
}

}  // namespace
