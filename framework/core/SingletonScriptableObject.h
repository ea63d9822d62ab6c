#pragma once
// Data-asset singleton: loaded once from the resource named after the type's full name
// ("UserTitle" for class UserTitle; namespaces joined with '.'), then initialised once.
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/core/TypeName.h"
#include "platform/engine.h"

template <class T>
class SingletonScriptableObject {
public:
    virtual ~SingletonScriptableObject() = default;

    // The asset is part of the shipped resources: a missing one is a set-up error.
    static T* Instance() {
        static const bool resetHooked = [] {
            // A restarted engine world starts without the asset (tests run many worlds).
            Engine::Runtime::AddResetHook([] { instance.reset(); });
            return true;
        }();
        (void)resetHooked;
        if (!instance) {
            const std::string path = Tollvik::Core::TypeFullName<T>();
            std::shared_ptr<T> loaded = Engine::Resources::Load<T>(path);
            if (!loaded)
                throw std::runtime_error("SingletonScriptableObject: the resource \"" + path +
                                         "\" is missing or cannot be read");
            instance = loaded;
            static_cast<SingletonScriptableObject<T>*>(instance.get())->OnInitialize();
        }
        return instance.get();
    }

protected:
    virtual void OnInitialize() {}

private:
    static inline std::shared_ptr<T> instance;
};
