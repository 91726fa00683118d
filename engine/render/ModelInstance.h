#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/ActiveList.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class MeshRenderer;
class Model;
class Object;

// A rigid primitive of a model: it has no object of its own and is drawn from the pose of the
// nearest part above it that has one (or the model's root).
struct ModelPiece {
    int part = 0;    // index into the model's parts
    int anchor = -1; // the place among a copy's part objects of the one that carries it; -1 is the model's root
    glm::mat4 local{1.0f};
    std::shared_ptr<const Mesh> mesh;
    Color color = Color::White();
    Color emission = Color::Black();
    int slot = 0;
};

// What every copy of one model has in common, worked out once for the model: its pieces, the
// material slot of each of a copy's renderers and the materials a copy starts with.
struct ModelShape {
    std::vector<ModelPiece> pieces;
    std::vector<int> rendererSlots; // by renderer, in the order a copy makes them
    std::vector<std::shared_ptr<Material>> materials; // by slot
};

// Sits on the root of an instantiated model: finds its parts and recolours them. The parts
// of one material slot share one material, so a single change tints them all.
// Only the parts that something moves are objects: pivots (a turret head, a muzzle, a leg),
// mounted models and the parts the animator names, with the parts above them. The rigid
// primitives under them are pieces, drawn from their anchor's pose; so Part() and
// Transform::Find reach the named pivots ("TurretHead", "MuzzleMain", "Barrel"), and the
// pieces are reached through Pieces() and recoloured through the slot materials.
class ModelInstance : public Component, public ActiveListSlot {
public:
    ModelInstance();
    ~ModelInstance() override;

    const std::string& ModelName() const { return _modelName; }
    const std::shared_ptr<const Model>& model() const { return _model; }

    // A part's object by name, or null (also for a piece, which has none).
    Object* Part(const std::string& name) const;
    // Mesh renderers of the parts that are objects with a primitive (animated ones).
    const std::vector<MeshRenderer*>& Renderers() const { return _renderers; }
    const std::vector<ModelPiece>& Pieces() const { return _shape->pieces; }
    // The object a piece is drawn from; null when that part has gone.
    Object* AnchorOf(const ModelPiece& piece) const;
    // The index in Pieces() of the piece made from the named part, or -1.
    int FindPiece(const std::string& partName) const;

    const std::shared_ptr<Material>& SlotMaterial(int slot) const;
    void SetSlotMaterial(int slot, std::shared_ptr<Material> material);
    // Gives this copy of the model its own materials (to flash one enemy, not all of them).
    void MakeMaterialsUnique();

    // Set up by ModelLibrary::Instantiate: the objects of the parts that are objects, in the
    // model's order, and the renderers on them.
    void Bind(const std::string& name, std::shared_ptr<const Model> model, std::shared_ptr<const ModelShape> shape,
              std::vector<Ref<Object>> parts, std::vector<MeshRenderer*> renderers);

    static const std::vector<ModelInstance*>& ActiveInstances();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _modelName;
    const std::vector<std::shared_ptr<Material>>& Materials() const { return _ownMaterials.empty() ? _shape->materials : _ownMaterials; }

    std::shared_ptr<const Model> _model;
    std::shared_ptr<const ModelShape> _shape;
    std::vector<Ref<Object>> _parts;
    std::vector<MeshRenderer*> _renderers;
    // Empty while this copy draws with the model's materials.
    std::vector<std::shared_ptr<Material>> _ownMaterials;
};

} // namespace engine
