#pragma once
// Plain-object singleton: created with T's parameterless constructor at the first read, kept
// for the whole process unless replaced.
#include <memory>
#include <utility>

namespace Tollvik::Core {

template <class T>
class Singleton {
public:
    static T* Instance() {
        if (!_instance) _instance = std::make_shared<T>();
        return _instance.get();
    }
    static void SetInstance(std::shared_ptr<T> instance) { _instance = std::move(instance); }

private:
    static inline std::shared_ptr<T> _instance;
};

}  // namespace Tollvik::Core
