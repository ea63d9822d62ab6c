#pragma once
// The praise that pops up where a line was traced perfectly or a segment was finished: a word
// picture with a pop-up animation, optionally with a burst of particles.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

class PraiseDisplay : public Engine::Component {
public:
    // Scene wiring.
    Engine::Ref<Engine::SpriteRenderer> _spriteDisplay;
    std::vector<std::shared_ptr<Engine::Sprite>> _allSprites;
    Engine::Ref<Engine::Animator> _animator;
    std::vector<std::string> _anim;
    Engine::Ref<Engine::ParticleSystem> _circleEff;
    Engine::Ref<Engine::ParticleSystem> _anotherEff;
    int count = 0;

    // Shows one praise at the display's position: the next picture in turn (or a random one),
    // a random one of the animations, and the particle burst when asked for. With no pictures
    // or no animations that part is logged and skipped.
    void ShowEff(bool randomText, bool circleEff);
    void PlayCircleEff(Engine::Vector3 pos);

    const std::vector<int>& HashAnim() const { return _hashAnim; }
    void Start() override;

private:
    std::vector<int> _hashAnim;
};
