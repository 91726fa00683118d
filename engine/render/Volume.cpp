/*
 * Keeps the list of enabled volumes; removal on destruction as well as on disabling leaves no
 * pointer to a destroyed one.
 */
#include "engine/render/Volume.h"

#include "engine/render/ActiveList.h"

namespace engine {

Volume::Volume() = default;
Volume::~Volume() { ActiveList<Volume>::Remove(this); }
void Volume::OnEnable() { ActiveList<Volume>::Add(this); }
void Volume::OnDisable() { ActiveList<Volume>::Remove(this); }
const std::vector<Volume*>& Volume::ActiveVolumes() { return ActiveList<Volume>::Items(); }

} // namespace engine
