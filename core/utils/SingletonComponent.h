#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace varnok {

// A component placed in a scene that is reached as the one instance of its type.
template <class T>
class SingletonComponent : public engine::Component {
public:
    // The cached instance while it lives; otherwise the only object of type T in the loaded
    // scenes (inactive ones count). None, or more than one, gives null and caches nothing.
    static T* Instance() {
        if (T* cached = _instance.Get()) return cached;
        auto found = engine::FindObjectsOfType<T>(true);
        if (found.size() != 1) return nullptr;
        _instance.Reset(found.front());
        return found.front();
    }

private:
    static inline engine::Ref<T> _instance;
};

// A scene singleton that survives scene loads; a later copy (the menu scene loaded again)
// finds the first one and removes itself.
template <class T>
class SingletonDDOL : public SingletonComponent<T> {
protected:
    virtual void OnAwake() {}

    void Awake() override {
        if (SingletonComponent<T>::Instance() != static_cast<T*>(this)) {
            engine::Object::Destroy(this->gameObject());
            return;
        }
        engine::Object::DontDestroyOnLoad(this->gameObject());
        OnAwake();
    }
};

} // namespace varnok
