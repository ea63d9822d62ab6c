#include "platform/engine/EngineContext.h"

#include "platform/engine/World.h"

namespace Engine::detail {

EngineContext::EngineContext() : slots(1), m_World(new WorldState) {}

EngineContext::~EngineContext() { delete m_World; }

void EngineContext::ResetWorld() {
    delete m_World;
    m_World = new WorldState;
}

alignas(EngineContext) unsigned char g_ContextStorage[sizeof(EngineContext)];

namespace {
// Runs before the static objects of every other source (the lowest priority number a program's
// own code may use).
struct MakeContext {
    MakeContext() { new (g_ContextStorage) EngineContext; }
} const g_Make __attribute__((init_priority(101)));
}  // namespace

}  // namespace Engine::detail
