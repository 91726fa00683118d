/*
 * Keeps the list of enabled bars; the destructor also removes the object, so no pointer to a
 * destroyed bar is left.
 */
#include "engine/render/WorldBar.h"

#include "engine/render/ActiveList.h"

namespace engine {

WorldBar::WorldBar() = default;

WorldBar::~WorldBar() { ActiveList<WorldBar>::Remove(this); }

const std::vector<WorldBar*>& WorldBar::ActiveBars() { return ActiveList<WorldBar>::Items(); }

void WorldBar::OnEnable() { ActiveList<WorldBar>::Add(this); }

void WorldBar::OnDisable() { ActiveList<WorldBar>::Remove(this); }

} // namespace engine
