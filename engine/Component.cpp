/*
 * Turns changes of the enabled flag into hook calls and membership in the world's frame phases,
 * and ties routines to their component. _enableCalled records whether OnEnable is in force, so
 * enable and disable hooks stay paired.
 */
#include "engine/Component.h"

#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/TypeNames.h"
#include "engine/World.h"

#include <typeinfo>

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return _object->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    // Before Awake or on an inactive object only the flag changes, and no hook runs.
    if (!_object || !_awoken || !IsAlive() || !_object->ActiveInHierarchy()) return;
    if (enabled && !_enableCalled) {
        CallOnEnable();
    } else if (!enabled && _enableCalled) {
        // Marked first, so IsActiveAndEnabled() is already false inside OnDisable.
        MarkDisabled();
        OnDisable();
    }
}

void Component::CallOnEnable() {
    // Set before the hook, so a component that disables itself inside OnEnable still gets its
    // OnDisable.
    _enableCalled = true;
    World::Get().JoinPhases(this);
    // Disabling and enabling again before Start has run does not queue it twice.
    if (!_started && !_startQueued) {
        _startQueued = true;
        World::Get().QueueStart(this);
    }
    OnEnable();
}

void Component::MarkDisabled() {
    _enableCalled = false;
    World::Get().LeavePhases(this);
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && !_destroyPending && _enabled && _enableCalled && _object && _object->ActiveAndNotDestroyed();
}

std::string Component::TypeName() const { return TypeNames::Short(typeid(*this)); }

RoutineId Component::StartRoutine(Routine routine) {
    // Deactivation and destruction stop routines before the hooks run, so one started by a hook
    // (OnDisable, OnDestroy) or on an inactive object would outlive what stops it.
    if (!IsAlive() || _destroyPending || !_object || !_object->ActiveAndNotDestroyed()) {
        Debug::LogWarning("A routine of " + TypeName() + " on \"" + (_object ? _object->Name() : std::string()) +
                          "\" was not started: the object is inactive or being destroyed.");
        return 0;
    }
    return World::Get().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineId id) { World::Get().Routines().Stop(id); }

void Component::StopAllRoutines() { World::Get().Routines().StopAllOf(this); }

} // namespace engine
