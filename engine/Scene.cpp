#include "engine/Scene.h"

#include <algorithm>
#include <iterator>

namespace engine {

// From the back: what goes is most often what came last (shots, effects).
void Scene::RemoveRoot(Object* o) {
    const auto it = std::find(_roots.rbegin(), _roots.rend(), o);
    if (it != _roots.rend()) _roots.erase(std::next(it).base());
}

} // namespace engine
