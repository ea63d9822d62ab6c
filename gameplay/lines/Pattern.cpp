/*
 * Builds the starting palette entry, asking the resource loader for its sprite on every call.
 */
#include "gameplay/lines/Pattern.h"

Pattern Pattern::DefaultPattern() {
    Pattern p;
    p.color = Engine::Color(0, 0, 0, 1);
    p.texture = Engine::Resources::Load<Engine::Sprite>("FillTextures/Texture_00");
    return p;
}
