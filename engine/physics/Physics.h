#pragma once

#include "engine/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <span>

namespace engine {

class Collider;
class Object;
class Rigidbody;

// The physics world: queries against the enabled colliders of active objects, rigid bodies
// and trigger contacts. Queries write into the caller's fixed buffer and report colliders in
// creation order, so a full buffer always holds the same ones. Each fixed step of the
// application moves the bodies and then reports trigger contacts (enter and exit) to the
// components of both objects. A collider that is disabled or deactivated leaves its
// contacts without an exit call, so it starts afresh when it comes back.
class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& g);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Column size of the uniform grid that keeps queries local (world units).
    static void SetGridCellSize(float size);
    // Off: the application's fixed steps no longer run Simulate (tests step by hand).
    static void SetAutoSimulation(bool on);

    static int OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> results,
                                     int layerMask = LayerMask::Everything,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents, std::span<Collider*> results,
                                  const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                                  int layerMask = LayerMask::Everything,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapCapsuleNonAlloc(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                      std::span<Collider*> results, int layerMask = LayerMask::Everything,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The nearest hit within maxDistance.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = LayerMask::Everything,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest hits, nearest first, as many as the buffer holds; returns how many.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Infinity,
                               int layerMask = LayerMask::Everything,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // One physics step: bodies fall, move and land, then trigger contacts are reported.
    static void Simulate(float deltaTime);
    // Reads what moved since the last query now (queries and steps do this themselves).
    static void SyncTransforms();

    static int ActiveColliderCount();

    // Bookkeeping of the colliders and bodies themselves.
    static void Register(Collider* c);
    static void Unregister(Collider* c);
    static void Register(Rigidbody* b);
    static void Unregister(Rigidbody* b);
    // Every collider is read again before the next query.
    static void MarkDirty();
    // An object with colliders moved (it or an ancestor) or changed its layer: only its
    // colliders are read again, before the next query or step.
    static void ObjectChanged(Object* object);
    // The same for an object whose one collider has this slot.
    static void SlotChanged(int slot);
    // A collider's own settings changed (size, trigger).
    static void ColliderChanged(Collider* collider);
    // A body came or went: the colliders on and below it find their body again.
    static void BodyChanged(Rigidbody* body);
    // Back to the defaults (gravity, settings) with no contacts remembered.
    static void ResetForTests();

private:
    // Keeps in the object's transform where its one collider is, or that it has none or several.
    static void CacheSlotOf(Object* object);
};

} // namespace engine
