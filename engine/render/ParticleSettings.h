#pragma once

#include "engine/render/Color.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// A number drawn evenly between two bounds for each new particle.
struct ParticleRange {
    float min = 1.0f, max = 1.0f;
};

struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

struct ParticleColorKey {
    float time = 0.0f; // share of a particle's life
    Color color = Color::White();
};

struct ParticleSizeKey {
    float time = 0.0f;
    float size = 1.0f; // times the start size
};

// What an emitter does: how long it plays, what it emits when, and how each particle
// moves, changes colour and grows or shrinks over its life. Data files "particles/<name>".
struct ParticleSettings {
    enum class Shape { Point, Sphere, Hemisphere, Cone };
    enum class Space { Local, World };
    enum class Blend { Alpha, Additive };

    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    ParticleRange startLifetime{1.0f, 1.0f};
    ParticleRange startSpeed{2.0f, 2.0f};
    ParticleRange startSize{0.2f, 0.2f};
    Color startColor = Color::White();
    float gravityModifier = 0.0f;
    float drag = 0.0f; // share of the speed lost per second
    Space simulationSpace = Space::World;
    int maxParticles = 500;
    float rateOverTime = 0.0f;
    std::vector<ParticleBurst> bursts;
    Shape shape = Shape::Sphere;
    float shapeRadius = 0.1f;
    float shapeAngle = 25.0f; // cone half-angle, degrees, around the emitter's up
    std::vector<ParticleColorKey> colorOverLifetime; // empty: the start colour all life
    std::vector<ParticleSizeKey> sizeOverLifetime;   // empty: the start size all life
    Blend blend = Blend::Alpha;

    Color ColorAt(float lifeShare) const;
    float SizeAt(float lifeShare) const;

    static ParticleSettings FromJson(const nlohmann::ordered_json& doc, const std::string& file);
    // Cached by name; ResourceError naming file and field when the file is bad.
    static std::shared_ptr<const ParticleSettings> Load(const std::string& name);
};

} // namespace engine
