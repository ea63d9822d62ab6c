#pragma once
// A simple particle effect: each play emits a burst of coloured dots from the object's
// position that fly outwards and fade over their lifetime. Drawn by the ParticleSystemRenderer
// on the same object (added when missing).
#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/Renderer.h"

namespace Engine {

class ParticleSystem;

class ParticleSystemRenderer : public Renderer {
public:
    Bounds bounds() const override;
    void Draw(RenderBatch& batch, const Camera& camera) override;
};

class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.1f;
        Color color;
    };

    float duration = 1.0f;  // seconds between bursts when looping
    bool loop = false;
    bool playOnAwake = true;
    int burstCount = 30;
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.2f;
    Color startColor = Color::white();
    std::vector<Color> palette;    // when set, each dot takes one of these at random
    float gravityModifier = 0.0f;  // world units per second squared, downwards
    bool useUnscaledTime = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Play();
    // Stops emitting; with `clear` also removes the dots in flight.
    void Stop(bool clear = false);
    void Clear() { m_Particles.clear(); }
    void Emit(int count);
    void Simulate(float seconds);
    bool isPlaying() const { return m_Playing; }
    bool isEmitting() const { return m_Emitting; }
    int particleCount() const { return static_cast<int>(m_Particles.size()); }
    const std::vector<Particle>& particles() const { return m_Particles; }
    // The renderer on the same object (added when missing).
    ParticleSystemRenderer* renderer();

private:
    std::vector<Particle> m_Particles;
    bool m_Playing = false;
    bool m_Emitting = false;
    bool m_PlayRequested = false;
    float m_Time = 0;
    std::minstd_rand m_Random;
};

}  // namespace Engine
