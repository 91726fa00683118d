#pragma once

#include "engine/Prefetch.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object;

// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// Its front shares a cache line with its object's flags, and holds everything a change of the
// local pose touches: the animator poses hundreds of parts a frame, each one line of memory.
class Transform {
public:
    explicit Transform(Object* owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object* gameObject() const { return _owner; }

    // Hierarchy
    Transform* Parent() const { return _parent; }
    // Re-parents this transform; with worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    // Calls f(child) for each child as the list stands now, even when f re-parents, adds or
    // destroys children (and walks theirs in turn); nothing is allocated once the shared list
    // behind it has grown as long as the deepest walk needs.
    template <class F> void ForEachChildAsItStands(F&& f) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    Transform* Root();
    // A descendant by name, a direct child first, then deeper; "A/B" walks a path of direct
    // children instead. How game code reaches the named parts of a model ("TurretHead",
    // "MuzzleMain").
    Transform* Find(const std::string& name) const;

    // Local pose
    const glm::vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p) {
        _localPosition = p;
        Moved();
    }
    const glm::quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& q) {
        _localRotation = q;
        Moved();
    }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s) {
        _localScale = s;
        Moved();
    }
    // All three at once, as an animation sets them.
    void SetLocalPose(const glm::vec3& p, const glm::quat& q, const glm::vec3& s) {
        _localPosition = p;
        _localRotation = q;
        _localScale = s;
        Moved();
    }
    glm::vec3 LocalEulerAngles() const;             // degrees
    void SetLocalEulerAngles(const glm::vec3& deg); // degrees, applied z, x, y as usual for games

    // World pose, kept from the last change of this transform or an ancestor. A root's is its
    // local pose: read from there, it costs no line beyond the pose's own.
    glm::vec3 Position() const {
        if (!_parent) {
            Read();
            return _localPosition;
        }
        if (_stale) Refresh();
        return _world[3];
    }
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const {
        if (!_parent) {
            Read();
            return _localRotation;
        }
        if (_stale) Refresh();
        return _worldRotation;
    }
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& deg);
    glm::vec3 LossyScale() const;
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
        SetPosition(p);
        SetRotation(q);
    }

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    void SetForward(const glm::vec3& forward);
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));
    void Translate(const glm::vec3& delta) { SetPosition(Position() + delta); }
    void Rotate(const glm::vec3& eulerDegrees);

    glm::mat4 LocalMatrix() const;
    // The world matrix as kept, without its last row (always 0, 0, 0, 1): what moving points
    // into the world needs, without a conversion.
    const glm::mat4x3& WorldMatrix() const {
        if (_stale) Refresh();
        return _world;
    }
    glm::mat4 LocalToWorldMatrix() const { return glm::mat4(WorldMatrix()); }
    glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const {
        return glm::inverse(Rotation()) * d;
    }

    // Grows with every change of any transform's pose or parent.
    static uint64_t ChangeCount() { return _changeCount; }

    // Ask for the memory a change of the local pose touches, or that reading the world pose
    // does too: for a loop over many transforms to ask ahead of its work.
    void PrefetchLocalPose() const { PrefetchForWrite(this); }
    void PrefetchWorldPose() const {
        PrefetchForWrite(this);
        PrefetchForWrite(&_world);
    }

private:
    friend class Object;
    friend class World;
    friend class Physics;
    static constexpr int kNoCollider = -1;
    static constexpr int kSeveralColliders = -2;
    void DetachFromParent();
    // This pose changed: the cached world poses of this transform and below are stale, and the
    // colliders on them hear of it. A stale transform's subtree is stale already, so the walk
    // stops there.
    void Moved() {
        ++_changeCount;
        if (!_dirty) MarkStale();
    }
    void MarkStale();
    void Refresh() const;
    // The world pose was read without the kept one (a root's, from its local pose): the next
    // move tells the physics and the children again, as after a refresh.
    void Read() const {
        if (_dirty) _dirty = false;
    }
    // The children of the walks going on, each walk's after those of the one it is inside.
    static std::vector<Transform*>& WalkList();

    // The front: what a pose change reads and writes (the pose, the stale flag, the physics
    // slot) and the parent a move reads. Then the world pose, the next line of the object:
    // the matrix without its last row (always 0, 0, 0, 1) beside the rotation, so reading a
    // world pose reads one line. The owner and the children after it.
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    // Moved since its world pose was last read: the physics and the children have been told.
    // Cleared by every read of the world pose; `_stale` only when the kept one is worked out,
    // which a root's reads spare (so _dirty implies _stale).
    mutable bool _dirty = true;
    mutable bool _stale = true;
    // Set when a child's world pose is worked out, cleared when a move makes the children stale:
    // while it is clear every child is stale already (and so is everything below it), so a move
    // spares the read of the children's list and of their lines. A projectile, which has no
    // children, or a turret whose barrel nothing reads between its turns, then touches one line.
    mutable bool _cleanChildren = false;
    // The physics slot of the object's one collider, so that a move tells the physics without
    // a look at the object's collider list; kNoCollider or kSeveralColliders otherwise.
    int _physicsSlot = kNoCollider;
    Transform* _parent = nullptr;
    mutable glm::mat4x3 _world{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Object* _owner;
    std::vector<Transform*> _children;
    static inline uint64_t _changeCount = 0;
};

// Quaternion from Euler angles in degrees (rotation about z, then x, then y).
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);
// Rotation that looks along forward with the given up.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

template <class F> void Transform::ForEachChildAsItStands(F&& f) const {
    std::vector<Transform*>& list = WalkList();
    const size_t from = list.size();
    list.insert(list.end(), _children.begin(), _children.end());
    const size_t to = list.size();
    // Trimmed back on the way out, an exception's too; walks inside this one end before it.
    struct Trim {
        std::vector<Transform*>& list;
        size_t size;
        ~Trim() { list.resize(size); }
    } trim{list, from};
    for (size_t i = from; i < to; ++i) f(list[i]);
}

} // namespace engine
