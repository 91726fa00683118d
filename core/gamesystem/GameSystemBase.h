#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>
#include <typeinfo>

namespace varnok {

class GameSystemManager;

template <class T = void>
class GameSystemBase;

// Base of every long-lived controller. The host creates systems from the system lists,
// calls Initialize once, and drives the three loop hooks; systems never use the engine's
// own per-frame callbacks.
template <>
class GameSystemBase<void> : public engine::Component {
public:
    virtual void Shutdown() = 0;
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}

    // Short name of the concrete type: the key of its loop entries and of its messages.
    const std::string& Name() const {
        if (_name.empty()) _name = TypeName();
        return _name;
    }

protected:
    friend class GameSystemManager;
    virtual void Initialize() = 0;

private:
    mutable std::string _name;
};

// `T` is the concrete system: `class ShopManager : public GameSystemBase<ShopManager>`.
template <class T>
class GameSystemBase : public GameSystemBase<void> {
public:
    // The live system of this type, or null once its object has been destroyed.
    static T* Instance() { return _instance.Get(); }

    void Shutdown() override { OnShutdown(); }

protected:
    void Initialize() override {
        T* self = dynamic_cast<T*>(this);
        if (!self) throw std::bad_cast();
        _instance.Reset(self);
        OnInitialize();
    }
    virtual void OnInitialize() = 0;
    virtual void OnShutdown() = 0;

private:
    static inline engine::Ref<T> _instance;
};

} // namespace varnok
