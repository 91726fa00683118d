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
    // Builds the model under the parent: a child object (named after it) for each part that
    // moves (pivots, mounted models, animated parts and those above them), with a mesh
    // renderer when it is a primitive; a ModelInstance on the root that draws the rigid
    // primitives from their anchors' poses; and, when the model names one, an Animator
    // running that controller.
    static Object* Instantiate(const std::string& name, Object* parent = nullptr);
};

} // namespace engine
