#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine::ui {

class RectTransform;

// A burst of particles drawn in the UI: each one leaves the emitter outwards, slows, and is
// then pulled into the attractor (when one is set) with a short fading trail. Particles are
// glyphs of the icon font, or round dots without a glyph. Their motion follows real time, so
// bursts keep flying over a paused game. Storage is fixed; playing never allocates.
class UIParticleEmitter : public Graphic {
public:
    static constexpr int MaximumParticles = 32;
    static constexpr int TrailLength = 6;

    // Raised once per particle that reaches the attractor, and once when the last particle of a
    // burst has arrived or faded (also for a burst of none).
    Event<> ParticleArrived;
    Event<> Finished;

    // The particle's look; the graphic's colour tints it.
    void SetParticleIcon(const std::string& glyph) { _glyph = glyph; }
    const std::string& ParticleIcon() const { return _glyph; }
    // UI units.
    void SetParticleSize(float size) { _particleSize = size; }
    float ParticleSize() const { return _particleSize; }
    // How many particles one Play emits, 0 to MaximumParticles.
    void SetEmitCount(int count);
    int EmitCount() const { return _emitCount; }
    void SetTrailColor(const glm::vec4& color) { _trailColor = color; }
    const glm::vec4& TrailColor() const { return _trailColor; }
    // Where the particles fly; without one they spread and fade where they are.
    void SetAttractor(RectTransform* target);
    RectTransform* Attractor() const { return _attractor.Get(); }
    // Seconds of the outward spread before the pull starts, and of a particle's whole life
    // when nothing pulls it.
    void SetSpreadTime(float seconds) { _spreadTime = seconds; }
    void SetLifetime(float seconds) { _lifetime = seconds; }
    void SetSeed(uint32_t seed) { _seed = seed; }

    // Starts a burst from the emitter's centre; a burst still flying is dropped.
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    int AliveParticles() const { return _alive; }
    // Screen pixels of a particle (for tests), or the emitter centre when out of range.
    glm::vec2 ParticlePosition(int index) const;

    void Update() override;
    void Draw(UIPainter& painter) override;
    // Particles never take touches.
    bool Raycast(const glm::vec2&) const override { return false; }

private:
    struct Particle {
        glm::vec2 position{0.0f};
        glm::vec2 velocity{0.0f};
        float age = 0.0f;
        float scale = 1.0f;
        bool alive = false;
        std::array<glm::vec2, TrailLength> trail{};
        int trailCount = 0;
    };

    float NextRandom();
    void Step(float dt);
    glm::vec2 AttractorPoint() const;

    std::array<Particle, MaximumParticles> _particles{};
    std::string _glyph;
    float _particleSize = 36.0f;
    int _emitCount = 10;
    glm::vec4 _trailColor{1.0f, 1.0f, 1.0f, 0.6f};
    Ref<RectTransform> _attractor;
    bool _hasAttractor = false;
    float _spreadTime = 0.35f;
    float _lifetime = 2.5f;
    uint32_t _seed = 0x9E3779B9u;
    uint32_t _state = 0x9E3779B9u;
    bool _playing = false;
    int _alive = 0;
};

} // namespace engine::ui
