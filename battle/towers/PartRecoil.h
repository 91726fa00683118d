#pragma once

#include "engine/Object.h"
#include "engine/Ref.h"

#include <glm/glm.hpp>

namespace varnok {

// A part kicked out by an offset and back, played by hand so that a shot allocates nothing:
// the barrels of the guns and mortar, the mortar's shell, the grenade muzzles.
struct PartRecoil {
    engine::Ref<engine::Object> Part;
    glm::vec3 Rest{0.0f};
    // In the part's parent space.
    glm::vec3 Offset{0.0f};
    float OutTime = 0.1f;
    float BackTime = 0.2f;
    // Cycles out and back (the muzzles kick twice).
    int Cycles = 1;

    void Capture() {
        if (engine::Object* p = Part.Get()) Rest = p->transform().LocalPosition();
    }
    // Restarts from the rest position.
    void Play() {
        _time = 0.0f;
        Apply(0.0f);
    }
    void Stop() {
        if (_time >= 0.0f) Apply(0.0f);
        _time = -1.0f;
    }
    bool Playing() const { return _time >= 0.0f; }
    void Tick(float dt) {
        if (_time < 0.0f) return;
        _time += dt;
        const float cycle = OutTime + BackTime;
        if (_time >= cycle * static_cast<float>(Cycles) || cycle <= 0.0f) {
            Stop();
            return;
        }
        const float t = _time - cycle * static_cast<float>(static_cast<int>(_time / cycle));
        Apply(t < OutTime ? t / OutTime : 1.0f - (t - OutTime) / BackTime);
    }

private:
    void Apply(float share) {
        if (engine::Object* p = Part.Get()) p->transform().SetLocalPosition(Rest + Offset * share);
    }
    float _time = -1.0f;
};

} // namespace varnok
