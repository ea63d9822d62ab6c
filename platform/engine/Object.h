#pragma once
// Base of everything that lives in a scene, and Ref<T>, the handle that knows when its object
// has been destroyed (a slot index plus a generation, checked on every read).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Engine {

class GameObject;
class Transform;
class Prefab;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const;
    virtual void SetName(const std::string& name);

    uint32_t slot() const { return m_Slot; }
    uint32_t generation() const { return m_Generation; }
    int GetInstanceID() const { return static_cast<int>(m_Slot); }
    // Destroy has been requested (the object still exists until the end of the frame).
    bool IsDestroyRequested() const { return m_DestroyRequested; }

    // Destruction is deferred to the end of the frame (or after `delay` seconds of game time).
    static void Destroy(Object* obj, float delay = 0.0f);
    static void DestroyImmediate(Object* obj);
    // Moves the root of the object's hierarchy into the persistent set.
    static void DontDestroyOnLoad(Object* obj);

    // Is the object with this slot and generation still alive?
    static Object* Lookup(uint32_t slot, uint32_t generation);

protected:
    std::string m_Name;

private:
    friend class World;
    uint32_t m_Slot = 0;
    uint32_t m_Generation = 0;
    bool m_DestroyRequested = false;
};

// The C++ name of a type ("Engine::Rigidbody2D").
std::string DemangledName(const std::type_info& type);

// Thrown by `->` and `*` on a Ref whose object is gone (or was never set): the hook or routine
// that used it stops there, is logged as an exception, and the frame loop goes on.
class MissingReferenceException : public std::runtime_error {
public:
    explicit MissingReferenceException(const std::type_info& type);
};

// A reference to a scene object or component that reads as empty once the object has been
// destroyed. Cheap to copy; never dangling. `get()` and the bool test answer empty; `->` and `*`
// on an empty reference throw MissingReferenceException naming the type.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Assign(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        Assign(static_cast<T*>(o.get()));
    }
    Ref& operator=(T* p) {
        Assign(p);
        return *this;
    }

    T* get() const {
        if (!m_Ptr) return nullptr;
        return Object::Lookup(m_Slot, m_Gen) ? m_Ptr : nullptr;
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { m_Ptr = nullptr; }

private:
    T* Checked() const {
        T* p = get();
        if (!p) throw MissingReferenceException(typeid(T));
        return p;
    }
    void Assign(T* p) {
        m_Ptr = p;
        if (p) {
            const Object* o = static_cast<const Object*>(p);
            m_Slot = o->slot();
            m_Gen = o->generation();
        }
    }
    T* m_Ptr = nullptr;
    uint32_t m_Slot = 0;
    uint32_t m_Gen = 0;
};

// True when `p` points at an object that has not been destroyed (the opposite of "== null").
template <class T>
bool IsAlive(const T* p) {
    return p && Object::Lookup(static_cast<const Object*>(p)->slot(), static_cast<const Object*>(p)->generation());
}

}  // namespace Engine
