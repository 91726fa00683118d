#pragma once

#include <string>
#include <vector>

namespace engine {

class Object;

// A loaded scene: a name and its root objects in order.
class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _loaded; }
    const std::vector<Object*>& RootObjects() const {
        Squeeze(true);
        return _roots;
    }

private:
    friend class Object;
    friend class World;
    friend class SceneManager;
    void AddRoot(Object* o);
    void RemoveRoot(Object* o);
    // A root's place among the roots (their count when it is none of them), and moving it
    // to another place, the others keeping their order.
    int IndexOf(const Object* o) const;
    void MoveRoot(Object* o, int index);
    // Its place in the list as it stands, vacant places counted.
    int PlaceOf(const Object* o) const;
    // Closes up the places of the roots that went, in order: when asked, else once a quarter
    // of them are vacant.
    void Squeeze(bool always) const;

    std::string _name;
    bool _loaded = false;
    // In order; a root that goes leaves its place empty, so going costs the same however many
    // roots stay. Each root knows its place.
    mutable std::vector<Object*> _roots;
    mutable std::size_t _vacant = 0;
};

} // namespace engine
