#pragma once
// The behaviour shared by the component singletons: one stored instance per type, found among
// the live objects or created on demand. Neither keeps its object across scene changes nor
// destroys a second copy; the last copy to be created becomes the instance.
#include "framework/core/TypeName.h"
#include "platform/engine.h"

namespace Tollvik::Core {

// `Tag` keeps the stored instances of the different singleton bases apart.
template <class T, class Tag>
class SingletonComponent : public Engine::Component {
public:
    // The live instance; else the first active object of T in the loaded scenes; else a new
    // object named "<Type>_AutoCreated" with a T added to it.
    static T* Instance() {
        if (T* live = _instance.get()) return live;
        T* found = Engine::GameObject::FindObjectOfType<T>();
        if (!found) {
            Engine::GameObject* go = Engine::GameObject::Create(TypeShortName<T>() + "_AutoCreated");
            found = go->AddComponent<T>();
        }
        _instance = found;
        return found;
    }
    // Whether a live instance is stored; never searches or creates.
    static bool HasInstance() { return static_cast<bool>(_instance); }
    static T* TryGetInstance() { return _instance.get(); }
    // The stored handle as it is (it reads empty once its object has been destroyed).
    static Engine::Ref<T> Current() { return _instance; }

protected:
    // Subclasses that override the creation hook call this first.
    void Awake() override {
        if (Engine::Application::isPlaying()) _instance = static_cast<T*>(this);
    }

private:
    static inline Engine::Ref<T> _instance;
};

}  // namespace Tollvik::Core
