#pragma once

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace varnok {

// The life of a pooled one-shot effect: it is busy for exactly its effect's duration.
struct EffectLifetime {
    engine::Ref<engine::ParticleSystem> System;
    float Duration = 0.0f;
    float Alive = 0.0f;
    // Whether the effect has systems of its own below it; a lone one plays without gathering them.
    bool WithChildren = true;

    // Finds the effect on the object (or below it) and reads its duration.
    void Find(engine::Object* object) {
        System.Reset(object->GetComponentInChildren<engine::ParticleSystem>(true));
        if (auto* ps = System.Get()) {
            Duration = ps->settings().duration;
            WithChildren = ps->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true).size() > 1;
        }
    }
    void Play() {
        Alive = 0.0f;
        if (auto* ps = System.Get()) ps->Play(WithChildren);
    }
    // True once the duration has passed.
    bool Advance(float dt) {
        Alive += dt;
        return Alive >= Duration;
    }
};

} // namespace varnok
