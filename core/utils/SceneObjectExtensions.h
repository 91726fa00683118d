#pragma once

#include "engine/Object.h"

namespace varnok {

class SceneObjectExtensions {
public:
    // With includeSelf and a T on the object itself, that one; otherwise the first T on the
    // object or its ancestors. Returns whether one was found.
    template <class T>
    static bool TryGetComponentFromParent(const engine::Object& object, T*& component, bool includeSelf) {
        component = nullptr;
        if (includeSelf) {
            if (T* own = object.GetComponent<T>()) {
                component = own;
                return true;
            }
        }
        component = object.GetComponentInParent<T>();
        return component != nullptr;
    }
};

} // namespace varnok
