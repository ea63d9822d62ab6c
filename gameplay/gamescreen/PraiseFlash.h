#pragma once
// Shows the praise picture for a moment each time it changes.
#include <memory>

#include "platform/engine.h"
#include "platform/render/Texture.h"

namespace Engine {
class SpriteRenderer;
}  // namespace Engine
class PraiseDisplay;

class PraiseFlash : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> display;
    Engine::Ref<PraiseDisplay> praise;
    void Update() override;

private:
    int m_Count = -1;
    std::shared_ptr<Engine::Sprite> m_Last;
    float m_Left = 0;
};
