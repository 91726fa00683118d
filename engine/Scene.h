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
    const std::vector<Object*>& RootObjects() const { return _roots; }

private:
    friend class Object;
    friend class World;
    friend class SceneManager;
    void AddRoot(Object* o) { _roots.push_back(o); }
    void RemoveRoot(Object* o);

    std::string _name;
    bool _loaded = false;
    std::vector<Object*> _roots;
};

} // namespace engine
