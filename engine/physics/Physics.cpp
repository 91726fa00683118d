#include "engine/physics/Physics.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/CollisionGrid.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeTests.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

namespace {

constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};
// One battle cell: colliders are about that size, and so is the usual query.
constexpr float kDefaultCellSize = 1.0f;

struct Entry {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
    WorldShape shape;
    Bounds aabb;
    int layer = 0;
    bool trigger = false;
};

struct Contact {
    uint64_t first = 0, second = 0; // serials, first < second
    Ref<Collider> a, b;
    bool operator<(const Contact& o) const { return first != o.first ? first < o.first : second < o.second; }
    bool operator==(const Contact& o) const { return first == o.first && second == o.second; }
};

struct State {
    glm::vec3 gravity = kDefaultGravity;
    bool queriesHitTriggers = true;
    bool autoSimulation = true;
    bool hooked = false;
    Connection fixedStep;

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    bool dirty = true;
    bool orderDirty = false;
    uint64_t syncedChange = 0;
    uint64_t syncedLayers = 0;

    std::vector<Entry> entries;
    // Kept side by side so that a query's first checks touch little memory.
    std::vector<Bounds> boxes;
    std::vector<uint32_t> layers; // one bit: the collider's layer
    std::vector<uint8_t> triggers;
    CollisionGrid grid{kDefaultCellSize};
    std::vector<int> candidates;
    std::vector<int> hits;
    std::vector<uint32_t> rayStamps;
    uint32_t rayStamp = 0;
    std::vector<Contact> contacts;
    std::vector<Contact> nextContacts;
};

State& S() {
    static State s;
    return s;
}

void EnsureHooked() {
    State& s = S();
    if (s.hooked) return;
    s.hooked = true;
    s.fixedStep = Application::Get().FixedStepPhase.Subscribe([] {
        if (S().autoSimulation) Physics::Simulate(Time::FixedDeltaTime());
    });
}

void Sync(bool force = false) {
    State& s = S();
    if (!force && !s.dirty) return;
    if (s.orderDirty) {
        std::sort(s.colliders.begin(), s.colliders.end(), [](Collider* x, Collider* y) { return x->Serial() < y->Serial(); });
        s.orderDirty = false;
    }
    s.entries.resize(s.colliders.size());
    s.boxes.resize(s.colliders.size());
    s.layers.resize(s.colliders.size());
    s.triggers.resize(s.colliders.size());
    for (size_t i = 0; i < s.colliders.size(); ++i) {
        Entry& e = s.entries[i];
        e.collider = s.colliders[i];
        e.body = e.collider->AttachedRigidbody();
        e.shape = e.collider->GetWorldShape();
        e.aabb = e.shape.AABB();
        e.layer = e.collider->gameObject()->Layer();
        e.trigger = e.collider->IsTrigger();
        s.boxes[i] = e.aabb;
        s.layers[i] = static_cast<uint32_t>(1) << (e.layer & 31);
        s.triggers[i] = e.trigger ? 1 : 0;
    }
    s.grid.Build(s.boxes);
    s.rayStamps.assign(s.entries.size(), 0u);
    s.rayStamp = 0;
    s.dirty = false;
}

bool AcceptsTriggers(QueryTriggerInteraction triggers) {
    return triggers == QueryTriggerInteraction::Collide || (triggers == QueryTriggerInteraction::UseGlobal && S().queriesHitTriggers);
}

bool Accepts(size_t i, uint32_t layerMask, bool triggersToo) {
    const State& s = S();
    return (s.layers[i] & layerMask) != 0 && (triggersToo || !s.triggers[i]);
}

int Overlap(const WorldShape& query, std::span<Collider*> results, int layerMask, QueryTriggerInteraction triggers) {
    if (results.empty()) return 0;
    Sync();
    State& s = S();
    const Bounds box = query.AABB();
    const uint32_t mask = static_cast<uint32_t>(layerMask);
    const bool triggersToo = AcceptsTriggers(triggers);
    s.grid.Query(box, s.candidates);
    s.hits.clear();
    for (int i : s.candidates) {
        const size_t k = static_cast<size_t>(i);
        if (!s.boxes[k].Intersects(box) || !Accepts(k, mask, triggersToo)) continue;
        if (ShapeTests::Overlap(query, s.entries[k].shape)) s.hits.push_back(i);
    }
    // Index order is creation order; a full buffer keeps the earliest.
    std::sort(s.hits.begin(), s.hits.end());
    const size_t count = std::min(s.hits.size(), results.size());
    for (size_t k = 0; k < count; ++k) results[k] = s.entries[static_cast<size_t>(s.hits[k])].collider;
    return static_cast<int>(count);
}

