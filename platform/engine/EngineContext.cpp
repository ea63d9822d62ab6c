#include "platform/engine/EngineContext.h"

#include "platform/engine/World.h"

namespace Engine::detail {

EngineContext::EngineContext() : slots(1), m_World(new WorldState) {}

EngineContext::~EngineContext() { delete m_World; }

void EngineContext::ResetWorld() {
    delete m_World;
    m_World = new WorldState;
}

EngineContext* g_Context = nullptr;

EngineContext& MakeContext() {
    if (!g_Context) g_Context = new EngineContext;
    return *g_Context;
}

}  // namespace Engine::detail
