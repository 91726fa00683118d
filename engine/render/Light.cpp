/*
 * Keeps each light in the shared active list while it is enabled, and takes it out on destruction.
 */
#include "engine/render/Light.h"

#include "engine/render/ActiveList.h"

namespace engine {

Light::Light() = default;
Light::~Light() { ActiveList<Light>::Remove(this); }
void Light::OnEnable() { ActiveList<Light>::Add(this); }
void Light::OnDisable() { ActiveList<Light>::Remove(this); }
const std::vector<Light*>& Light::ActiveLights() { return ActiveList<Light>::Items(); }

} // namespace engine