bool IsDynamic(const Rigidbody* b) { return b && !b->IsKinematic() && b->IsActiveAndEnabled(); }

// How far a body shape sinks into a resting shape, and the direction that pushes it out.
bool Penetration(const WorldShape& body, const WorldShape& rest, glm::vec3& normal, float& depth) {
    glm::vec3 c = body.center;
    if (body.kind == WorldShape::Kind::Capsule) c = ShapeTests::ClosestPointOnSegment(rest.center, body.a, body.b);
    auto reach = [&](const glm::vec3& n) {
        return body.kind == WorldShape::Kind::Box ? body.SupportExtent(n) : body.radius;
    };
    float dist = 0.0f;
    switch (rest.kind) {
    case WorldShape::Kind::Box: {
        glm::vec3 q = ShapeTests::ClosestPointOnBox(rest, c);
        glm::vec3 d = c - q;
        float len = glm::length(d);
        if (len > 1e-6f) {
            normal = d / len;
            dist = len;
        } else {
            // The centre is inside: leave through the nearest face.
            glm::vec3 local = rest.inverseRotation * (c - rest.center);
            int axis = 0;
            float best = 1e30f;
            for (int i = 0; i < 3; ++i) {
                float gap = rest.halfExtents[i] - std::abs(local[i]);
                if (gap < best) {
                    best = gap;
                    axis = i;
                }
            }
            glm::vec3 n(0.0f);
            n[axis] = local[axis] >= 0.0f ? 1.0f : -1.0f;
            normal = rest.rotation * n;
            dist = -best;
        }
        break;
    }
    case WorldShape::Kind::Sphere:
    case WorldShape::Kind::Capsule: {
        glm::vec3 p = rest.kind == WorldShape::Kind::Sphere ? rest.center : ShapeTests::ClosestPointOnSegment(c, rest.a, rest.b);
        glm::vec3 d = c - p;
        float len = glm::length(d);
        normal = len > 1e-6f ? d / len : glm::vec3(0, 1, 0);
        dist = len - rest.radius;
        break;
    }
    }
    depth = reach(normal) - dist;
    return depth > 0.0f;
}

void Translate(WorldShape& shape, const glm::vec3& d) {
    shape.center += d;
    shape.a += d;
    shape.b += d;
}

void IntegrateBodies(float dt) {
    State& s = S();
    std::vector<Rigidbody*> bodies = s.bodies;
    std::sort(bodies.begin(), bodies.end(), [](Rigidbody* x, Rigidbody* y) { return x->Serial() < y->Serial(); });
    for (Rigidbody* b : bodies) {
        if (!IsDynamic(b)) continue;
        glm::vec3 v = b->Velocity() + b->TakePendingAcceleration() * dt;
        if (b->UseGravity()) v += s.gravity * dt;
        v *= 1.0f / (1.0f + b->Drag() * dt);
        glm::vec3 w = b->AngularVelocity() + b->TakePendingAngularAcceleration() * dt;
        w *= 1.0f / (1.0f + b->AngularDrag() * dt);
        b->SetVelocity(v);
        b->SetAngularVelocity(w);
        Transform& t = b->transform();
        t.SetPosition(t.Position() + v * dt);
        float speed = glm::length(w);
        if (speed > 1e-6f) t.SetRotation(glm::normalize(glm::angleAxis(speed * dt, w / speed) * t.Rotation()));
    }
}

void ResolveContacts() {
    State& s = S();
    Sync();
    bool moved = false;
    for (Rigidbody* b : s.bodies) b->SetGroundedFromPhysics(false);
    for (size_t i = 0; i < s.entries.size(); ++i) {
        Entry& e = s.entries[i];
        if (!IsDynamic(e.body) || e.trigger) continue;
        const int layer = e.layer;
        s.grid.Query(e.aabb, s.candidates);
        for (int j : s.candidates) {
            const Entry& r = s.entries[static_cast<size_t>(j)];
            if (static_cast<size_t>(j) == i || r.trigger || IsDynamic(r.body)) continue;
            if (!LayerMask::LayersCollide(layer, r.layer)) continue;
            glm::vec3 n;
            float depth;
            if (!Penetration(e.shape, r.shape, n, depth)) continue;
            Rigidbody* b = e.body;
            Transform& t = b->transform();
            t.SetPosition(t.Position() + n * depth);
            Translate(e.shape, n * depth);
            glm::vec3 v = b->Velocity();
            float vn = glm::dot(v, n);
            glm::vec3 tangential = v - n * vn;
            if (vn < 0.0f) vn = 0.0f;
            b->SetVelocity(n * vn + tangential * b->Friction());
            if (n.y > 0.5f) {
                b->SetGroundedFromPhysics(true);
                b->SetAngularVelocity(b->AngularVelocity() * b->Friction());
            }
            moved = true;
        }
    }
    if (moved) Sync(true);
}

