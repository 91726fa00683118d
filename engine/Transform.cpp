/*
 * Does the pose arithmetic and the hierarchy edits behind Transform. A pose change ends in Moved,
 * which marks this transform and those below it stale and tells the physics; the kept world pose
 * is worked out again only when read, by Refresh, which climbs through stale ancestors and
 * composes local poses downwards. World setters go the other way: they express the wanted pose in
 * the parent's frame and store it as the local pose. SetParent uses both, reading the world pose
 * before the parent changes and writing it back after.
 */
#include "engine/Transform.h"

#include "engine/Object.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace engine {

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

// A transform's local pose as a matrix without its last row (always 0, 0, 0, 1): the rotation's
// columns scaled, then the position. The same numbers as translate * rotate * scale, at a
// fraction of the work.
[[gnu::always_inline]] inline glm::mat4x3 LocalPose(const Transform& t) {
    const glm::mat3 r = glm::mat3_cast(t.LocalRotation());
    const glm::vec3& s = t.LocalScale();
    return glm::mat4x3(r[0] * s.x, r[1] * s.y, r[2] * s.z, t.LocalPosition());
}

// a * b for two such matrices, as the full 4 x 4 product would give it.
glm::mat4x3 Compose(const glm::mat4x3& a, const glm::mat4x3& b) {
    // The first three columns alone: b's axes are only turned and scaled by a, while b's position
    // also gets a's position added.
    const glm::mat3 l(a);
    return glm::mat4x3(l * b[0], l * b[1], l * b[2], l * b[3] + a[3]);
}

// Where a world point lies in the frame of a world matrix.
glm::vec3 IntoFrame(const glm::mat4x3& world, const glm::vec3& p) { return glm::inverse(glm::mat3(world)) * (p - world[3]); }
} // namespace

glm::quat EulerToQuat(const glm::vec3& deg) {
    glm::quat qy = glm::angleAxis(deg.y * kDegToRad, glm::vec3(0, 1, 0));
    glm::quat qx = glm::angleAxis(deg.x * kDegToRad, glm::vec3(1, 0, 0));
    glm::quat qz = glm::angleAxis(deg.z * kDegToRad, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& qIn) {
    glm::quat q = glm::normalize(qIn);
    // Inverse of y * x * z composition.
    glm::mat3 m = glm::mat3_cast(q);
    // In the y * x * z product this element is -sin(x), whatever y and z are.
    float sx = -m[2][1];
    // Rounding can carry the value just past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same line and only their
        // combination can be recovered. All of it goes to y and z is set to 0: angles (90, 30, 10)
        // come back as about (90, 20, 0), the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float d) {
        // fmod keeps the sign, so a negative angle needs one more turn: -30 becomes 330, and 370
        // becomes 10.
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        return d;
    };
    return {wrap(x * kRadToDeg), wrap(y * kRadToDeg), wrap(z * kRadToDeg)};
}

glm::quat LookRotation(const glm::vec3& forwardIn, const glm::vec3& upIn) {
    float len = glm::length(forwardIn);
    // Written as a negated test so that a NaN length gives the identity too, as a near-zero
    // direction does.
    if (!(len > 1e-6f)) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forwardIn / len;
    glm::vec3 up = upIn;
    // An up almost parallel to forward would make the cross product below vanish. World y takes
    // its place, or world z when forward itself lies close to y.
    if (std::abs(glm::dot(glm::normalize(up), f)) > 0.9999f) {
        up = std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    }
    // Up cross forward, in this order, gives the right-hand column: forward z with up y yields x,
    // hence the identity rotation.
    glm::vec3 r = glm::normalize(glm::cross(up, f));
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Transform::Transform(Object* owner) : _owner(owner) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    // The world pose follows the front at once: inside its object the two fill a line each.
    static_assert(offsetof(Transform, _world) == 56 && offsetof(Transform, _owner) == 120);
#pragma GCC diagnostic pop
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) throw std::out_of_range("Transform child index out of bounds.");
    return _children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return _owner->RootSiblingIndex();
    auto& sib = _parent->_children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) {
        _owner->SetRootSiblingIndex(index);
        return;
    }
    auto& sib = _parent->_children;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // Clamped after the erase, so the index counts places among the other siblings: of three
    // children, index 5 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (!_parent) {
        _owner->SetRootSiblingIndex(1 << 30);
        return;
    }
    SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

// A transform counts as a child of itself, which is how SetParent also refuses to make one its own
// parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == ancestor) return true;
    }
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

Transform* Transform::Find(const std::string& name) const {
    if (name.find('/') == std::string::npos) {
        Object* o = _owner->FindChild(name);
        return o ? &o->transform() : nullptr;
    }
    const Transform* at = this;
    size_t from = 0;
    // The last step leaves from beyond the end, which stops the loop: for "A/B" it goes 0, 2, 4
    // against a size of 3. A step without a match makes at null and ends the walk with a null
    // result.
    while (at && from <= name.size()) {
        const size_t slash = std::min(name.find('/', from), name.size());
        const std::string step = name.substr(from, slash - from);
        const Transform* next = nullptr;
        for (Transform* c : at->_children) {
            // The first living match is taken and never gone back on: with two children named A,
            // "A/B" looks for B only under the first.
            if (c->_owner->Name() == step && c->_owner->IsAlive()) {
                next = c;
                break;
            }
        }
        at = next;
        from = slash + 1;
    }
    return const_cast<Transform*>(at);
}

