/*
 * Builds, moves, activates and destroys scene objects, keeping cached hierarchy flags in step with
 * the tree. A change of active flag or parent first refreshes the flags of the subtree, then runs
 * Activate or Deactivate only if the object's effective state flipped, so hooks see settled flags.
 * Hooks can change the tree or the components while these walks run, so state is checked again
 * after they return. Only roots carry a scene pointer; other objects find theirs through their
 * root. Destruction is handed to the World.
 */
#include "engine/Object.h"

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cstddef>
#include <set>

namespace engine {

namespace {
// Every tag given so far, kept for the program's life; giving one already known allocates nothing.
const std::string* KeptTag(const std::string& tag) {
    // Allocated and never freed, so tags stay readable during program exit. Set nodes do not move
    // on insertion, which keeps the pointers held by objects valid.
    static auto& tags = *new std::set<std::string, std::less<>>();
    return &*tags.insert(tag).first;
}
} // namespace

Object::Object(std::string name, uint64_t id) : _id(id), _transform(this), _name(std::move(name)), _tag(KeptTag("Untagged")) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    // The flags and the transform's front fill the second line of the object, its world pose
    // the third.
    static_assert(alignof(Object) == 64 && offsetof(Object, _activeSelf) == 64 && offsetof(Object, _transform) == 72);
#pragma GCC diagnostic pop
}

Object::~Object() = default;

Object* Object::Create(const std::string& name, Object* parent) {
    World& w = World::Get();
    Object* o = w.NewObject(name);
    if (parent) {
        o->_transform.SetParent(&parent->_transform, false);
    } else {
        // A root must be both linked to its scene and listed in it; GetScene reads the link.
        Scene& scene = w.Scenes().CreationScene();
        o->_scene = &scene;
        scene.AddRoot(o);
    }
    return o;
}

void Object::Destroy(Object* object) {
    // Null and already dead objects are ignored, so destroying twice is harmless.
    if (object && object->IsAlive()) World::Get().QueueDestroy(object);
}

void Object::Destroy(Component* component) {
    if (component && component->IsAlive()) World::Get().QueueDestroy(component);
}

void Object::DestroyImmediate(Object* object) {
    if (object && object->IsAlive()) World::Get().DestroyObjectNow(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object || !object->IsAlive()) return;
    // The whole tree moves, even when a child was passed, since scenes list only roots.
    Object* root = object->_transform.Root()->gameObject();
    Scene& ddol = World::Get().Scenes().DontDestroyOnLoadScene();
    // Already there: adding again would list the root twice.
    if (root->_scene == &ddol) return;
    if (root->_scene) root->_scene->RemoveRoot(root);
    root->_scene = &ddol;
    ddol.AddRoot(root);
}

Object* Object::Parent() const {
    Transform* p = _transform.Parent();
    return p ? p->gameObject() : nullptr;
}

void Object::SetTag(const std::string& tag) { _tag = KeptTag(tag); }

void Object::SetLayer(int layer) {
    if (layer == _layer) return;
    _layer = layer;
    // Told after the new layer is stored; an object without physics colliders has nothing to
    // update.
    if (!_physicsColliders.empty()) Physics::ObjectChanged(this);
}

void Object::RefreshHierarchyState() {
    const Object* p = Parent();
    const bool active = _activeSelf && (!p || p->_activeInHierarchy);
    const bool destroying = _destroyPending || (p && p->_destroyInHierarchy);
    // Stored before the descent, because each child's own refresh reads these two flags from its
    // parent.
    _activeInHierarchy = active;
    _destroyInHierarchy = destroying;
    for (Transform* child : _transform._children) {
        Object* o = child->_owner;
        // A child whose states stay as they were keeps its whole subtree as it was.
        const bool childActive = o->_activeSelf && active;
        const bool childDestroying = o->_destroyPending || destroying;
        // Switching off a parent skips a child that was already off by its own flag: its cached
        // state was inactive and stays so.
        if (childActive != o->_activeInHierarchy || childDestroying != o->_destroyInHierarchy) o->RefreshHierarchyState();
    }
}

Scene* Object::GetScene() const {
    const Transform* t = &_transform;
    while (t->Parent()) t = t->Parent();
    return t->gameObject()->_scene;
}