template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        Debug::LogException(ex);
    }
}

void Notify(const Ref<Collider>& self, const Ref<Collider>& other, bool enter) {
    Collider* c = self.Get();
    if (!c) return;
    Object* targets[2] = {c->gameObject(), nullptr};
    if (Rigidbody* body = c->AttachedRigidbody(); body && body->gameObject() != targets[0]) targets[1] = body->gameObject();
    for (Object* o : targets) {
        if (!o) continue;
        Ref<Object> keep(o);
        const auto& list = o->Components();
        for (size_t k = 0; k < list.size(); ++k) {
            if (!keep || !other) return;
            Component* comp = list[k].get();
            if (!comp->IsAlive() || !comp->IsActiveAndEnabled()) continue;
            Collider* far = other.Get();
            Guarded([&] { enter ? comp->OnTriggerEnter(far) : comp->OnTriggerExit(far); });
        }
    }
}

void UpdateTriggers() {
    State& s = S();
    Sync();
    s.nextContacts.clear();
    for (size_t i = 0; i < s.entries.size(); ++i) {
        const Entry& e = s.entries[i];
        if (!e.trigger) continue;
        const int layer = e.layer;
        s.grid.Query(e.aabb, s.candidates);
        for (int j : s.candidates) {
            const Entry& o = s.entries[static_cast<size_t>(j)];
            if (static_cast<size_t>(j) == i) continue;
            if (o.trigger && static_cast<size_t>(j) < i) continue; // met from the other side
            if (o.collider->gameObject() == e.collider->gameObject()) continue;
            if (e.body && e.body == o.body) continue;
            if (!LayerMask::LayersCollide(layer, o.layer)) continue;
            if (!ShapeTests::Overlap(e.shape, o.shape)) continue;
            Contact c;
            const bool eFirst = e.collider->Serial() < o.collider->Serial();
            c.first = eFirst ? e.collider->Serial() : o.collider->Serial();
            c.second = eFirst ? o.collider->Serial() : e.collider->Serial();
            c.a = eFirst ? e.collider : o.collider;
            c.b = eFirst ? o.collider : e.collider;
            s.nextContacts.push_back(std::move(c));
        }
    }
    std::sort(s.nextContacts.begin(), s.nextContacts.end());
    s.nextContacts.erase(std::unique(s.nextContacts.begin(), s.nextContacts.end()), s.nextContacts.end());

    std::vector<Contact> exits, enters;
    std::set_difference(s.contacts.begin(), s.contacts.end(), s.nextContacts.begin(), s.nextContacts.end(),
                        std::back_inserter(exits));
    std::set_difference(s.nextContacts.begin(), s.nextContacts.end(), s.contacts.begin(), s.contacts.end(),
                        std::back_inserter(enters));
    s.contacts.swap(s.nextContacts);
    for (const Contact& c : exits) {
        if (!c.a || !c.b || !c.a->IsActiveAndEnabled() || !c.b->IsActiveAndEnabled()) continue;
        Notify(c.a, c.b, false);
        Notify(c.b, c.a, false);
    }
    for (const Contact& c : enters) {
        Notify(c.a, c.b, true);
        Notify(c.b, c.a, true);
    }
}

struct RayCandidate {
    float distance;
    uint64_t serial;
    RaycastHit hit;
};

