#pragma once

#include "engine/Object.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/ParticleSystem.h"

#include <glm/glm.hpp>
#include <string>

namespace varnok {

// A child object playing the effect of that name (its settings file under particles/).
inline engine::ParticleSystem* AddParticleEffect(engine::Object* parent, const std::string& settings,
                                                 const glm::vec3& localPosition = glm::vec3(0.0f),
                                                 const glm::vec3& localEuler = glm::vec3(0.0f)) {
    engine::Object* o = engine::Object::Create(settings, parent);
    o->transform().SetLocalPosition(localPosition);
    o->transform().SetLocalEulerAngles(localEuler);
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->SetSettings(*engine::ParticleSettings::Load(settings));
    return ps;
}

} // namespace varnok
