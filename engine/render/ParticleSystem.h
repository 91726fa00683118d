#pragma once

#include "engine/Component.h"
#include "engine/render/ActiveList.h"
#include "engine/render/ParticleSettings.h"

#include <glm/glm.hpp>
#include <memory>
#include <random>
#include <vector>

namespace engine {

struct Particle {
    glm::vec3 position{0.0f}; // world or local, by the system's simulation space
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color = Color::White();
    float rotation = 0.0f; // radians, in the picture plane
};

// A billboard emitter. Play starts the clock: bursts fire at their moments and the rate
// emits steadily until the duration ends (or again and again while looping); particles
// then live out their lifetimes. Runs on scaled game time, so a paused game freezes it.
class ParticleSystem : public Component, public ActiveListSlot {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    const ParticleSettings& settings() const { return _settings; }
    ParticleSettings& settings() { return _settings; }
    // Room for the most particles these settings can have alive is made here too, so an effect
    // built asleep (a laser's beam ends) allocates nothing when it first wakes in a battle.
    void SetSettings(const ParticleSettings& s) {
        _settings = s;
        MakeRoom();
    }

    void Play(bool withChildren = true);
    // Ends the emission; the live particles fade out on their own unless cleared.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    // Playing or still showing particles.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    float time() const { return _time; }
    const std::vector<Particle>& Particles() const { return _particles; }
    void SetRandomSeed(uint32_t seed) { _rng.seed(seed); }

    // Advances by dt seconds; Update does this with the scaled frame time.
    void Simulate(float dt);
    void Update() override;

    // A particle as drawn: world position, size and colour.
    void DrawnParticle(const Particle& p, glm::vec3& position, float& size, Color& color) const;

    static const std::vector<ParticleSystem*>& ActiveSystems();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Spawn();
    // Keeps room for the most particles the settings can have alive, so a playing system's
    // frames allocate nothing.
    void MakeRoom();
    float Draw(const ParticleRange& r);
    template <class F>
    void ForSystems(bool withChildren, F&& f);

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    // A small generator: a battle holds a thousand and more systems (muzzle flashes, arcs), and
    // a Mersenne twister would make each one 5 KB, most of what it weighs.
    std::minstd_rand _rng;
    float _time = 0.0f;
    float _rateCarry = 0.0f;
    bool _playing = false;
    bool _emitting = false;
};

} // namespace engine
