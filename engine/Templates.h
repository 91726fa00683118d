#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Object;

// Named object builders: what an editor would keep as a prefab. A builder creates one object
// (with children and components) under the given parent and returns it. Components built
// inside a builder wake (Awake, OnEnable) only after it returns, so it can set their fields.
class Templates {
public:
    using Builder = std::function<Object*(Object* parent)>;

    static void Register(const std::string& name, Builder builder);
    static bool Exists(const std::string& name);
    static std::vector<std::string> Names();
    // Throws std::invalid_argument for an unknown name.
    static Object* Instantiate(const std::string& name, Object* parent = nullptr);
};

// Registers a template from a static initialiser:
//   static engine::TemplateRegistration reg("LevelManager", [](engine::Object* p) {...});
struct TemplateRegistration {
    TemplateRegistration(const std::string& name, Templates::Builder builder) {
        Templates::Register(name, std::move(builder));
    }
};

} // namespace engine
