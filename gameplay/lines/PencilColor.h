#pragma once
// The skin of one pencil item: a tinted sprite, an animated tinted skeleton and a shadow that
// tilts with the pencil.
#include <memory>
#include <string>

#include "gameplay/lines/Pattern.h"
#include "platform/engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeleton.h"

class PencilColor : public Engine::Component {
public:
    static constexpr const char* LeftAnim = "point-left";
    static constexpr const char* MidAnim = "point-mid";
    static constexpr const char* RightAnim = "point-right";

    // Set in the skin template.
    Engine::Ref<Engine::SpriteRenderer> _spriteColor;
    std::shared_ptr<Engine::Skeleton> _skeleton;
    std::shared_ptr<Engine::AnimationState> _skeletonState;
    Engine::Ref<Engine::GameObject> _shadow;
    std::string id;

    // Tints the sprite and the skeleton with the entry's colour (the texture is not shown).
    void ChangePattern(const Pattern& pattern);
    // Tilts the shadow by -13 degrees for angles strictly between 0 and 180, by 13 otherwise.
    void SetShadow(float angle);
    // "point-left" for dir > 0, "point-mid" for 0, "point-right" for dir < 0, on track 0.
    void PlayAnim(float dir);

    void Update() override;
};
