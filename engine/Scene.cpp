/*
 * Keeps a scene's roots in an ordered list in which a root remembers its own index, so removing
 * one needs no search. A removed root leaves a null behind, and Squeeze closes such gaps later,
 * rewriting the indices of roots it shifts. IndexOf and MoveRoot squeeze fully first.
 */
#include "engine/Scene.h"

#include "engine/Object.h"
#include "engine/VacantPlaces.h"

#include <algorithm>

namespace engine {

void Scene::AddRoot(Object* o) {
    o->_rootAt = _roots.size();
    _roots.push_back(o);
}

void Scene::RemoveRoot(Object* o) {
    const int at = PlaceOf(o);
    if (at >= static_cast<int>(_roots.size())) return;
    _roots[static_cast<std::size_t>(at)] = nullptr;
    ++_vacant;
    Squeeze(false);
}

int Scene::IndexOf(const Object* o) const {
    Squeeze(true);
    return PlaceOf(o);
}

int Scene::PlaceOf(const Object* o) const {
    // The remembered index may be out of date or belong to another scene's list, so the slot must
    // also hold this very object.
    const bool here = o->_rootAt < _roots.size() && _roots[o->_rootAt] == o;
    return static_cast<int>(here ? o->_rootAt : _roots.size());
}

void Scene::MoveRoot(Object* o, int index) {
    const int from = IndexOf(o);
    const int count = static_cast<int>(_roots.size());
    if (from >= count) return;
    const int to = std::clamp(index, 0, count - 1);
    const auto at = [this](int k) { return _roots.begin() + k; };
    // Moving index 1 to 3 in A B C D rotates the range 1 to 3 and gives A C D B.
    if (from < to) std::rotate(at(from), at(from + 1), at(to + 1));
    else if (to < from) std::rotate(at(to), at(from), at(from + 1));
    for (int k = std::min(from, to); k <= std::max(from, to); ++k) _roots[static_cast<std::size_t>(k)]->_rootAt = static_cast<std::size_t>(k);
}

void Scene::Squeeze(bool always) const {
    CloseUpVacantPlaces(_roots, _vacant, always, [](const Object* o) { return !o; },
                        [](Object* o, std::size_t to, std::size_t) { o->_rootAt = to; });
}

} // namespace engine
