#pragma once

#include "engine/Component.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "engine/SlabPool.h"
#include "engine/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Collider;
class Component;
class Physics;
class Scene;

// A scene object: a name, a transform, an active flag, a layer and components.
class Object : public Lifetime {
public:
    ~Object() override;

    // The scene's objects lie side by side in the order they were made: a model's root and its
    // parts together, and the objects that the frame's loops reach one after another close by.
    static void* operator new(std::size_t) { return SlabPool::For<Object>().Allocate(); }
    static void operator delete(void* p) noexcept { SlabPool::Free(p); }

    // Creates an object in the scene being built, else the active scene, or under a parent.
    static Object* Create(const std::string& name, Object* parent = nullptr);
    // Destroys at the end of the frame; handles read absent from then on.
    static void Destroy(Object* object);
    static void Destroy(Component* component);
    static void DestroyImmediate(Object* object);
    // Keeps a root object (and its children) alive when scenes are unloaded.
    static void DontDestroyOnLoad(Object* object);

    const std::string& Name() const { return _name; }
    void SetName(const std::string& name) { _name = name; }
    uint64_t Id() const { return _id; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    const std::string& Tag() const { return *_tag; }
    void SetTag(const std::string& tag);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Object* Parent() const;

    bool ActiveSelf() const { return _activeSelf; }
    // Kept up to date by activation and re-parenting, so reading it costs nothing.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool DestroyPending() const { return _destroyPending; }
    // Active in the hierarchy and neither it nor an ancestor is waiting to be destroyed.
    bool ActiveAndNotDestroyed() const { return _activeInHierarchy && !_destroyInHierarchy; }

    // The scene of the root object.
    Scene* GetScene() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        // From the pool of T's own: the components of one kind lie side by side.
        std::unique_ptr<T> c(new (SlabPool::For<T>()) T(std::forward<Args>(args)...));
        T* raw = c.get();
        static_cast<Component*>(raw)->_phases = Component::PhasesOf<T>();
        Attach(std::move(c));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
        }
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.Children()) {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object, then its ancestors.
    template <class T> T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->Parent()) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Finds a descendant by name (direct children first, then deeper).
    Object* FindChild(const std::string& name) const;
    // The colliders taking part in the physics, which hear of every move of this object.
    const std::vector<Collider*>& PhysicsColliders() const { return _physicsColliders; }

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    friend class Physics;
    Object(std::string name, uint64_t id);

    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : _transform.Children()) child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    // Awake (once) and OnEnable of one component; false when a hook deactivated the object.
    bool Wake(Component* c);
    void Activate();   // became active in hierarchy
    void Deactivate(); // became inactive in hierarchy
    // The cached hierarchy states of this object and below, from its own flags and its parent's.
    void RefreshHierarchyState();
    void BeforeReparent();
    void AfterReparent(bool wasActive);
    int RootSiblingIndex() const;
    void SetRootSiblingIndex(int index);

    uint64_t _id;
    Scene* _scene = nullptr; // set on root objects
    std::size_t _rootAt = 0; // and their place among the scene's roots
    bool _destroying = false; // its destruction is under way: a hook asking for it again waits for that one
    // A cache line of its own for what the frame's loops read of every object: the flags that
    // say whether its components run, then the front of the transform (the pose, its stale
    // flag and physics slot, the parent). Names and lists after.
    alignas(64) bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    bool _destroyInHierarchy = false;
    int _layer = 0;
    Transform _transform;
    std::string _name;
    const std::string* _tag; // the game has a handful of tags: each is kept once, for every object
    std::vector<Collider*> _physicsColliders;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
    return _object ? _object->GetComponent<T>() : nullptr;
}

} // namespace engine
