#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/render/ParticleSystem.h"

namespace varnok {

// A one-shot effect made for one use: it plays when it starts, and its object goes once the effect has played out (its
// duration and the longest particle life).
class TimedEffect : public engine::Component {
public:
    void Start() override {
        if (auto* ps = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true)) {
            _remaining = ps->settings().duration + ps->settings().startLifetime.max;
            ps->Play();
        }
    }
    void Update() override {
        _remaining -= engine::Time::DeltaTime();
        if (_remaining <= 0.0f) engine::Object::Destroy(gameObject());
    }

private:
    float _remaining = 0.0f;
};

} // namespace varnok
