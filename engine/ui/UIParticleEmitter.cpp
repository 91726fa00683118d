/*
 * Runs a burst of UI particles that fly out from the rectangle's centre, then either slow down and
 * fade or home in on a target. Play fills the particle pool, Update steps it on unscaled time so a
 * paused game still animates, and Draw paints trails and heads without changing any state.
 * Positions are in screen pixels, so speeds and sizes given in UI units are multiplied by the
 * screen scale. ParticleArrived is raised per particle reaching the target, Finished once none is
 * left; Stop raises neither.
 */
#include "engine/ui/UIParticleEmitter.h"

#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFonts.h"
#include "engine/ui/UIPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
constexpr float kTau = 6.28318530718f;
}

void UIParticleEmitter::SetEmitCount(int count) { _emitCount = std::clamp(count, 0, MaximumParticles); }

void UIParticleEmitter::SetAttractor(RectTransform* target) {
    _attractor.Reset(target);
    _hasAttractor = target != nullptr;
}

float UIParticleEmitter::NextRandom() {
    // xorshift32: cheap, and the same seed gives the same burst.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // The low 24 bits fit a float exactly, so the result runs from 0 to just below 1 and cannot
    // round up to 1.
    return static_cast<float>(_state & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void UIParticleEmitter::Play() {
    Stop();
    // Xorshift can never leave zero, so a zero state is replaced by the seed, or by 1 when that is
    // zero too. A nonzero state simply carries on.
    if (_state == 0) _state = _seed ? _seed : 1u;
    RectTransform* rt = rectTransform();
    const glm::vec2 origin = rt ? rt->ScreenRect().Center() : glm::vec2(0.0f);
    const float unit = rt ? rt->ScreenScale().y : 1.0f;
    for (int i = 0; i < _emitCount; ++i) {
        Particle& p = _particles[static_cast<std::size_t>(i)];
        const float angle = NextRandom() * kTau;
        const float speed = (260.0f + NextRandom() * 320.0f) * unit;
        p.position = origin;
        p.velocity = glm::vec2(std::cos(angle), std::sin(angle)) * speed;
        // A negative age is a start delay: particle 10 waits up to 0.3 seconds, while particle 0
        // starts at once. Step and Draw skip particles still waiting, though they count as alive.
        p.age = -0.03f * static_cast<float>(i) * NextRandom();
        p.scale = 0.8f + NextRandom() * 0.35f;
        p.alive = true;
        p.trailCount = 0;
    }
    _alive = _emitCount;
    _playing = _alive > 0;
    // An empty burst still finishes, so a listener waiting for the end is not left hanging.
    if (!_playing) Finished.Raise();
}

void UIParticleEmitter::Stop() {
    for (Particle& p : _particles) p.alive = false;
    _alive = 0;
    _playing = false;
}

glm::vec2 UIParticleEmitter::ParticlePosition(int index) const {
    if (index >= 0 && index < MaximumParticles && _particles[static_cast<std::size_t>(index)].alive) {
        return _particles[static_cast<std::size_t>(index)].position;
    }
    RectTransform* rt = rectTransform();
    return rt ? rt->ScreenRect().Center() : glm::vec2(0.0f);
}

glm::vec2 UIParticleEmitter::AttractorPoint() const {
    RectTransform* target = _attractor.Get();
    return target ? target->ScreenRect().Center() : glm::vec2(0.0f);
}

void UIParticleEmitter::Update() {
    if (_playing) Step(Time::UnscaledDeltaTime());
}

void UIParticleEmitter::Step(float dt) {
    if (dt <= 0.0f) return;
    RectTransform* rt = rectTransform();
    const float unit = rt ? rt->ScreenScale().y : 1.0f;
    // A target destroyed mid-flight leaves the particles to fade where they are.
    const bool pulled = _hasAttractor && _attractor.Get() != nullptr;
    const glm::vec2 target = pulled ? AttractorPoint() : glm::vec2(0.0f);
    // Exponential drag does not depend on the frame rate: two steps of 0.05 s slow a particle as
    // much as one of 0.1 s.
    const float drag = std::exp(-4.0f * dt);
    for (Particle& p : _particles) {
        if (!p.alive) continue;
        p.age += dt;
        if (p.age < 0.0f) continue;
        // Shifted from the back so no entry is overwritten before it is copied; the newest
        // position goes first.
        for (int k = TrailLength - 1; k > 0; --k) p.trail[static_cast<std::size_t>(k)] = p.trail[static_cast<std::size_t>(k - 1)];
        p.trail[0] = p.position;
        p.trailCount = std::min(p.trailCount + 1, TrailLength);

        bool arrived = false;
        if (pulled && p.age >= _spreadTime) {
            const glm::vec2 to = target - p.position;
            const float distance = glm::length(to);
            const float speed = (700.0f + 2600.0f * (p.age - _spreadTime)) * unit;
            // Arrival counts within 10 units or one step's travel, whichever is larger, so a fast
            // particle does not jump past the target. Half a second after the spread, speed is
            // 2000 units a second, about 33 units per step at 60 fps.
            if (distance <= std::max(10.0f * unit, speed * dt)) {
                arrived = true;
            } else {
                const glm::vec2 wanted = to / distance * speed;
                // Capped at 1 so that a long frame does not steer past the wanted velocity.
                p.velocity += (wanted - p.velocity) * std::min(1.0f, 9.0f * dt);
                p.position += p.velocity * dt;
            }
        } else {
            p.velocity *= drag;
            p.position += p.velocity * dt;
        }
        // Nothing pulls it: it fades at the end of its life. Pulled: a stuck particle (a
        // target far off screen) still ends, a little later.
        const bool expired = p.age >= (pulled ? _lifetime + 2.0f : _lifetime);
        if (arrived || expired) {
            p.alive = false;
            --_alive;
            if (arrived) ParticleArrived.Raise();
        }
    }
    // Checking _playing keeps Finished silent when a ParticleArrived handler called Stop. It is
    // cleared before the event, so a Finished handler can call Play again.
    if (_alive <= 0 && _playing) {
        _alive = 0;
        _playing = false;
        Finished.Raise();
    }
}

void UIParticleEmitter::Draw(UIPainter& painter) {
    if (!_playing) return;
    RectTransform* rt = rectTransform();
    const float unit = rt ? rt->ScreenScale().y : 1.0f;
    const glm::vec4 color = DrawColor();
    ImFont* font = _glyph.empty() ? nullptr : painter.Fonts().Icons();
    const bool pulled = _hasAttractor && _attractor.Get() != nullptr;
    for (const Particle& p : _particles) {
        if (!p.alive || p.age < 0.0f) continue;
        const float size = _particleSize * p.scale * unit;
        float fade = 1.0f;
        // Fades over the last 30% of the lifetime: with a lifetime of 1 s, age 0.85 gives 0.5.
        // Pulled particles stay at full strength until they end.
        if (!pulled) fade = std::clamp((_lifetime - p.age) / (0.3f * _lifetime), 0.0f, 1.0f);
        for (int k = 0; k < p.trailCount; ++k) {
            // The share falls evenly from the newest trail point to the oldest without reaching
            // zero; it shrinks the dot and thins its colour.
            const float t = 1.0f - static_cast<float>(k + 1) / static_cast<float>(TrailLength + 1);
            const float r = size * 0.22f * t;
            glm::vec4 c = _trailColor;
            c.a *= t * fade;
            const glm::vec2 at = p.trail[static_cast<std::size_t>(k)];
            painter.FillRect({at - glm::vec2(r), at + glm::vec2(r)}, c, r);
        }
        glm::vec4 c = color;
        c.a *= fade;
        if (font) {
            ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0.0f, _glyph.c_str(), _glyph.c_str() + _glyph.size());
            // Text takes the top-left corner with y up, so half the height is added to centre the
            // glyph.
            painter.Text(font, size, {p.position.x - extent.x * 0.5f, p.position.y + extent.y * 0.5f}, c, _glyph.c_str(),
                         _glyph.c_str() + _glyph.size());
        } else {
            // A corner radius of half the side turns the square into a disc.
            const float r = size * 0.5f;
            painter.FillRect({p.position - glm::vec2(r), p.position + glm::vec2(r)}, c, r);
        }
    }
}

} // namespace engine::ui
