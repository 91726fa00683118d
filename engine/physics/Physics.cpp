#include "engine/physics/Physics.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/ListRoom.h"
#include "engine/Object.h"
#include "engine/Prefetch.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/CollisionGrid.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeTests.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace engine {

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

namespace {

constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};
// One battle cell: colliders are about that size, and so is the usual query.
constexpr float kDefaultCellSize = 1.0f;
// A fast body moves in steps no longer than this share of its own size, so that it meets
// every collider and trigger on its way; and in no more steps than this.
constexpr float kSweepShare = 0.5f;
constexpr int kMaxSweepSteps = 64;

// One collider as the physics keeps it; its world shape is in its Brief. Slots are reused, so
// a collider keeps its slot for as long as it takes part.
struct Entry {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
    uint64_t serial = 0;
    int triggerIndex = -1; // place in State::triggers
    int bodyIndex = -1;    // place in State::withBody
    bool trigger = false;
    bool bodyStale = true;
};

// What a query reads of every collider it meets, half a cache line a slot, side by side by
// slot: where it is and how far it reaches (the whole of a sphere), the collider it reports,
// its serial, kind and trigger flag. A query turns most colliders away on this alone; boxes
// and capsules keep the rest of their shape apart.
struct alignas(32) Brief {
    glm::vec3 center{0.0f}; // in the world: a sphere's or box's centre, a capsule's midpoint
    float radius = 0.0f;    // a sphere's; for a box or capsule, that of a sphere around it
    Collider* collider = nullptr;
    uint64_t serial : 61 = 0;
    uint64_t trigger : 1 = 0;
    uint64_t kindBits : 2 = 0;
    WorldShape::Kind Kind() const { return static_cast<WorldShape::Kind>(kindBits); }
};
static_assert(sizeof(Brief) == 32, "a brief is half a cache line");

// What a move reads to place a collider again, half a cache line a slot beside the others:
// the object and the shape's own settings it works the shape out from. A moved sphere costs
// this, its brief and its transform's lines.
struct alignas(32) Origin {
    const Object* object = nullptr;
    glm::vec3 localCenter{0.0f};
    float localRadius = 0.5f; // sphere and capsule
    int layer = 0;            // the object's (the grid keeps it as layer & 31)
    WorldShape::Kind kind = WorldShape::Kind::Sphere;
    bool hasBody = false;
};
static_assert(sizeof(Origin) == 32, "an origin is half a cache line");

// What a box or a capsule keeps beyond its brief, by slot too: its bounds, its own settings
// and where the last move put it.
struct BoxPart {
    glm::vec3 localSize, halfExtents;
    glm::quat rotation;
};
struct CapsulePart {
    glm::vec3 a, b;
    float radius, localHeight;
    uint8_t direction;
};
struct alignas(64) Extent {
    Bounds aabb;
    union {
        BoxPart box;
        CapsulePart capsule;
    };
};
static_assert(sizeof(Extent) == 64, "a box's or capsule's extent is one cache line");

struct Contact {
    uint64_t first = 0, second = 0; // serials, first < second
    Ref<Collider> a, b;
    bool operator<(const Contact& o) const { return first != o.first ? first < o.first : second < o.second; }
    bool operator==(const Contact& o) const { return first == o.first && second == o.second; }
};

struct RayCandidate {
    float distance;
    uint64_t serial;
    RaycastHit hit;
};

struct State {
    glm::vec3 gravity = kDefaultGravity;
    bool queriesHitTriggers = true;
    bool autoSimulation = true;
    bool hooked = false;
    Connection fixedStep;

    std::vector<Entry> entries;
    std::vector<Brief> briefs;   // by slot, as of the collider's last move or change
    std::vector<Origin> origins; // by slot, as of the collider's last change
    std::vector<Extent> extents; // by slot, for boxes and capsules
    // By slot, a byte each, so that marking a moved collider touches no entry.
    std::vector<uint8_t> marks;
    std::vector<int> freeSlots;
    std::vector<int> dirtySlots;
    std::vector<int> triggers; // slots of trigger colliders
    std::vector<int> withBody; // slots of colliders that have a rigid body
    int liveCount = 0;
    // The bodies in the order of their serials, the order in which a step moves them. One that
    // goes leaves its place vacant (its serial stays, so the list is still searched by serial),
    // and takes it again when it comes back, as a pooled body does; the list closes up once a
    // quarter of it is vacant.
    struct BodyPlace {
        uint64_t serial;
        Rigidbody* body; // none while vacant
    };
    std::vector<BodyPlace> bodies;
    size_t vacantBodies = 0;
    CollisionGrid grid{kDefaultCellSize};

