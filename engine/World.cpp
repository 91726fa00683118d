#include "engine/World.h"

#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/Prefetch.h"
#include "engine/VacantPlaces.h"

#include <algorithm>
#include <utility>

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
        if (o && o->IsAlive() && !o->Parent()) w.DestroyObjectNow(o);
    }
    w.Compact();
    w._routines.Clear();
    w._objects.clear();
    for (auto* list : {&w._updaters, &w._lateUpdaters, &w._fixedUpdaters}) list->Clear();
    w._objectKeys = Keys{};
    w._deadObjects.clear();
    w._liveObjects = 0;
    w._startQueue.clear();
    w._starting.clear();
    w._graveyard.clear();
    w._builtObjects.clear();
    w._scenes.Clear();
    w._buildDepth = 0;
}

Object* World::NewObject(const std::string& name) {
    const uint64_t id = _nextId++;
    _objects.push_back(std::unique_ptr<Object>(new Object(name, id)));
    _objectKeys.keys.push_back(id);
    ++_liveObjects;
    Object* o = _objects.back().get();
    if (_buildDepth > 0) _builtObjects.emplace_back(o);
    return o;
}

void World::RegisterComponent(Component* c) {
    c->_order = _nextOrder++;
    if (c->_phases & Component::UpdatePhase) _updaters.KeepRoomForOneMore();
    if (c->_phases & Component::LatePhase) _lateUpdaters.KeepRoomForOneMore();
    if (c->_phases & Component::FixedPhase) _fixedUpdaters.KeepRoomForOneMore();
}

void World::JoinPhases(Component* c) {
    if (c->_phases & Component::UpdatePhase) _updaters.Join(c, c->_order);
    if (c->_phases & Component::LatePhase) _lateUpdaters.Join(c, c->_order);
    if (c->_phases & Component::FixedPhase) _fixedUpdaters.Join(c, c->_order);
}

void World::LeavePhases(Component* c) {
    if (c->_phases & Component::UpdatePhase) _updaters.Leave(c, c->_order);
    if (c->_phases & Component::LatePhase) _lateUpdaters.Leave(c, c->_order);
    if (c->_phases & Component::FixedPhase) _fixedUpdaters.Leave(c, c->_order);
}

void World::ForgetPhases(Component* c) {
    if (c->_enableCalled) LeavePhases(c);
    if (c->_phases & Component::UpdatePhase) _updaters.Gone();
    if (c->_phases & Component::LatePhase) _lateUpdaters.Gone();
    if (c->_phases & Component::FixedPhase) _fixedUpdaters.Gone();
}

Object* World::FindObjectByName(const std::string& name) const {
    for (auto& o : _objects) {
        if (o && o->IsAlive() && o->ActiveInHierarchy() && o->Name() == name) return o.get();
    }
    return nullptr;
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
// The frame's loops ask ahead for the objects of the components they will reach (the list asks
// for the components): a battle's components lie all over the heap, and a loop that waits for
// each in turn spends most of its time waiting. The line of the object's flags and pose, which
// every call reads: a root's world pose is its local one, and the kept world pose of a part
// below it is read far less often than it would be asked for.
void AskForObject(const Component* c) {
    if (const Object* o = c->gameObject()) o->transform().PrefetchLocalPose();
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
    _fixedUpdaters.Settle();
    _fixedUpdaters.Walk(_nextOrder, [](Component* c) {
        if (c->IsActiveAndEnabled() && c->_started) Guarded(c, [&] { c->FixedUpdate(); });
    }, AskForObject);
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
    // Those made from now on wait for the next frame.
    _updaters.Settle();
    _updaters.Walk(_nextOrder, [](Component* c) {
        if (c->_started && c->IsActiveAndEnabled()) Guarded(c, [&] { c->Update(); });
    }, AskForObject);
}

void World::RunLateUpdate() {
    _lateUpdaters.Settle();
    _lateUpdaters.Walk(_nextOrder, [](Component* c) {
        if (c->_started && c->IsActiveAndEnabled()) Guarded(c, [&] { c->LateUpdate(); });
    }, AskForObject);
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
        c->MarkDisabled();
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
    // A hook of something going with it (a child's, or its own) may ask for it again: the
    // destruction already under way takes it, so it is neither walked twice nor forever.
    if (!o->IsAlive() || o->_destroying) return;
    o->_destroying = true;
    o->_destroyPending = true;
    o->RefreshHierarchyState();
    if (o->ActiveInHierarchy()) o->Deactivate();
    // Children first, so a parent's OnDestroy still sees a consistent object. Each leaves its
    // place in this list as it goes, and one pass closes them up after: K children cost K moves.
    Transform* const outer = std::exchange(_emptying, &o->_transform);
    o->_transform.ForEachChildAsItStands([this](Transform* t) {
        Object* child = t->gameObject();
        child->_destroyPending = true;
        // Already disabled above; keep them from enabling again while they go.
        child->_activeSelf = false;
        child->RefreshHierarchyState();
        DestroyObjectNow(child);
    });
    _emptying = outer;
    std::erase_if(o->_transform._children, [](const Transform* t) { return !t->_owner->IsAlive(); });
    for (std::size_t i = 0; i < o->_components.size(); ++i) {
        Component* c = o->_components[i].get();
        if (c->IsAlive()) EndComponent(c);
    }
    if (Transform* p = o->_transform.Parent()) {
        if (p != _emptying) std::erase(p->_children, &o->_transform);
        o->_transform._parent = nullptr;
    } else if (o->_scene) {
        o->_scene->RemoveRoot(o);
    }
    o->_scene = nullptr;
    o->MarkDead();
    ++_objectsDestroyed;
    --_liveObjects;
    _deadObjects.push_back(o);
    _dirty = true;
}

namespace {
// Where the entry with this key is, or npos: the keys stand in the order of the entries.
template <class T, class Is>
std::size_t PlaceOf(const std::vector<T>& items, const std::vector<uint64_t>& keys, uint64_t key, Is is) {
    const auto it = std::lower_bound(keys.begin(), keys.end(), key);
    if (it == keys.end() || *it != key) return std::string::npos;
    const auto at = static_cast<std::size_t>(it - keys.begin());
    return at < items.size() && is(items[at]) ? at : std::string::npos;
}

// Closes up the vacant places once they are a quarter of the list, the keys with the entries.
template <class T, class K, class IsVacant>
void Squeeze(std::vector<T>& items, K& k, IsVacant isVacant) {
    const auto keep = [&k](const T&, std::size_t to, std::size_t from) { k.keys[to] = k.keys[from]; };
    if (CloseUpVacantPlaces(items, k.vacant, false, isVacant, keep)) k.keys.resize(items.size());
}
} // namespace

void World::Compact() {
    // A destructor that destroys more leaves it to the next compaction.
    _dirty = false;
    _freeing.swap(_deadObjects);
    for (auto& c : _graveyard) ForgetPhases(c.get());
    for (Object* o : _freeing) {
        for (auto& c : o->_components) ForgetPhases(c.get());
    }
    // Those waiting for their first Start are few: the ones enabled since the last pass.
    std::erase_if(_startQueue, [](Component* c) { return !c->IsAlive(); });
    _graveyard.clear();
    for (Object* o : _freeing) {
        const std::size_t at = PlaceOf(_objects, _objectKeys.keys, o->Id(), [o](const auto& x) { return x.get() == o; });
        if (at == std::string::npos) continue;
        _objects[at].reset();
        ++_objectKeys.vacant;
    }
    _freeing.clear();
    Squeeze(_objects, _objectKeys, [](const auto& o) { return !o; });
}

} // namespace engine
