#pragma once
// Fades or tints one sprite, for scene events.
#include "platform/engine.h"
#include "platform/render/SpriteRenderer.h"

class SpriteRendererHelper : public Engine::Component {
public:
    float _fadeduration = 0.4f;
    Engine::Ref<Engine::SpriteRenderer> _spriteRenderer;

    void Awake() override {
        if (!_spriteRenderer) _spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    }
    void Show();
    void Hide();
    void SetColor(Engine::Color color);
    // The alpha clamped to [0, 1], the colour kept.
    void SetAlpha(float value);
};