    // Buffers kept from call to call, so that queries and steps allocate nothing.
    std::vector<int> candidates;
    std::vector<uint64_t> hits; // HitKey of each collider found, a place for every slot
    std::vector<uint32_t> rayStamps;
    uint32_t rayStamp = 0;
    std::vector<RayCandidate> best;
    std::vector<std::pair<uint64_t, int>> moving; // (body serial, slot) of the dynamic bodies
    std::vector<Contact> contacts, nextContacts, swept, oldExits, enters, passes;
    // Serials of colliders that left since the last step while contacts were kept: their
    // contacts are dropped at the step's start rather than searched for at each leaving.
    std::vector<uint64_t> gone;
};

State& S() {
    static State s;
    return s;
}

// The body's place in the list, or where it would go.
std::vector<State::BodyPlace>::iterator BodyPlaceOf(uint64_t serial) {
    auto& list = S().bodies;
    return std::lower_bound(list.begin(), list.end(), serial,
                            [](const State::BodyPlace& place, uint64_t key) { return place.serial < key; });
}

void EnsureHooked() {
    State& s = S();
    if (s.hooked) return;
    s.hooked = true;
    s.fixedStep = Application::Get().FixedStepPhase.Subscribe([] {
        if (S().autoSimulation) Physics::Simulate(Time::FixedDeltaTime());
    });
}

// A slot's mark: taking part; moved since the last reading (the shape is worked out again
// from the transform, the layer read again); its settings changed too (the collider is read).
constexpr uint8_t kLive = 1, kMoved = 2, kChanged = 4;

void MarkSlot(int slot, uint8_t what) {
    State& s = S();
    if (slot < 0) return;
    uint8_t& mark = s.marks[static_cast<size_t>(slot)];
    if (!(mark & kLive)) return;
    if (mark == kLive) s.dirtySlots.push_back(slot);
    mark |= what;
}

// Index lists with the place kept in the entry: joining and leaving cost the same however
// many there are.
void Join(std::vector<int>& list, int Entry::*place, int slot) {
    int& at = S().entries[static_cast<size_t>(slot)].*place;
    if (at >= 0) return;
    at = static_cast<int>(list.size());
    list.push_back(slot);
}
void Leave(std::vector<int>& list, int Entry::*place, int slot) {
    auto& entries = S().entries;
    int& at = entries[static_cast<size_t>(slot)].*place;
    if (at < 0) return;
    const int last = list.back();
    list[static_cast<size_t>(at)] = last;
    entries[static_cast<size_t>(last)].*place = at;
    list.pop_back();
    at = -1;
}

// The collider's settings as its brief and extent keep them.
LocalShape LocalAt(int slot) {
    const State& s = S();
    const Origin& o = s.origins[static_cast<size_t>(slot)];
    LocalShape l;
    l.kind = o.kind;
    l.center = o.localCenter;
    l.radius = o.localRadius;
    if (o.kind == WorldShape::Kind::Box) l.size = s.extents[static_cast<size_t>(slot)].box.localSize;
    if (o.kind == WorldShape::Kind::Capsule) {
        const CapsulePart& c = s.extents[static_cast<size_t>(slot)].capsule;
        l.height = c.localHeight;
        l.direction = c.direction;
    }
    return l;
}

// The world shape as of the collider's last reading; a sphere's from its brief alone.
[[gnu::always_inline]] inline WorldShape ShapeAt(int slot) {
    const State& s = S();
    const Brief& b = s.briefs[static_cast<size_t>(slot)];
    WorldShape w;
    w.kind = b.Kind();
    w.center = b.center;
    w.radius = b.radius;
    if (w.kind == WorldShape::Kind::Box) {
        const BoxPart& box = s.extents[static_cast<size_t>(slot)].box;
        w.halfExtents = box.halfExtents;
        w.rotation = box.rotation;
    } else if (w.kind == WorldShape::Kind::Capsule) {
        const CapsulePart& c = s.extents[static_cast<size_t>(slot)].capsule;
        w.a = c.a;
        w.b = c.b;
        w.radius = c.radius;
    }
    return w;
}

// A little more than the exact reach, so that the cube around it holds the shape's bounds
// whatever the rounding.
constexpr float kReachMargin = 1.0f + 1e-5f;

