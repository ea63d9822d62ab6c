/*
 * Recolours a pencil skin, tilts its shadow and steps its skeleton. Parts that are not set are
 * passed over, so a skin with no skeleton still takes a colour.
 */
#include "gameplay/lines/PencilColor.h"

using namespace Engine;

void PencilColor::ChangePattern(const Pattern& pattern) {
    if (SpriteRenderer* sprite = _spriteColor.get()) sprite->color = pattern.color;
    if (_skeleton) _skeleton->SetColor(pattern.color);
}

void PencilColor::SetShadow(float angle) {
    GameObject* shadow = _shadow.get();
    if (!shadow) return;
    const float tilt = angle > 0.0f && angle < 180.0f ? -13.0f : 13.0f;
    Vector3 e = shadow->transform()->localEulerAngles();
    shadow->transform()->SetLocalEulerAngles({e.x, e.y, tilt});
}

void PencilColor::PlayAnim(float dir) {
    if (!_skeletonState) return;
    const char* anim = dir > 0.0f ? LeftAnim : (dir == 0.0f ? MidAnim : RightAnim);
    _skeletonState->SetAnimation(0, anim, false);
}

void PencilColor::Update() {
    if (!_skeletonState || !_skeleton) return;
    // The animation clock moves first, so the pose applied to the skeleton belongs to this frame.
    _skeletonState->Update(Time::deltaTime());
    _skeletonState->Apply(*_skeleton);
}
