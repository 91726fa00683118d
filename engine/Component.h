#pragma once

#include "engine/Lifetime.h"
#include "engine/Routine.h"

#include <cstdint>
#include <string>

namespace engine {

class Collider;
class Object;
class Transform;

// Behaviour attached to a scene object. Hooks follow the usual order: Awake when the object
// first becomes active, OnEnable/OnDisable with activation, Start before the first Update,
// Update/LateUpdate each frame, FixedUpdate each fixed step, OnDestroy when destroyed.
class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override;

    Object* gameObject() const { return _object; }
    Transform& transform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Short class name, used by logs and keys.
    virtual std::string TypeName() const;

    template <class T> T* GetComponent() const;

    // Routines run after Update and are stopped when this component is destroyed or its
    // object is deactivated.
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

    Object* _object = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;
    bool _destroyPending = false;
};

} // namespace engine

#include "engine/Object.h"