// Reached through Moved or a parent's walk only while _dirty is clear, so the physics hears once
// of a run of moves with no read between them.
void Transform::MarkStale() {
    _dirty = true;
    _stale = true;
    if (_physicsSlot >= 0) Physics::SlotChanged(_physicsSlot);
    else if (_physicsSlot == kSeveralColliders) Physics::ObjectChanged(_owner);
    if (!_cleanChildren) return;
    _cleanChildren = false;
    for (Transform* c : _children) {
        // A child that is still dirty has passed the news on already, and so has its subtree.
        if (!c->_dirty) c->MarkStale();
    }
}

void Transform::Refresh() const {
    const glm::mat4x3 local = LocalPose(*this);
    if (_parent) {
        const Transform& p = *_parent;
        // Tells the parent that a child now holds a fresh pose; without it the parent's next move
        // would skip its children and this one would keep an old pose.
        if (!p._cleanChildren) p._cleanChildren = true;
        if (p._stale && !p._parent) {
            // A root whose kept pose is out of date (one that moves every frame, or one read only
            // through its local pose): composed from its local pose, which is the same numbers,
            // rather than working out a kept pose that nothing may read.
            p.Read();
            _world = Compose(LocalPose(p), local);
            _worldRotation = p._localRotation * _localRotation;
        } else {
            // Climbs until it meets a fresh ancestor or a root, so on return the parent's kept
            // pose can be used.
            if (p._stale) p.Refresh();
            _world = Compose(p._world, local);
            _worldRotation = p._worldRotation * _localRotation;
        }
    } else {
        _world = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
    _stale = false;
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& sib = _parent->_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) throw std::invalid_argument("Cannot parent a transform to its own descendant.");
    glm::vec3 wp{};
    glm::quat wr{};
    glm::vec3 ws{};
    if (worldPositionStays) {
        // Must be read while the old parent is still attached; later the same calls would answer
        // for the new one.
        wp = Position();
        wr = Rotation();
        ws = LossyScale();
    }
    bool wasActive = _owner->ActiveInHierarchy();
    _owner->BeforeReparent();
    DetachFromParent();
    if (parent) {
        _parent = parent;
        parent->_children.push_back(this);
    }
    // Marks the kept pose stale before AfterReparent runs, so that a world pose read from there is
    // already relative to the new parent.
    Moved();
    _owner->AfterReparent(wasActive);
    if (worldPositionStays) {
        // These setters convert through the new parent, so they have to follow the attachment.
        SetPosition(wp);
        SetRotation(wr);
        glm::vec3 ps = _parent ? _parent->LossyScale() : glm::vec3(1.0f);
        // A parent scale of practically 0 cannot be divided out, so the world scale is then stored
        // as it is. Otherwise a world scale of 6 under a parent of 2 becomes a local 3.
        auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
        _localScale = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
        Moved();
    }
}

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& deg) { SetLocalRotation(EulerToQuat(deg)); }

glm::mat4 Transform::LocalMatrix() const { return glm::mat4(LocalPose(*this)); }

void Transform::SetPosition(const glm::vec3& p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    Moved();
}

void Transform::SetRotation(const glm::quat& q) {
    // Solves parent * local = q for local; normalizing keeps rounding from building up in the
    // stored rotation.
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->Rotation()) * q) : q;
    Moved();
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& deg) { SetRotation(EulerToQuat(deg)); }

// Multiplies the scales up the chain axis by axis and ignores the rotations between, so it is
// exact only where those do not mix unequal scales.
glm::vec3 Transform::LossyScale() const {
    glm::vec3 s = _localScale;
    for (const Transform* p = _parent; p; p = p->_parent) s *= p->_localScale;
    return s;
}

void Transform::SetForward(const glm::vec3& forward) { SetRotation(LookRotation(forward)); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 d = target - Position();
    // A target at this very position gives no direction, so the rotation stays as it was.
    if (glm::length(d) > 1e-6f) SetRotation(LookRotation(d, up));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplied on the right, so the turn is about the transform's own axes, not the parent's.
    _localRotation = glm::normalize(_localRotation * EulerToQuat(eulerDegrees));
    Moved();
}

// A root's world matrix is worked out from its local pose, the same numbers the kept one
// would hold, so that a moving root (a walker, a shot) never reads or writes the kept one.
glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    if (!_parent) {
        Read();
        return LocalPose(*this) * glm::vec4(p, 1.0f);
    }
    return WorldMatrix() * glm::vec4(p, 1.0f);
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    if (!_parent) {
        Read();
        return IntoFrame(LocalPose(*this), p);
    }
    return IntoFrame(WorldMatrix(), p);
}

// One list shared by nested walks. An inner walk may grow it and move its storage, which is why
// ForEachChildAsItStands goes by index and not by iterator.
std::vector<Transform*>& Transform::WalkList() {
    static std::vector<Transform*> list;
    return list;
}

} // namespace engine