int RaycastInto(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                QueryTriggerInteraction triggers) {
    if (results.empty() || !(maxDistance >= 0.0f)) return 0;
    if (glm::dot(ray.direction, ray.direction) < 1e-12f) return 0;
    Sync();
    State& s = S();
    if (++s.rayStamp == 0) {
        std::fill(s.rayStamps.begin(), s.rayStamps.end(), 0u);
        s.rayStamp = 1;
    }
    const size_t capacity = results.size();
    const bool triggersToo = AcceptsTriggers(triggers);
    std::vector<RayCandidate> best;
    best.reserve(capacity + 1);
    auto worse = [](const RayCandidate& x, const RayCandidate& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.serial < y.serial;
    };
    s.grid.Traverse(ray, maxDistance, [&](std::span<const int> indices, float enter) {
        if (best.size() == capacity && enter > best.back().distance) return false;
        for (int i : indices) {
            auto& stamp = s.rayStamps[static_cast<size_t>(i)];
            if (stamp == s.rayStamp) continue;
            stamp = s.rayStamp;
            if (!Accepts(static_cast<size_t>(i), static_cast<uint32_t>(layerMask), triggersToo)) continue;
            const Entry& e = s.entries[static_cast<size_t>(i)];
            float d;
            glm::vec3 n;
            if (!ShapeTests::Raycast(e.shape, ray, maxDistance, d, n)) continue;
            RayCandidate c{d, e.collider->Serial(), RaycastHit{ray.GetPoint(d), n, d, e.collider, e.body}};
            best.insert(std::upper_bound(best.begin(), best.end(), c, worse), c);
            if (best.size() > capacity) best.pop_back();
        }
        return true;
    });
    for (size_t i = 0; i < best.size(); ++i) results[i] = best[i].hit;
    return static_cast<int>(best.size());
}

} // namespace

glm::vec3 Physics::Gravity() { return S().gravity; }
void Physics::SetGravity(const glm::vec3& g) { S().gravity = g; }
bool Physics::QueriesHitTriggers() { return S().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { S().queriesHitTriggers = hit; }
void Physics::SetAutoSimulation(bool on) { S().autoSimulation = on; }

void Physics::SetGridCellSize(float size) {
    S().grid.SetCellSize(size);
    S().dirty = true;
}

int Physics::OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    return Overlap(WorldShape::Sphere(center, std::abs(radius)), results, layerMask, triggers);
}

int Physics::OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents, std::span<Collider*> results,
                                const glm::quat& orientation, int layerMask, QueryTriggerInteraction triggers) {
    return Overlap(WorldShape::Box(center, glm::abs(halfExtents), orientation), results, layerMask, triggers);
}

int Physics::OverlapCapsuleNonAlloc(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                    std::span<Collider*> results, int layerMask, QueryTriggerInteraction triggers) {
    return Overlap(WorldShape::Capsule(point0, point1, std::abs(radius)), results, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return RaycastInto(ray, std::span<RaycastHit>(&hit, 1), maxDistance, layerMask, triggers) == 1;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
    return RaycastInto(ray, results, maxDistance, layerMask, triggers);
}

void Physics::Simulate(float deltaTime) {
    if (deltaTime > 0.0f) {
        IntegrateBodies(deltaTime);
        ResolveContacts();
    }
    UpdateTriggers();
}

void Physics::SyncTransforms() { Sync(true); }

int Physics::ActiveColliderCount() { return static_cast<int>(S().colliders.size()); }

void Physics::Register(Collider* c) {
    State& s = S();
    c->gameObject()->_physicsColliders.push_back(c);
    s.colliders.push_back(c);
    s.dirty = true;
    s.orderDirty = true;
    EnsureHooked();
}

void Physics::Unregister(Collider* c) {
    State& s = S();
    if (Object* o = c->gameObject()) {
        auto& own = o->_physicsColliders;
        own.erase(std::remove(own.begin(), own.end(), c), own.end());
    }
    s.colliders.erase(std::remove(s.colliders.begin(), s.colliders.end(), c), s.colliders.end());
    const uint64_t serial = c->Serial();
    s.contacts.erase(std::remove_if(s.contacts.begin(), s.contacts.end(),
                                    [&](const Contact& k) { return k.first == serial || k.second == serial; }),
                     s.contacts.end());
    s.dirty = true;
}

void Physics::Register(Rigidbody* b) {
    S().bodies.push_back(b);
    S().dirty = true; // colliders find their body again
    EnsureHooked();
}

void Physics::Unregister(Rigidbody* b) {
    auto& list = S().bodies;
    list.erase(std::remove(list.begin(), list.end(), b), list.end());
    S().dirty = true;
}

void Physics::MarkDirty() { S().dirty = true; }
void Physics::ObjectChanged(Object*) { S().dirty = true; }

void Physics::ResetForTests() {
    State& s = S();
    s.gravity = kDefaultGravity;
    s.queriesHitTriggers = true;
    s.autoSimulation = true;
    s.contacts.clear();
    s.grid.SetCellSize(kDefaultCellSize);
    s.dirty = true;
}

} // namespace engine
