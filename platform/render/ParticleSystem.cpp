/*
 * Emits bursts of dots, moves and ages them on each update, and draws them as fading quads. Play
 * starts the clock and the first burst; Simulate advances the dots, removes expired ones and fires
 * further bursts when looping; the renderer reads the resulting list from the component on the
 * same object. m_Emitting says whether timed bursts may still come, m_Playing whether Simulate
 * does anything, so after a Stop without `clear` the dots in flight finish first.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderKit.h"

namespace Engine {

namespace {
// A soft round dot, shared by every particle renderer.
const std::shared_ptr<Texture2D>& DotTexture() {
    static std::shared_ptr<Texture2D> tex = [] {
        const int n = 16;
        auto t = std::make_shared<Texture2D>(n, n);
        t->name = "ParticleDot";
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Opaque out to d = 0.75, then fading to nothing at the rim: d = 0.875 gives 0.5,
                // stored as 127.
                float a = std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f);
                t->SetPixel32(x, y, {255, 255, 255, static_cast<uint8_t>(a * 255)});
            }
        return t;
    }();
    return tex;
}
}  // namespace

void ParticleSystem::Awake() {
    RenderKit::Install();
    // Seeded from the instance id, so the same id repeats its sequence while different ids start
    // apart.
    m_Random.seed(static_cast<uint32_t>(GetInstanceID()) * 2654435761u + 1u);
    renderer();
}

void ParticleSystem::Start() {
    // A Play made before Start must not be followed by a second burst.
    if (playOnAwake && !m_Playing) Play();
}

ParticleSystemRenderer* ParticleSystem::renderer() {
    auto* r = GetComponent<ParticleSystemRenderer>();
    return r ? r : gameObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::Play() {
    m_Playing = true;
    m_Emitting = true;
    m_Time = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    m_Emitting = false;
    if (clear) {
        m_Particles.clear();
        m_Playing = false;
    }
}

void ParticleSystem::Emit(int count) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Vector3 origin = transform()->position();
    for (int i = 0; i < count; ++i) {
        Particle p;
        float angle = unit(m_Random) * 2.0f * Mathf::PI;
        float speed = startSpeed * (0.5f + 0.5f * unit(m_Random));
        p.position = origin;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
        p.lifetime = startLifetime * (0.7f + 0.3f * unit(m_Random));
        p.size = startSize;
        // The random float can round up to 1.0, which would index one past the end; the modulo
        // wraps that to 0.
        p.color =
            palette.empty()
                ? startColor
                : palette[static_cast<size_t>(unit(m_Random) * static_cast<float>(palette.size())) % palette.size()];
        m_Particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (!m_Playing) return;
    for (auto& p : m_Particles) {
        p.age += dt;
        p.velocity.y -= gravityModifier * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_Particles, [](const Particle& p) { return p.age >= p.lifetime; });
    m_Time += dt;
    if (m_Emitting && m_Time >= duration) {
        if (loop) {
            // Keeps the overshoot so bursts hold their rhythm: at 1.1 with duration 1, the clock
            // goes on from 0.1.
            m_Time -= duration;
            Emit(burstCount);
        } else {
            m_Emitting = false;
        }
    }
    if (!m_Emitting && m_Particles.empty()) m_Playing = false;
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

Bounds ParticleSystemRenderer::bounds() const {
    auto* ps = GetComponent<ParticleSystem>();
    if (!ps || ps->particles().empty()) return Renderer::bounds();
    Bounds b(ps->particles()[0].position, Vector3::zero());
    for (const auto& p : ps->particles()) b.Encapsulate(p.position);
    return b;
}

void ParticleSystemRenderer::Draw(RenderBatch& batch, const Camera& camera) {
    auto* ps = GetComponent<ParticleSystem>();
    if (!ps) return;
    Affine2D m = camera.WorldToScreen();
    float scale = m.ApplyVector({0, 1}).magnitude();
    for (const auto& p : ps->particles()) {
        // A lifetime of zero counts as spent, which avoids the division and gives alpha 0, so Quad
        // drops the dot.
        float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
        Color c = p.color.WithAlpha(p.color.a * (1.0f - life));
        Vector2 s = m.Apply(p.position);
        float h = p.size * scale * 0.5f;
        Vector2 q[4] = {{s.x - h, s.y - h}, {s.x + h, s.y - h}, {s.x + h, s.y + h}, {s.x - h, s.y + h}};
        batch.Quad(DotTexture(), q, Color32::From(c));
    }
}

}  // namespace Engine
