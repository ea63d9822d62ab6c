/*
 * Chooses a praise picture, an animation and a particle burst independently, so one that is
 * missing does not hold back the others. Start must run before ShowEff can play an animation,
 * because it fills the list of name hashes.
 */
#include "gameplay/lines/PraiseDisplay.h"

#include "gameplay/lines/Utilities.h"

using namespace Engine;

void PraiseDisplay::Start() {
    _hashAnim.clear();
    for (const auto& a : _anim) _hashAnim.push_back(Animator::StringToHash(a));
}

void PraiseDisplay::ShowEff(bool randomText, bool circleEff) {
    if (_allSprites.empty()) {
        Debug::LogError("PraiseDisplay: no praise pictures");
    } else {
        std::shared_ptr<Sprite> picture;
        if (randomText) {
            picture = Utilities::GetRandomElement(_allSprites);
        } else {
            // `count` is a public field and can hold an index outside the list, in which case the
            // turn restarts at the first picture.
            if (count < 0 || count >= static_cast<int>(_allSprites.size())) count = 0;
            picture = _allSprites[static_cast<size_t>(count)];
            ++count;
            // `count` holds the next index: three pictures go 0, 1, 2, 0.
            if (count == static_cast<int>(_allSprites.size())) count = 0;
        }
        if (SpriteRenderer* display = _spriteDisplay.get()) display->sprite = picture;
    }
    if (_hashAnim.empty()) {
        Debug::LogError("PraiseDisplay: no animations to play");
    } else if (Animator* animator = _animator.get()) {
        animator->Play(Utilities::GetRandomElement(_hashAnim));
    }
    if (circleEff)
        if (ParticleSystem* eff = _circleEff.get()) eff->Play();
}

void PraiseDisplay::PlayCircleEff(Vector3 pos) {
    ParticleSystem* eff = _anotherEff.get();
    if (!eff) return;
    eff->transform()->SetPosition(pos);
    eff->Play();
}