// Keeps a world shape in the slot's brief and extent; gives back its bounds.
Bounds StoreShape(int slot, const WorldShape& w) {
    State& s = S();
    Brief& b = s.briefs[static_cast<size_t>(slot)];
    b.center = w.center;
    switch (w.kind) {
    case WorldShape::Kind::Sphere: b.radius = w.radius; break;
    case WorldShape::Kind::Box: {
        BoxPart& box = s.extents[static_cast<size_t>(slot)].box;
        box.halfExtents = w.halfExtents;
        box.rotation = w.rotation;
        b.radius = glm::length(w.halfExtents) * kReachMargin;
        break;
    }
    case WorldShape::Kind::Capsule: {
        CapsulePart& c = s.extents[static_cast<size_t>(slot)].capsule;
        c.a = w.a;
        c.b = w.b;
        c.radius = w.radius;
        b.radius = (glm::length(w.b - w.a) * 0.5f + w.radius) * kReachMargin;
        break;
    }
    }
    const Bounds bounds = w.AABB();
    if (w.kind != WorldShape::Kind::Sphere) s.extents[static_cast<size_t>(slot)].aabb = bounds;
    return bounds;
}

// The cube around the reach of the slot's shape, from its brief alone: a sphere's bounds.
Bounds ReachOf(const Brief& b) { return Bounds::FromCenterExtents(b.center, glm::vec3(b.radius)); }

// The bounds of the slot's shape as of its last reading (a sphere's are the cube around its
// reach, on its brief alone).
Bounds BoundsAt(int slot) {
    const State& s = S();
    const Brief& b = s.briefs[static_cast<size_t>(slot)];
    return b.Kind() == WorldShape::Kind::Sphere ? ReachOf(b) : s.extents[static_cast<size_t>(slot)].aabb;
}

// Whether the slot's shape may touch the box: its bounds do, tested where they are kept rather
// than through a copy of them (`BoundsAt`), which costs the contact pass's inner loop.
[[gnu::always_inline]] inline bool MayMeet(int slot, const Bounds& box) {
    const State& s = S();
    const Brief& b = s.briefs[static_cast<size_t>(slot)];
    return b.Kind() == WorldShape::Kind::Sphere ? ReachOf(b).Intersects(box) : s.extents[static_cast<size_t>(slot)].aabb.Intersects(box);
}

// The object's layer into the slot's origin.
void SetLayer(int slot, int layer) { S().origins[static_cast<size_t>(slot)].layer = layer; }

// The collider's settings into its entry, brief, origin and extent: on joining, and when they
// change.
void ReadSettings(int slot) {
    State& s = S();
    Entry& e = s.entries[static_cast<size_t>(slot)];
    Brief& b = s.briefs[static_cast<size_t>(slot)];
    Origin& o = s.origins[static_cast<size_t>(slot)];
    if (e.bodyStale) {
        e.body = e.collider->AttachedRigidbody();
        e.bodyStale = false;
    }
    const LocalShape& l = e.collider->Shape();
    b.collider = e.collider;
    b.serial = e.serial;
    b.kindBits = static_cast<uint64_t>(l.kind);
    o.object = e.collider->gameObject();
    o.kind = l.kind;
    o.localCenter = l.center;
    o.localRadius = l.radius;
    if (l.kind == WorldShape::Kind::Box) s.extents[static_cast<size_t>(slot)].box.localSize = l.size;
    if (l.kind == WorldShape::Kind::Capsule) {
        CapsulePart& c = s.extents[static_cast<size_t>(slot)].capsule;
        c.localHeight = l.height;
        c.direction = l.direction;
    }
    e.trigger = e.collider->IsTrigger();
    b.trigger = e.trigger;
    o.hasBody = e.body != nullptr;
    SetLayer(slot, o.object->Layer());
    if (e.trigger) Join(s.triggers, &Entry::triggerIndex, slot);
    else Leave(s.triggers, &Entry::triggerIndex, slot);
    if (e.body) Join(s.withBody, &Entry::bodyIndex, slot);
    else Leave(s.withBody, &Entry::bodyIndex, slot);
}

// Reads again what changed since the last query or step; nothing when nothing did. A moved
// collider reads its origin (and a box or capsule its extent) and its object's pose and
// layer, which lie in the object's first two lines, and writes its brief; only one whose
// settings changed reads the collider and its entry.
void Sync() {
    State& s = S();
    if (s.dirtySlots.empty()) return;
    // The origins lie by slot and their objects all over the heap: each is asked for a few
    // places ahead, the origin first and its object's pose once the origin is there to say
    // where, and the brief it writes with it.
    auto originAt = [&s](int slot) { return &s.origins[static_cast<size_t>(slot)]; };
    const size_t n = s.dirtySlots.size();
    for (size_t k = 0; k < n; ++k) {
        AskAhead(s.dirtySlots, k, originAt, [&](int slot) {
            if (const Object* o = originAt(slot)->object) o->transform().PrefetchWorldPose();
            PrefetchForWrite(&s.briefs[static_cast<size_t>(slot)]);
        });
        const int slot = s.dirtySlots[k];
        uint8_t& mark = s.marks[static_cast<size_t>(slot)];
        if (!(mark & kLive) || mark == kLive) continue; // gone, or met before in the list
        if (mark & kChanged) ReadSettings(slot);
        mark = kLive;
        const Origin& o = s.origins[static_cast<size_t>(slot)];
        const Bounds bounds = StoreShape(slot, LocalAt(slot).InWorld(o.object->transform()));
        if (const int layer = o.object->Layer(); layer != o.layer) SetLayer(slot, layer);
        s.grid.Place(slot, bounds, o.layer & 31);
    }
    s.dirtySlots.clear();
}

