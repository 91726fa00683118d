#include "engine/render/ParticleSystem.h"

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/ActiveList.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265f;
uint32_t gNextSeed = 12345;
} // namespace

ParticleSystem::ParticleSystem() : _rng(gNextSeed++) { ActiveList<ParticleSystem>::KeepRoomForOneMore(); }
ParticleSystem::~ParticleSystem() { ActiveList<ParticleSystem>::Gone(this); }

const std::vector<ParticleSystem*>& ParticleSystem::ActiveSystems() { return ActiveList<ParticleSystem>::Items(); }

void ParticleSystem::OnEnable() {
    ActiveList<ParticleSystem>::Add(this);
    // Room is made when the effect wakes, so that its first play in the middle of a battle
    // (a tower's first shot) allocates nothing either.
    MakeRoom();
    if (_settings.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    ActiveList<ParticleSystem>::Remove(this);
    _playing = _emitting = false;
    _particles.clear();
}

namespace {
// Depth first, this object first, inactive ones too; nothing is allocated.
template <class F>
void VisitSystems(Object& o, F& f) {
    for (const auto& c : o.Components()) {
        if (auto* s = dynamic_cast<ParticleSystem*>(c.get()); s && c->Lifetime::IsAlive()) f(*s);
    }
    o.transform().ForEachChildAsItStands([&f](Transform* t) { VisitSystems(*t->gameObject(), f); });
}
} // namespace

template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& f) {
    if (!withChildren || !gameObject()) {
        f(*this);
        return;
    }
    VisitSystems(*gameObject(), f);
}

void ParticleSystem::MakeRoom() {
    // As many as can be alive at once: what the rate keeps up over a lifetime, and the bursts
    // of every round a particle outlives; the cap bounds it. An effect that does not loop has
    // as many rounds when it is played again each time its emission ends (a muzzle flash or a
    // spray at every shot), since its earlier particles are still flying.
    const float life = std::max(_settings.startLifetime.min, _settings.startLifetime.max);
    const float duration = std::max(_settings.duration, 1e-3f);
    const float rounds = std::ceil(life / duration) + 1.0f;
    float burst = 0.0f;
    for (const auto& b : _settings.bursts) burst += static_cast<float>(std::max(0, b.count));
    const float most = std::ceil(_settings.rateOverTime * life) + 1.0f + burst * rounds;
    const auto room = static_cast<size_t>(std::min(most, static_cast<float>(std::max(1, _settings.maxParticles))));
    if (_particles.capacity() < room) _particles.reserve(room);
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        if (!s._playing || !s._emitting) {
            s._time = 0.0f;
            s._rateCarry = 0.0f;
        }
        s._playing = s._emitting = true;
        s.MakeRoom();
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSystems(withChildren, [clear](ParticleSystem& s) {
        s._emitting = false;
        if (clear) s._particles.clear();
        s._playing = !s._particles.empty();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) { s._particles.clear(); });
}

float ParticleSystem::Draw(const ParticleRange& r) {
    if (r.max <= r.min) return r.min;
    return std::uniform_real_distribution<float>(r.min, r.max)(_rng);
}

void ParticleSystem::Spawn() {
    if (static_cast<int>(_particles.size()) >= _settings.maxParticles) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // A direction evenly on the sphere.
    const float z = unit(_rng) * 2.0f - 1.0f, a = unit(_rng) * 2.0f * kPi, s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    glm::vec3 dir(s * std::cos(a), z, s * std::sin(a));
    glm::vec3 pos(0.0f);
    const float r = _settings.shapeRadius;
    switch (_settings.shape) {
    case ParticleSettings::Shape::Point: break;
    case ParticleSettings::Shape::Sphere: pos = dir * r * std::cbrt(unit(_rng)); break;
    case ParticleSettings::Shape::Hemisphere:
        dir.y = std::abs(dir.y);
        pos = dir * r * std::cbrt(unit(_rng));
        break;
    case ParticleSettings::Shape::Cone: {
        const float maxAngle = std::clamp(_settings.shapeAngle, 0.0f, 90.0f) * kPi / 180.0f;
        const float cosA = 1.0f - unit(_rng) * (1.0f - std::cos(maxAngle));
        const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
        const float turn = unit(_rng) * 2.0f * kPi;
        dir = glm::vec3(sinA * std::cos(turn), cosA, sinA * std::sin(turn));
        const float rr = r * std::sqrt(unit(_rng));
        pos = glm::vec3(rr * std::cos(turn), 0.0f, rr * std::sin(turn));
        break;
    }
    }
    Particle p;
    p.velocity = dir * Draw(_settings.startSpeed);
    p.position = pos;
    if (_settings.simulationSpace == ParticleSettings::Space::World && gameObject()) {
        const Transform& t = transform();
        p.position = t.TransformPoint(pos);
        p.velocity = t.Rotation() * p.velocity;
    }
    p.lifetime = std::max(1e-3f, Draw(_settings.startLifetime));
    p.size = Draw(_settings.startSize);
    p.color = _settings.startColor;
    p.rotation = unit(_rng) * 2.0f * kPi;
    _particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
    if (count > 0) _playing = true;
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    // Age and move what is there.
    const glm::vec3 gravity = Physics::Gravity() * _settings.gravityModifier;
    const float keep = std::max(0.0f, 1.0f - _settings.drag * dt);
    size_t alive = 0;
    for (size_t i = 0; i < _particles.size(); ++i) {
        Particle p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        _particles[alive++] = p;
    }
    _particles.resize(alive);

    if (_emitting) {
        // Walk the clock through the duration, wrapping round while looping; the moments of
        // the bursts in each stretch [from, to) fire once.
        const float duration = std::max(_settings.duration, 1e-3f);
        float from = _time, left = dt;
        for (int round = 0; round < 100; ++round) {
            const float to = std::min(from + left, duration);
            for (const auto& b : _settings.bursts) {
                if (b.time >= from && b.time < to) Emit(b.count);
            }
            _rateCarry += _settings.rateOverTime * (to - from);
            const int n = static_cast<int>(_rateCarry);
            _rateCarry -= static_cast<float>(n);
            Emit(n);
            left -= to - from;
            if (to < duration) {
                _time = to;
                break;
            }
            if (!_settings.looping) {
                _time = duration;
                _emitting = false;
                break;
            }
            from = _time = 0.0f;
            if (left <= 0.0f) break;
        }
    }
    _playing = _emitting || !_particles.empty();
}

void ParticleSystem::DrawnParticle(const Particle& p, glm::vec3& position, float& size, Color& color) const {
    const float life = p.age / p.lifetime;
    size = p.size * _settings.SizeAt(life);
    color = _settings.ColorAt(life);
    if (_settings.simulationSpace == ParticleSettings::Space::Local && gameObject()) {
        const Transform& t = transform();
        position = t.TransformPoint(p.position);
        glm::vec3 s = glm::abs(t.LossyScale());
        size *= (s.x + s.y + s.z) / 3.0f;
    } else {
        position = p.position;
    }
}

} // namespace engine
