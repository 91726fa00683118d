#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Material.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class MeshRenderer;
class Model;
class Object;

// Sits on the root of an instantiated model: finds its parts and recolours them. The parts
// of one material slot share one material, so a single change tints them all.
class ModelInstance : public Component {
public:
    const std::string& ModelName() const { return _modelName; }
    const std::shared_ptr<const Model>& model() const { return _model; }

    // A part's object by name, or null.
    Object* Part(const std::string& name) const;
    const std::vector<MeshRenderer*>& Renderers() const { return _renderers; }

    const std::shared_ptr<Material>& SlotMaterial(int slot) const;
    void SetSlotMaterial(int slot, std::shared_ptr<Material> material);
    // Gives this copy of the model its own materials (to flash one enemy, not all of them).
    void MakeMaterialsUnique();

    // Set up by ModelLibrary::Instantiate.
    void Bind(const std::string& name, std::shared_ptr<const Model> model, std::vector<Ref<Object>> parts,
              std::vector<MeshRenderer*> renderers, std::vector<int> slots, std::vector<std::shared_ptr<Material>> materials);

private:
    std::string _modelName;
    std::shared_ptr<const Model> _model;
    std::vector<Ref<Object>> _parts;
    std::vector<MeshRenderer*> _renderers;
    std::vector<int> _rendererSlots;
    std::vector<std::shared_ptr<Material>> _materials;
};

} // namespace engine
