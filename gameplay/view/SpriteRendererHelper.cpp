/*
 * Acts on the referenced sprite renderer and does nothing without one; fades run as tweens over
 * _fadeduration, while colour and alpha changes apply at once.
 */
#include "gameplay/view/SpriteRendererHelper.h"

#include <algorithm>

#include "platform/tween.h"

void SpriteRendererHelper::Show() {
    if (Engine::SpriteRenderer* s = _spriteRenderer.get()) Engine::Tweens::Fade(s, 1.0f, _fadeduration);
}

void SpriteRendererHelper::Hide() {
    if (Engine::SpriteRenderer* s = _spriteRenderer.get()) Engine::Tweens::Fade(s, 0.0f, _fadeduration);
}

// Replaces the alpha as well, without the clamping of SetAlpha.
void SpriteRendererHelper::SetColor(Engine::Color color) {
    if (Engine::SpriteRenderer* s = _spriteRenderer.get()) s->color = color;
}

void SpriteRendererHelper::SetAlpha(float value) {
    if (Engine::SpriteRenderer* s = _spriteRenderer.get()) s->color.a = std::clamp(value, 0.0f, 1.0f);
}