// A found collider as one number that sorts in creation order: its serial above its slot.
// Room for four million slots and 2^42 colliders made in one run.
constexpr int kSlotBits = 22;
uint64_t HitKey(uint64_t serial, int slot) { return (serial << kSlotBits) | static_cast<uint64_t>(slot); }
int HitSlot(uint64_t key) { return static_cast<int>(key & ((uint64_t{1} << kSlotBits) - 1)); }

bool AcceptsTriggers(QueryTriggerInteraction triggers) {
    return triggers == QueryTriggerInteraction::Collide || (triggers == QueryTriggerInteraction::UseGlobal && S().queriesHitTriggers);
}

// Whether a query of kind Q meets the slot's collider, tested on what its brief and extent
// keep: a sphere on either side by the sphere test alone, a box or capsule on its bounds
// first.
template <WorldShape::Kind Q>
[[gnu::always_inline]] inline bool Meets(const State& s, const WorldShape& query, const Bounds& box, const Brief& b, int slot) {
    using K = WorldShape::Kind;
    const K kind = b.Kind();
    if (kind == K::Sphere) {
        if constexpr (Q == K::Sphere) {
            const glm::vec3 d = b.center - query.center;
            return glm::dot(d, d) <= (b.radius + query.radius) * (b.radius + query.radius);
        } else if constexpr (Q == K::Box) {
            return ReachOf(b).Intersects(box) && ShapeTests::SphereMeetsBox(b.center, b.radius, query.center, query.halfExtents, query.rotation);
        } else {
            return ReachOf(b).Intersects(box) && ShapeTests::SphereMeetsSegment(b.center, b.radius + query.radius, query.a, query.b);
        }
    }
    const Extent& x = s.extents[static_cast<size_t>(slot)];
    if (!x.aabb.Intersects(box)) return false;
    if constexpr (Q == K::Sphere) {
        return kind == K::Box ? ShapeTests::SphereMeetsBox(query.center, query.radius, b.center, x.box.halfExtents, x.box.rotation)
                                : ShapeTests::SphereMeetsSegment(query.center, query.radius + x.capsule.radius, x.capsule.a, x.capsule.b);
    } else {
        if (Q == K::Box && kind == K::Box) return ShapeTests::BoxBox(query, ShapeAt(slot));
        // A capsule on either side costs a search of the nearest points: the sphere around the
        // collider turns most of those that miss away first.
        const bool near = Q == K::Box ? ShapeTests::SphereMeetsBox(b.center, b.radius, query.center, query.halfExtents, query.rotation)
                                      : ShapeTests::SphereMeetsSegment(b.center, b.radius + query.radius, query.a, query.b);
        return near && ShapeTests::Overlap(query, ShapeAt(slot));
    }
}

// The colliders a query of kind Q meets into the caller's buffer, the earliest made first.
template <WorldShape::Kind Q>
int Gather(const WorldShape& query, std::span<Collider*> results, int layerMask, bool triggersToo) {
    State& s = S();
    const Bounds box = query.AABB();
    s.grid.Query(box, static_cast<uint32_t>(layerMask), s.candidates);
    // The hits in creation order, the earliest as many as the buffer holds: while it fills, in
    // the order met; once full, a heap whose top is the latest kept, so that a collider made
    // after it is turned away before it is tested at all.
    uint64_t* const hits = s.hits.data(); // room for every slot, so for every candidate
    const size_t capacity = results.size();
    size_t found = 0;
    for (int slot : s.candidates) {
        const Brief& b = s.briefs[static_cast<size_t>(slot)];
        if (b.trigger && !triggersToo) continue;
        const uint64_t key = HitKey(b.serial, slot);
        if (found == capacity && key > hits[0]) continue;
        if (!Meets<Q>(s, query, box, b, slot)) continue;
        if (found < capacity) {
            hits[found++] = key;
            if (found == capacity) std::make_heap(hits, hits + found);
        } else {
            std::pop_heap(hits, hits + found);
            hits[found - 1] = key;
            std::push_heap(hits, hits + found);
        }
    }
    std::sort(hits, hits + found);
    for (size_t k = 0; k < found; ++k) results[k] = s.briefs[static_cast<size_t>(HitSlot(hits[k]))].collider;
    return static_cast<int>(found);
}

