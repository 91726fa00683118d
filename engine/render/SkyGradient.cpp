/*
 * Keeps the list of enabled skies, from which the destructor also removes the object so that no
 * pointer to a destroyed sky remains.
 */
#include "engine/render/SkyGradient.h"

#include "engine/render/ActiveList.h"

namespace engine {

SkyGradient::SkyGradient() = default;
SkyGradient::~SkyGradient() { ActiveList<SkyGradient>::Remove(this); }
void SkyGradient::OnEnable() { ActiveList<SkyGradient>::Add(this); }
void SkyGradient::OnDisable() { ActiveList<SkyGradient>::Remove(this); }
const std::vector<SkyGradient*>& SkyGradient::ActiveSkies() { return ActiveList<SkyGradient>::Items(); }

} // namespace engine
