#include "engine/Scene.h"

#include <algorithm>

namespace engine {

void Scene::RemoveRoot(Object* o) { _roots.erase(std::remove(_roots.begin(), _roots.end(), o), _roots.end()); }

} // namespace engine