int Overlap(const WorldShape& query, std::span<Collider*> results, int layerMask, QueryTriggerInteraction triggers) {
    if (results.empty()) return 0;
    Sync();
    const bool triggersToo = AcceptsTriggers(triggers);
    switch (query.kind) {
    case WorldShape::Kind::Sphere: return Gather<WorldShape::Kind::Sphere>(query, results, layerMask, triggersToo);
    case WorldShape::Kind::Box: return Gather<WorldShape::Kind::Box>(query, results, layerMask, triggersToo);
    case WorldShape::Kind::Capsule: return Gather<WorldShape::Kind::Capsule>(query, results, layerMask, triggersToo);
    }
    return 0;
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
            glm::vec3 local = rest.InverseRotation() * (c - rest.center);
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

// The smallest distance from a shape's centre to its surface: a step shorter than this
// cannot carry the shape past a face it was approaching.
float Reach(const WorldShape& shape) {
    if (shape.kind != WorldShape::Kind::Box) return shape.radius;
    return std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
}

void AddContact(std::vector<Contact>& list, const Entry& x, const Entry& y) {
    Contact c;
    const bool xFirst = x.serial < y.serial;
    c.first = xFirst ? x.serial : y.serial;
    c.second = xFirst ? y.serial : x.serial;
    c.a = xFirst ? x.collider : y.collider;
    c.b = xFirst ? y.collider : x.collider;
    list.push_back(std::move(c));
}

// Whether a trigger contact between the colliders of these slots may exist at all: told by
// their origins, and by their bodies only when both have one.
bool MayTouch(int i, int j) {
    const State& s = S();
    const Origin& x = s.origins[static_cast<size_t>(i)];
    const Origin& y = s.origins[static_cast<size_t>(j)];
    if (i == j || x.object == y.object) return false;
    if (x.hasBody && y.hasBody && s.entries[static_cast<size_t>(i)].body == s.entries[static_cast<size_t>(j)].body) return false;
    return LayerMask::LayersCollide(x.layer, y.layer);
}

// The body's collider at its current pose pushed out of what it rests on, and the triggers it
// touches there remembered (so a trigger it passes within one step still hears of it).
void ResolveAt(int slot) {
    State& s = S();
    Entry& e = s.entries[static_cast<size_t>(slot)];
    // The shape as it is now, kept for the next query too.
    WorldShape own = e.collider->GetWorldShape();
    const Bounds ownBounds = StoreShape(slot, own);
    const int layer = s.origins[static_cast<size_t>(slot)].layer;
    // Only the layers this one touches: a bullet among towers walks none of them.
    s.grid.Query(ownBounds, LayerMask::CollidingMask(layer), s.candidates);
    for (int j : s.candidates) {
        const Entry& r = s.entries[static_cast<size_t>(j)];
        if (&r == &e || r.body == e.body) continue;
        const WorldShape rest = ShapeAt(j);
        if (e.trigger || r.trigger) {
            if (MayTouch(slot, j) && ShapeTests::Overlap(own, rest)) AddContact(s.swept, e, r);
            continue;
        }
        if (IsDynamic(r.body) || !LayerMask::LayersCollide(layer, s.origins[static_cast<size_t>(j)].layer)) continue;
        glm::vec3 n;
        float depth;
        if (!Penetration(own, rest, n, depth)) continue;
        Rigidbody* b = e.body;
        Transform& t = b->transform();
        t.SetPosition(t.Position() + n * depth);
        Translate(own, n * depth);
        StoreShape(slot, own);
        glm::vec3 v = b->Velocity();
        float vn = glm::dot(v, n);
        glm::vec3 tangential = v - n * vn;
        if (vn < 0.0f) vn = 0.0f;
        b->SetVelocity(n * vn + tangential * b->Friction());
        if (n.y > 0.5f) {
            b->SetGroundedFromPhysics(true);
            b->SetAngularVelocity(b->AngularVelocity() * b->Friction());
        }
    }
}

// Bodies fall and move, each in as many short steps as its speed needs, landing on what is
// below them; the triggers met on the way are kept for the contact pass.
void MoveBodies(float dt) {
    State& s = S();
    Sync();
    s.swept.clear();
    for (const auto& place : s.bodies) {
        if (place.body) place.body->SetGroundedFromPhysics(false);
    }
    s.moving.clear();
    for (int slot : s.withBody) {
        const Entry& e = s.entries[static_cast<size_t>(slot)];
        if (IsDynamic(e.body)) s.moving.emplace_back(e.body->Serial(), slot);
    }
    std::sort(s.moving.begin(), s.moving.end());
    for (const auto& place : s.bodies) {
        Rigidbody* b = place.body;
        if (!IsDynamic(b)) continue;
        glm::vec3 v = b->Velocity() + b->TakePendingAcceleration() * dt;
        if (b->UseGravity()) v += s.gravity * dt;
        v *= 1.0f / (1.0f + b->Drag() * dt);
        glm::vec3 w = b->AngularVelocity() + b->TakePendingAngularAcceleration() * dt;
        w *= 1.0f / (1.0f + b->AngularDrag() * dt);
        b->SetVelocity(v);
        b->SetAngularVelocity(w);
        auto first = std::lower_bound(s.moving.begin(), s.moving.end(), std::make_pair(b->Serial(), -1));
        auto last = first;
        float reach = 1e30f;
        for (; last != s.moving.end() && last->first == b->Serial(); ++last) {
            reach = std::min(reach, Reach(ShapeAt(last->second)));
        }
        const float distance = glm::length(v) * dt;
        int steps = 1;
        if (first != last && reach > 1e-6f && distance > reach * kSweepShare) {
            steps = std::min(kMaxSweepSteps, static_cast<int>(std::ceil(distance / (reach * kSweepShare))));
        }
        Transform& t = b->transform();
        const float part = dt / static_cast<float>(steps);
        for (int k = 0; k < steps; ++k) {
            // A landing on the way changes the speed of the steps after it.
            t.SetPosition(t.Position() + b->Velocity() * part);
            for (auto it = first; it != last; ++it) ResolveAt(it->second);
        }
        const float speed = glm::length(w);
        if (speed > 1e-6f) t.SetRotation(glm::normalize(glm::angleAxis(speed * dt, w / speed) * t.Rotation()));
    }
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


void RaiseAll(const std::vector<Contact>& list, bool enter, bool onlyIfStillThere) {
    for (const Contact& c : list) {
        if (onlyIfStillThere && (!c.a || !c.b || !c.a->IsActiveAndEnabled() || !c.b->IsActiveAndEnabled())) continue;
        Notify(c.a, c.b, enter);
        Notify(c.b, c.a, enter);
    }
}

// Drops the contacts of the colliders that left: they start afresh when they come back.
void DropGone() {
    State& s = S();
    if (s.gone.empty()) return;
    std::sort(s.gone.begin(), s.gone.end());
    auto left = [&](uint64_t serial) { return std::binary_search(s.gone.begin(), s.gone.end(), serial); };
    std::erase_if(s.contacts, [&](const Contact& k) { return left(k.first) || left(k.second); });
    s.gone.clear();
}

// Contacts at the end of the step against those of the last one: new ones enter, lost ones
// exit; one met only on the way (a fast body through a trigger) enters and exits at once.
void UpdateTriggers() {
    State& s = S();
    Sync();
    DropGone();
    // Room for a contact for every collider (so for every trigger) is kept from the moment
    // the collider is made, so that contacts that creep up as a battle fills do not make the
    // list grow step after step.
    s.nextContacts.clear();
    for (int slot : s.triggers) {
        const Entry& e = s.entries[static_cast<size_t>(slot)];
        const WorldShape own = ShapeAt(slot);
        const Bounds ownBounds = BoundsAt(slot);
        s.grid.Query(ownBounds, LayerMask::CollidingMask(s.origins[static_cast<size_t>(slot)].layer), s.candidates);
        // The candidates' briefs tell most of them apart; their entries are read for contacts.
        for (int j : s.candidates) {
            const Brief& o = s.briefs[static_cast<size_t>(j)];
            if (o.trigger && o.serial < e.serial) continue; // met from the other side
            if (!MayTouch(slot, j) || !MayMeet(j, ownBounds) || !ShapeTests::Overlap(own, ShapeAt(j))) continue;
            AddContact(s.nextContacts, e, s.entries[static_cast<size_t>(j)]);
        }
    }
    // The lists filled by pushing keep room to grow beyond the most they held this step. The
    // contacts of this step and the last trade places each step, so both keep room for the
    // larger; each of the others holds at most what the one it comes from does (the list of
    // those gone, the contacts), so it takes room only when that one did.
    RoomToGrow(s.nextContacts);
    RoomToGrow(s.swept);
    RoomAsIn(s.nextContacts, s.contacts);
    RoomAsIn(s.contacts, s.nextContacts);
    RoomAsIn(s.oldExits, s.contacts);
    RoomAsIn(s.enters, s.nextContacts);
    RoomAsIn(s.passes, s.swept);
    RoomAsIn(s.gone, s.contacts);
    std::sort(s.nextContacts.begin(), s.nextContacts.end());
    s.nextContacts.erase(std::unique(s.nextContacts.begin(), s.nextContacts.end()), s.nextContacts.end());
    std::sort(s.swept.begin(), s.swept.end());
    s.swept.erase(std::unique(s.swept.begin(), s.swept.end()), s.swept.end());
    s.oldExits.clear();
    s.enters.clear();
    s.passes.clear();
    std::set_difference(s.contacts.begin(), s.contacts.end(), s.nextContacts.begin(), s.nextContacts.end(),
                        std::back_inserter(s.oldExits));
    std::set_difference(s.nextContacts.begin(), s.nextContacts.end(), s.contacts.begin(), s.contacts.end(),
                        std::back_inserter(s.enters));
    // Met on the way only: neither there before nor at the end.
    for (const Contact& c : s.swept) {
        if (!std::binary_search(s.nextContacts.begin(), s.nextContacts.end(), c) &&
            !std::binary_search(s.contacts.begin(), s.contacts.end(), c))
            s.passes.push_back(c);
    }
    s.swept.clear();
    s.contacts.swap(s.nextContacts);
    RaiseAll(s.oldExits, false, true);
    RaiseAll(s.enters, true, false);
    RaiseAll(s.passes, true, false);
    RaiseAll(s.passes, false, true);
}

int RaycastInto(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                QueryTriggerInteraction triggers) {
    if (results.empty() || !(maxDistance >= 0.0f)) return 0;
    if (glm::dot(ray.direction, ray.direction) < 1e-12f) return 0;
    Sync();
    State& s = S();
    if (s.rayStamps.size() < s.entries.size()) s.rayStamps.resize(s.entries.size(), 0u);
    if (++s.rayStamp == 0) {
        std::fill(s.rayStamps.begin(), s.rayStamps.end(), 0u);
        s.rayStamp = 1;
    }
    const size_t capacity = results.size();
    const bool triggersToo = AcceptsTriggers(triggers);
    auto& best = s.best;
    best.clear();
    auto worse = [](const RayCandidate& x, const RayCandidate& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.serial < y.serial;
    };
    s.grid.Traverse(ray, maxDistance, static_cast<uint32_t>(layerMask), [&](std::span<const int> slots, float enter) {
        if (best.size() == capacity && enter > best.back().distance) return false;
        for (int i : slots) {
            auto& stamp = s.rayStamps[static_cast<size_t>(i)];
            if (stamp == s.rayStamp) continue;
            stamp = s.rayStamp;
            const Entry& e = s.entries[static_cast<size_t>(i)];
            if (e.trigger && !triggersToo) continue;
            float d;
            glm::vec3 n;
            if (!ShapeTests::Raycast(ShapeAt(i), ray, maxDistance, d, n)) continue;
            RayCandidate c{d, e.serial, RaycastHit{ray.GetPoint(d), n, d, e.collider, e.body}};
            best.insert(std::upper_bound(best.begin(), best.end(), c, worse), c);
            if (best.size() > capacity) best.pop_back();
        }
        return true;
    });
    for (size_t i = 0; i < best.size(); ++i) results[i] = best[i].hit;
    return static_cast<int>(best.size());
}

// The colliders of an object and everything under it.
template <class F>
void ForEachColliderBelow(Object* o, F&& f) {
    for (Collider* c : o->PhysicsColliders()) f(c);
    for (Transform* t : o->transform().Children()) ForEachColliderBelow(t->gameObject(), f);
}

} // namespace

glm::vec3 Physics::Gravity() { return S().gravity; }
void Physics::SetGravity(const glm::vec3& g) { S().gravity = g; }
bool Physics::QueriesHitTriggers() { return S().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { S().queriesHitTriggers = hit; }
void Physics::SetAutoSimulation(bool on) { S().autoSimulation = on; }

void Physics::SetGridCellSize(float size) {
    State& s = S();
    s.grid.SetCellSize(size);
    MarkDirty();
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
    if (deltaTime > 0.0f) MoveBodies(deltaTime);
    UpdateTriggers();
}

void Physics::SyncTransforms() { Sync(); }

int Physics::ActiveColliderCount() { return S().liveCount; }

void Physics::Register(Collider* c) {
    State& s = S();
    if (c->_physicsSlot >= 0) return;
    int slot;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = static_cast<int>(s.entries.size());
        s.entries.emplace_back();
        s.briefs.emplace_back();
        s.origins.emplace_back();
        s.extents.emplace_back();
        s.marks.push_back(0);
        // The lists that hold each slot at most once have room for every slot: leaving,
        // moving, and the queries allocate nothing, however many colliders come and go.
        const size_t room = s.entries.capacity();
        for (auto* list : {&s.freeSlots, &s.dirtySlots, &s.triggers, &s.withBody, &s.candidates}) RoomFor(*list, room);
        RoomFor(s.hits, room);
        s.hits.resize(s.entries.size());
        RoomFor(s.moving, room);
        // And the contact lists room for a contact per collider: bodies and triggers that reach
        // a new peak by coming back from a pool (no collider made) find the room there.
        for (auto* list : {&s.contacts, &s.nextContacts, &s.swept, &s.oldExits, &s.enters, &s.passes}) RoomFor(*list, room);
        RoomFor(s.gone, room);
    }
    Entry& e = s.entries[static_cast<size_t>(slot)];
    e = Entry{};
    e.collider = c;
    e.serial = c->Serial();
    s.marks[static_cast<size_t>(slot)] = kLive;
    c->_physicsSlot = slot;
    c->gameObject()->_physicsColliders.push_back(c);
    CacheSlotOf(c->gameObject());
    ++s.liveCount;
    MarkSlot(slot, kChanged);
    EnsureHooked();
}

void Physics::Unregister(Collider* c) {
    State& s = S();
    const int slot = c->_physicsSlot;
    if (slot < 0) return;
    c->_physicsSlot = -1;
    if (Object* o = c->gameObject()) {
        auto& own = o->_physicsColliders;
        own.erase(std::remove(own.begin(), own.end(), c), own.end());
        CacheSlotOf(o);
    }
    Leave(s.triggers, &Entry::triggerIndex, slot);
    Leave(s.withBody, &Entry::bodyIndex, slot);
    s.grid.Remove(slot);
    Entry& e = s.entries[static_cast<size_t>(slot)];
    const uint64_t serial = e.serial;
    e = Entry{};
    s.origins[static_cast<size_t>(slot)].object = nullptr;
    s.marks[static_cast<size_t>(slot)] = 0;
    s.freeSlots.push_back(slot);
    --s.liveCount;
    if (s.contacts.empty()) return;
    // Once as many have left as there are contacts, dropping theirs now costs no more per
    // leaving than at the step; so the list of those gone never outgrows the contacts.
    s.gone.push_back(serial);
    if (s.gone.size() >= s.contacts.size()) DropGone();
}

void Physics::Register(Rigidbody* b) {
    State& s = S();
    auto& list = s.bodies;
    const uint64_t serial = b->Serial();
    // New bodies have the largest serials and go at the end.
    if (list.empty() || list.back().serial < serial) list.push_back({serial, b});
    else {
        auto at = BodyPlaceOf(serial);
        if (at != list.end() && at->serial == serial) {
            if (!at->body) --s.vacantBodies;
            at->body = b;
        } else {
            list.insert(at, {serial, b});
        }
    }
    BodyChanged(b);
    EnsureHooked();
}

void Physics::Unregister(Rigidbody* b) {
    State& s = S();
    auto& list = s.bodies;
    auto at = BodyPlaceOf(b->Serial());
    if (at != list.end() && at->body == b) {
        at->body = nullptr;
        if (++s.vacantBodies * 4 > list.size()) {
            std::erase_if(list, [](const State::BodyPlace& place) { return !place.body; });
            s.vacantBodies = 0;
        }
    }
    BodyChanged(b);
}

void Physics::BodyChanged(Rigidbody* b) {
    if (!b->gameObject()) return;
    // The colliders on and below the body find their body again.
    ForEachColliderBelow(b->gameObject(), [](Collider* c) {
        if (c->_physicsSlot < 0) return;
        S().entries[static_cast<size_t>(c->_physicsSlot)].bodyStale = true;
        MarkSlot(c->_physicsSlot, kChanged);
    });
}

void Physics::MarkDirty() {
    State& s = S();
    for (size_t slot = 0; slot < s.entries.size(); ++slot) {
        if (s.marks[slot] & kLive) s.entries[slot].bodyStale = true;
        MarkSlot(static_cast<int>(slot), kChanged);
    }
}

void Physics::ColliderChanged(Collider* c) { MarkSlot(c->_physicsSlot, kChanged); }

void Physics::SlotChanged(int slot) { MarkSlot(slot, kMoved); }

void Physics::CacheSlotOf(Object* o) {
    const auto& colliders = o->_physicsColliders;
    int& cached = o->_transform._physicsSlot;
    if (colliders.empty()) cached = Transform::kNoCollider;
    else if (colliders.size() == 1) cached = colliders.front()->_physicsSlot;
    else cached = Transform::kSeveralColliders;
}

void Physics::ObjectChanged(Object* object) {
    for (Collider* c : object->_physicsColliders) MarkSlot(c->_physicsSlot, kMoved);
}

void Physics::ResetForTests() {
    State& s = S();
    s.gravity = kDefaultGravity;
    s.queriesHitTriggers = true;
    s.autoSimulation = true;
    s.contacts.clear();
    s.swept.clear();
    s.gone.clear();
    s.grid.SetCellSize(kDefaultCellSize);
    MarkDirty();
}

} // namespace engine
