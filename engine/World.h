#pragma once

#include "engine/Object.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneManager.h"
#include "engine/UpdateList.h"
#include "engine/tween/TweenManager.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

// Owns every scene object, runs the component phases and the destroy queue.
class World {
public:
    static World& Get();
    // Destroys every object and scene and starts over (tests and shutdown).
    static void Reset();

    SceneManager& Scenes() { return _scenes; }
    RoutineScheduler& Routines() { return _routines; }
    TweenManager& Tweens() { return _tweens; }

    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : _objects) {
            if (!o || !o->IsAlive()) continue;
            if (!includeInactive && !o->ActiveInHierarchy()) continue;
            for (auto* c : o->GetComponents<T>()) out.push_back(c);
        }
        return out;
    }
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : _objects) {
            if (!o || !o->IsAlive()) continue;
            if (!includeInactive && !o->ActiveInHierarchy()) continue;
            if (T* c = o->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    Object* FindObjectByName(const std::string& name) const;
    // How many objects have been destroyed so far: while it stands still, a pointer to an
    // object that was alive when it was read is still good.
    uint64_t ObjectsDestroyed() const { return _objectsDestroyed; }
    std::size_t ObjectCount() const { return _liveObjects; }

    // Frame phases, in the order the application runs them.
    void RunFixedUpdate();
    void RunStartAndUpdate();
    void RunLateUpdate();
    void FlushDestroyQueue();

    // While building (a template or a scene), new components wake only when it ends, so
    // builders can set their fields first.
    void BeginBuild();
    void EndBuild();
    bool Building() const { return _buildDepth > 0; }

private:
    friend class Object;
    friend class Component;
    World();
    ~World();

    Object* NewObject(const std::string& name);
    void RegisterComponent(Component* c);
    void QueueStart(Component* c) { _startQueue.push_back(c); }
    void QueueDestroy(Object* o);
    void QueueDestroy(Component* c);
    void DestroyObjectNow(Object* o);
    void DestroyComponentNow(Component* c);
    // Runs a component's last hooks and marks it gone; its memory is freed at compaction.
    void EndComponent(Component* c);
    // Frees what was destroyed since the last time and takes it out of the lists, at a cost
    // that follows how many went rather than how many stay.
    void Compact();
    // A component enabled on an active object joins the lists of the phases its class has
    // work in, and leaves them when it is disabled, deactivated or destroyed.
    void JoinPhases(Component* c);
    void LeavePhases(Component* c);
    // A component is freed: it leaves the phases, and their lists keep no room for it.
    void ForgetPhases(Component* c);

    // The keys (ids, orders) of a list's entries beside them, ascending as the entries were
    // added: an entry is found by its key at once. One that goes leaves a vacant place, so the
    // rest keep their order; the list closes up once a quarter of it is vacant.
    struct Keys {
        std::vector<uint64_t> keys;
        std::size_t vacant = 0;
    };

    std::vector<std::unique_ptr<Object>> _objects; // by id; a place of one freed is empty
    Keys _objectKeys;
    // Only the components whose class has work in the phase and that are enabled on active
    // objects, in the order they were added.
    UpdateList<Component> _updaters, _lateUpdaters, _fixedUpdaters;
    uint64_t _nextOrder = 1;
    std::size_t _liveObjects = 0;
    // Enabled since the last Start pass and not started yet; the second list is the one
    // being walked, so a Start that enables more queues them for the next pass.
    std::vector<Component*> _startQueue, _starting;
    std::vector<std::unique_ptr<Component>> _graveyard;
    // Destroyed objects waiting to be freed, and those being freed.
    std::vector<Object*> _deadObjects, _freeing;
    std::vector<Ref<Object>> _destroyQueue, _objectsGoing;
    std::vector<Component*> _componentDestroyQueue, _componentsGoing;
    bool _flushing = false;
    Transform* _emptying = nullptr; // the object whose children are being destroyed with it
    std::vector<Ref<Object>> _builtObjects;
    RoutineScheduler _routines;
    TweenManager _tweens;
    SceneManager _scenes;
    uint64_t _nextId = 1;
    uint64_t _objectsDestroyed = 0;
    int _buildDepth = 0;
    bool _dirty = false;
};

// Shorthands.
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Get().FindObjectsOfType<T>(includeInactive);
}
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return World::Get().FindObjectOfType<T>(includeInactive);
}

} // namespace engine
