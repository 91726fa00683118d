#pragma once

#include "engine/render/Model.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

// The models under assets/models, read once each.
class ModelLibrary {
public:
    // ResourceError naming file and field for a missing or broken model.
    static std::shared_ptr<const Model> Load(const std::string& name);
    static std::vector<std::string> Names();
    // Builds the model as objects under the parent: one child per part (named after it),
    // a mesh renderer on each primitive, a ModelInstance on the root and, when the model
    // names one, an Animator running that controller.
    static Object* Instantiate(const std::string& name, Object* parent = nullptr);
};

} // namespace engine
