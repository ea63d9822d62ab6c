/*
 * Ties the life of engine objects to World, which holds the table of slots and generations that
 * Lookup asks. Construction registers an object and destruction unregisters it; the destroy calls
 * first check that the object is still known, then pass the request to World.
 */
#include "platform/engine/Object.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace Engine {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'd buffer that must go through free, not delete; on failure it
    // is null, which free accepts, and the raw name is used.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

MissingReferenceException::MissingReferenceException(const std::type_info& type)
    : std::runtime_error("MissingReferenceException: the " + DemangledName(type) +
                         " this reference points to has been destroyed or was never set") {}

// Runs before the derived constructors, and Unregister after the derived destructors, so a virtual
// call made by World in either reaches Object's own version.
Object::Object() { World::Register(this); }
Object::~Object() { World::Unregister(this); }

const std::string& Object::name() const { return m_Name; }
void Object::SetName(const std::string& name) { m_Name = name; }

void Object::Destroy(Object* obj, float delay) {
    if (!obj || !Lookup(obj->m_Slot, obj->m_Generation)) return;
    // A delay of 2 at game time 10 requests destruction at 12 and leaves the flag unset here; a
    // zero or negative delay sets it at once and uses the current time.
    if (delay <= 0.0f) {
        obj->m_DestroyRequested = true;
        World::StructureChanged();
    }
    World::RequestDestroy(obj, Time::timeAsDouble() + (delay > 0 ? delay : 0.0));
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj || !Lookup(obj->m_Slot, obj->m_Generation)) return;
    obj->m_DestroyRequested = true;
    World::DestroyNow(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    GameObject* go = dynamic_cast<GameObject*>(obj);
    // A component stands for its GameObject; null or another kind of object is ignored.
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go) return;
    if (go->transform()->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    // Handle 0 means no persistent scene yet, so the first call creates it and later calls reuse
    // it.
    if (World::persistentScene() == 0) World::persistentScene() = World::CreateScene("DontDestroyOnLoad", true);
    World::MoveToScene(go, World::persistentScene());
}

Object* Object::Lookup(uint32_t slot, uint32_t generation) { return World::Lookup(slot, generation); }

}  // namespace Engine
