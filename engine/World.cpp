#include "engine/World.h"

#include "engine/Component.h"
#include "engine/Debug.h"

#include <algorithm>

namespace engine {

World::World() = default;
World::~World() = default;

World& World::Get() {
    static World world;
    return world;
}

void World::Reset() {
    World& w = Get();
    w._routines.Clear();
    w._tweens.Clear();
    w._destroyQueue.clear();
    w._componentDestroyQueue.clear();
    w._objectsGoing.clear();
    w._componentsGoing.clear();
    w._flushing = false;
    // Destroy roots (and with them their children) with their hooks, newest first.
    for (std::size_t i = w._objects.size(); i-- > 0;) {
        if (i >= w._objects.size()) continue;
        Object* o = w._objects[i].get();
        if (o->IsAlive() && !o->Parent()) w.DestroyObjectNow(o);
    }
    w.Compact();
    w._routines.Clear();
    w._objects.clear();
    w._components.clear();
    w._updaters.clear();
    w._lateUpdaters.clear();
    w._fixedUpdaters.clear();
    w._startQueue.clear();
    w._starting.clear();
    w._graveyard.clear();
    w._builtObjects.clear();
    w._scenes.Clear();
    w._buildDepth = 0;
}

Object* World::NewObject(const std::string& name) {
    _objects.push_back(std::unique_ptr<Object>(new Object(name, _nextId++)));
    Object* o = _objects.back().get();
    if (_buildDepth > 0) _builtObjects.emplace_back(o);
    return o;
}

void World::RegisterComponent(Component* c) {
    _components.push_back(c);
    if (c->_phases & Component::UpdatePhase) _updaters.push_back(c);
    if (c->_phases & Component::LatePhase) _lateUpdaters.push_back(c);
    if (c->_phases & Component::FixedPhase) _fixedUpdaters.push_back(c);
}

Object* World::FindObjectByName(const std::string& name) const {
    for (auto& o : _objects) {
        if (o->IsAlive() && o->ActiveInHierarchy() && o->Name() == name) return o.get();
    }
    return nullptr;
}

std::size_t World::ObjectCount() const {
    return static_cast<std::size_t>(std::count_if(_objects.begin(), _objects.end(), [](auto& o) { return o->IsAlive(); }));
}

void World::BeginBuild() { ++_buildDepth; }

void World::EndBuild() {
    if (_buildDepth == 0) return;
    if (--_buildDepth > 0) return;
    std::vector<Ref<Object>> built;
    built.swap(_builtObjects);
    for (auto& ref : built) {
        if (Object* o = ref.Get(); o && !o->DestroyPending() && o->ActiveInHierarchy()) o->Activate();
    }
}

namespace {
// How far ahead the frame's loops ask for the components they will reach, and for their
// objects: a battle's components lie all over the heap, and a loop that waits for each in
// turn spends most of its time waiting.
constexpr std::size_t kAskAhead = 8;

// Asks for the component kAskAhead places on and for the object of the one half as far.
void AskAhead(const std::vector<Component*>& list, std::size_t i, std::size_t n) {
    if (i + kAskAhead < n) Prefetch(list[i + kAskAhead]);
    if (i + kAskAhead / 2 < n) {
        if (const Object* o = list[i + kAskAhead / 2]->gameObject()) o->transform().PrefetchWorldPose();
    }
}

template <class F>
void Guarded(Component* c, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("Unknown exception in " + c->TypeName());
    }
}
} // namespace

void World::RunFixedUpdate() {
    std::size_t n = _fixedUpdaters.size();
    for (std::size_t i = 0; i < n; ++i) {
        AskAhead(_fixedUpdaters, i, n);
        Component* c = _fixedUpdaters[i];
        if (c->IsActiveAndEnabled() && c->_started) Guarded(c, [&] { c->FixedUpdate(); });
    }
}

void World::RunStartAndUpdate() {
    // Those enabled before this pass start now, in the order they were enabled; a component
    // switched off meanwhile is queued again when it comes back.
    _starting.swap(_startQueue);
    for (Component* c : _starting) {
        c->_startQueued = false;
        if (!c->_started && c->IsActiveAndEnabled()) {
            c->_started = true;
            Guarded(c, [&] { c->Start(); });
        }
    }
    _starting.clear();
    std::size_t n = _updaters.size();
    for (std::size_t i = 0; i < n; ++i) {
        AskAhead(_updaters, i, n);
        Component* c = _updaters[i];
        if (c->_started && c->IsActiveAndEnabled()) Guarded(c, [&] { c->Update(); });
    }
}