void Object::SetActive(bool active) {
    if (active == _activeSelf) return;
    // The effective state before the change. Under an inactive parent, SetActive(true) changes
    // only the object's own flag: was and now are both false and no hook runs until the parent is
    // activated.
    bool was = ActiveInHierarchy();
    _activeSelf = active;
    RefreshHierarchyState();
    bool now = ActiveInHierarchy();
    if (was && !now) Deactivate();
    if (!was && now) Activate();
}

void Object::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner is set and the component listed and registered before Wake, so Awake can already
    // reach its object and siblings.
    c->_object = this;
    _components.push_back(std::move(component));
    World& w = World::Get();
    w.RegisterComponent(c);
    // While the world is building, no hook runs from here.
    if (!w.Building() && ActiveInHierarchy() && !_destroyPending) Wake(c);
}

bool Object::Wake(Component* c) {
    if (!c->_awoken) {
        // Set before the call, so that an Awake which leads back here does not run a second time.
        c->_awoken = true;
        c->Awake();
    }
    if (!ActiveInHierarchy()) return false; // a hook deactivated us
    // Awake may have destroyed or disabled the component, so this is asked afterwards. A disabled
    // component is awoken but not enabled.
    if (c->IsAlive() && c->_enabled && !c->_enableCalled) c->CallOnEnable();
    return ActiveInHierarchy();
}

void Object::Activate() {
    if (World::Get().Building() || !IsAlive()) return;
    // Index loop: a hook may add components to this object.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        // Fetched anew each round, since adding a component can move the vector's storage.
        Component* c = _components[i].get();
        if (!c->IsAlive() || c->_destroyPending) continue;
        // A hook switched the object off, so neither the remaining components nor the children may
        // be woken.
        if (!Wake(c)) return;
    }
    _transform.ForEachChildAsItStands([this](Transform* t) {
        Object* child = t->gameObject();
        // An earlier hook may have destroyed, switched off or moved the child since the walk
        // began.
        if (child->IsAlive() && child->_activeSelf && child->Parent() == this) child->Activate();
    });
}

void Object::Deactivate() {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (!c->IsAlive()) continue;
        // Routines stop even on components that were never enabled; OnDisable below goes only to
        // those whose OnEnable was called.
        c->StopAllRoutines();
        if (c->_enableCalled) {
            c->MarkDisabled();
            c->OnDisable();
        }
    }
    _transform.ForEachChildAsItStands([this](Transform* t) {
        Object* child = t->gameObject();
        if (child->IsAlive() && child->_activeSelf && child->Parent() == this) child->Deactivate();
    });
}

void Object::BeforeReparent() {
    // Must run before the parent link changes, while the old root can still be reached. The scene
    // is parked in _scene for AfterReparent, which uses it if the object becomes a root.
    Scene* scene = GetScene();
    if (!_transform.Parent() && _scene) _scene->RemoveRoot(this);
    _scene = scene;
}

void Object::AfterReparent(bool wasActive) {
    if (!_transform.Parent()) {
        // Becoming a root keeps the scene it was in.
        if (!_scene) _scene = &World::Get().Scenes().CreationScene();
        _scene->AddRoot(this);
    } else {
        _scene = nullptr; // children belong to the scene of their root
    }
    // The flags still describe the old parent until this runs, so the comparison with wasActive
    // has to follow it.
    RefreshHierarchyState();
    bool now = ActiveInHierarchy();
    if (wasActive && !now) Deactivate();
    if (!wasActive && now) Activate();
}

// Without a scene pointer, as on a child, the answer is 0.
int Object::RootSiblingIndex() const { return _scene ? _scene->IndexOf(this) : 0; }

void Object::SetRootSiblingIndex(int index) {
    if (_scene) _scene->MoveRoot(this, index);
}

Object* Object::FindChild(const std::string& name) const {
    for (Transform* t : _transform.Children()) {
        if (t->gameObject()->Name() == name && t->gameObject()->IsAlive()) return t->gameObject();
    }
    // Each child's subtree is searched fully before the next: with A/X/Gun and B/Gun, the one
    // under A wins although it lies deeper.
    for (Transform* t : _transform.Children()) {
        if (Object* o = t->gameObject()->FindChild(name)) return o;
    }
    return nullptr;
}

} // namespace engine
