#pragma once

#include "engine/Lifetime.h"
#include "engine/Routine.h"
#include "engine/SlabPool.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class Collider;
class Object;
class Transform;

// Behaviour attached to a scene object. Hooks follow the usual order: Awake when the object
// first becomes active, OnEnable/OnDisable with activation, Start before the first Update,
// Update/LateUpdate each frame, FixedUpdate each fixed step, OnDestroy when destroyed.
// Only components whose class overrides Update, LateUpdate or FixedUpdate are called in
// that phase: Object::AddComponent<T> tells from T's type, so nothing needs registering.
class Component : public Lifetime {
public:
    // The per-frame phases a class takes part in (bits of UpdatePhase, LatePhase, FixedPhase).
    enum Phase : uint8_t { UpdatePhase = 1, LatePhase = 2, FixedPhase = 4, AllPhases = 7 };
    template <class T> static constexpr uint8_t PhasesOf();

    Component() = default;
    ~Component() override;

    // Components live in pools: those added by Object::AddComponent in one of their class's
    // own, in the order they were added, so the frame's loops over one kind walk memory in
    // order; any other in a pool shared by its size.
    static void* operator new(std::size_t size) {
        return SlabPool::ForSize(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__).Allocate();
    }
    static void* operator new(std::size_t size, std::align_val_t align) {
        return SlabPool::ForSize(size, static_cast<std::size_t>(align)).Allocate();
    }
    static void* operator new(std::size_t, SlabPool& pool) { return pool.Allocate(); }
    static void operator delete(void* p) noexcept { SlabPool::Free(p); }
    static void operator delete(void* p, std::align_val_t) noexcept { SlabPool::Free(p); }
    static void operator delete(void* p, SlabPool&) noexcept { SlabPool::Free(p); }

    Object* gameObject() const { return _object; }
    Transform& transform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Short class name, used by logs and keys.
    virtual std::string TypeName() const;

    template <class T> T* GetComponent() const;

    // Routines run after Update and are stopped when this component is destroyed or its
    // object is deactivated. One asked for while the object is inactive or going is not started
    // (0 is returned).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Called by the world's frame phases.
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    // A trigger contact of a collider on this object (or of a rigid body's collider) began
    // or ended; other is the collider on the far side.
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}

private:
    friend class Object;
    friend class World;

    // OnEnable, a place in the frame phases it has work in, and one in the queue of
    // components waiting for their Start.
    void CallOnEnable();
    // Before OnDisable: it no longer counts as enabled, and leaves the frame phases.
    void MarkDisabled();

    Object* _object = nullptr;
    uint64_t _order = 0; // when the world took it in: its key in the phase lists
    uint8_t _phases = AllPhases;
    bool _startQueued = false;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;
    bool _destroyPending = false;
};

// A hook that a class (or a base between it and Component) declares again overrides the
// one of Component; one it cannot even see (declared protected or private) does too.
template <class T> constexpr uint8_t Component::PhasesOf() {
    uint8_t phases = 0;
    if constexpr (requires { &T::Update; }) {
        if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) phases |= UpdatePhase;
    } else {
        phases |= UpdatePhase;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) phases |= LatePhase;
    } else {
        phases |= LatePhase;
    }
    if constexpr (requires { &T::FixedUpdate; }) {
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) phases |= FixedPhase;
    } else {
        phases |= FixedPhase;
    }
    return phases;
}

} // namespace engine

#include "engine/Object.h"