void World::RunLateUpdate() {
    std::size_t n = _lateUpdaters.size();
    for (std::size_t i = 0; i < n; ++i) {
        AskAhead(_lateUpdaters, i, n);
        Component* c = _lateUpdaters[i];
        if (c->_started && c->IsActiveAndEnabled()) Guarded(c, [&] { c->LateUpdate(); });
    }
}

void World::QueueDestroy(Object* o) {
    if (o->_destroyPending) return;
    o->_destroyPending = true;
    o->RefreshHierarchyState();
    _destroyQueue.emplace_back(o);
}

void World::QueueDestroy(Component* c) {
    if (c->_destroyPending) return;
    c->_destroyPending = true;
    _componentDestroyQueue.push_back(c);
}

void World::FlushDestroyQueue() {
    // Destroying may queue more; run until the queues are empty.
    // The queues trade places with lists kept for the purpose, so a frame that destroys
    // allocates nothing once they have grown. A flush asked for by a hook inside this one
    // leaves the rest to it.
    if (_flushing) return;
    struct Flushing {
        bool& flag;
        explicit Flushing(bool& f) : flag(f) { flag = true; }
        ~Flushing() { flag = false; }
    } flushing(_flushing);
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        _componentsGoing.swap(_componentDestroyQueue);
        for (Component* c : _componentsGoing) {
            if (c->IsAlive()) DestroyComponentNow(c);
        }
        _componentsGoing.clear();
        _objectsGoing.swap(_destroyQueue);
        for (auto& ref : _objectsGoing) {
            if (Object* o = ref.Get()) DestroyObjectNow(o);
        }
        _objectsGoing.clear();
    }
    if (_dirty) Compact();
}

void World::EndComponent(Component* c) {
    c->_destroyPending = true;
    c->StopAllRoutines();
    if (c->_enableCalled) {
        c->_enableCalled = false;
        Guarded(c, [&] { c->OnDisable(); });
    }
    if (c->_awoken) Guarded(c, [&] { c->OnDestroy(); });
    c->MarkDead();
}

void World::DestroyComponentNow(Component* c) {
    Object* o = c->_object;
    EndComponent(c);
    auto& list = o->_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            _graveyard.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
    _dirty = true;
}

void World::DestroyObjectNow(Object* o) {
    if (!o->IsAlive()) return;
    o->_destroyPending = true;
    o->RefreshHierarchyState();
    if (o->ActiveInHierarchy()) o->Deactivate();
    // Children first, so a parent's OnDestroy still sees a consistent object.
    o->_transform.ForEachChildAsItStands([this](Transform* t) {
        Object* child = t->gameObject();
        child->_destroyPending = true;
        // Already disabled above; keep them from enabling again while they go.
        child->_activeSelf = false;
        child->RefreshHierarchyState();
        DestroyObjectNow(child);
    });
    for (std::size_t i = 0; i < o->_components.size(); ++i) {
        Component* c = o->_components[i].get();
        if (c->IsAlive()) EndComponent(c);
    }
    if (Transform* p = o->_transform.Parent()) {
        auto& sib = p->_children;
        sib.erase(std::remove(sib.begin(), sib.end(), &o->_transform), sib.end());
        o->_transform._parent = nullptr;
    } else if (o->_scene) {
        o->_scene->RemoveRoot(o);
    }
    o->_scene = nullptr;
    o->MarkDead();
    ++_objectsDestroyed;
    _dirty = true;
}

void World::Compact() {
    auto dead = [](Component* c) { return !c->IsAlive(); };
    for (auto* list : {&_components, &_updaters, &_lateUpdaters, &_fixedUpdaters, &_startQueue}) {
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
    }
    _graveyard.clear();
    _objects.erase(std::remove_if(_objects.begin(), _objects.end(), [](auto& o) { return !o->IsAlive(); }), _objects.end());
    _dirty = false;
}

} // namespace engine
