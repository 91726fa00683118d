#pragma once

#include "engine/Bounds.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One piece of a model: a primitive with its palette colour, an empty pivot that others
// hang from (a turret head, a leg), or another model mounted there. Poses are relative to
// the parent part (or the model's root): position, rotation (degrees), scale.
struct ModelPart {
    std::string name;
    int parent = -1; // index of an earlier part
    std::optional<PrimitiveType> primitive;
    std::string submodel;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};
    std::string colorKey;
    Color color = Color::White();
    std::string emissionKey;
    Color emission = Color::Black();
    int slot = 0; // which of the model's materials tints it
};

// A model described by a data file "models/<name>": {"kind": ..., "animator": ...,
// "parts": [...]}, colours by palette key.
class Model {
public:
    static constexpr int MaxSlots = 4;

    static Model FromJson(const nlohmann::ordered_json& doc, const std::string& file);

    const std::string& Kind() const { return _kind; }
    const std::string& AnimatorName() const { return _animator; }
    const std::vector<ModelPart>& Parts() const { return _parts; }
    int PrimitiveCount() const;
    int SlotCount() const { return _slots; }
    // The box around every primitive at rest, in the model's own frame (mounted models not included).
    Bounds LocalBounds() const;
    // The part's pose in the model's frame.
    glm::mat4 PartMatrix(int index) const;
    // The part's pose relative to its parent part.
    static glm::mat4 LocalMatrixOf(const ModelPart& part);

private:
    std::string _kind;
    std::string _animator;
    std::vector<ModelPart> _parts;
    int _slots = 1;
};

} // namespace engine
