/*
 * Ties one copy of a model in the scene to the data it shares with other copies. Bind hands over
 * the shared shape, the part objects and their renderers; lookups then go through these. Materials
 * come from the shape until a slot is first changed, when the copy takes its own list.
 */
#include "engine/render/ModelInstance.h"

#include "engine/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"

namespace engine {

namespace {
// What a model instance that was never bound has.
std::shared_ptr<const ModelShape> NoShape() {
    // One empty shape stands in before Bind or when Bind gets none, so _shape is never null and
    // Pieces() and Materials() need no check.
    static const auto none = std::make_shared<const ModelShape>();
    return none;
}
} // namespace

ModelInstance::ModelInstance() : _shape(NoShape()) {}

ModelInstance::~ModelInstance() { ActiveList<ModelInstance>::Remove(this); }

void ModelInstance::OnEnable() { ActiveList<ModelInstance>::Add(this); }
void ModelInstance::OnDisable() { ActiveList<ModelInstance>::Remove(this); }

const std::vector<ModelInstance*>& ModelInstance::ActiveInstances() { return ActiveList<ModelInstance>::Items(); }

void ModelInstance::Bind(const std::string& name, std::shared_ptr<const Model> model, std::shared_ptr<const ModelShape> shape,
                         std::vector<Ref<Object>> parts, std::vector<MeshRenderer*> renderers) {
    _modelName = name;
    _model = std::move(model);
    _shape = shape ? std::move(shape) : NoShape();
    _parts = std::move(parts);
    _renderers = std::move(renderers);
    // Own materials belong to the previous binding; clearing them makes Materials() read from the
    // new shape.
    _ownMaterials.clear();
}

Object* ModelInstance::Part(const std::string& name) const {
    for (const auto& p : _parts) {
        // A part's object may be gone while its entry remains, so each reference is tested before
        // its name is read.
        if (Object* o = p.Get(); o && o->Name() == name) return o;
    }
    return nullptr;
}

Object* ModelInstance::AnchorOf(const ModelPiece& piece) const {
    if (piece.anchor < 0) return gameObject();
    return piece.anchor < static_cast<int>(_parts.size()) ? _parts[static_cast<size_t>(piece.anchor)].Get() : nullptr;
}

int ModelInstance::FindPiece(const std::string& partName) const {
    if (!_model) return -1;
    const auto& pieces = Pieces();
    for (size_t i = 0; i < pieces.size(); ++i) {
        // The result counts pieces, not parts. If part 0 is a pivot and parts 1 and 2 are pieces,
        // the name of part 2 gives 1.
        if (_model->Parts()[static_cast<size_t>(pieces[i].part)].name == partName) return static_cast<int>(i);
    }
    return -1;
}

const std::shared_ptr<Material>& ModelInstance::SlotMaterial(int slot) const {
    // The function returns a reference, so the null result needs an object that outlives the call.
    static const std::shared_ptr<Material> none;
    const auto& materials = Materials();
    if (slot < 0 || slot >= static_cast<int>(materials.size())) return none;
    return materials[static_cast<size_t>(slot)];
}

void ModelInstance::SetSlotMaterial(int slot, std::shared_ptr<Material> material) {
    if (slot < 0 || slot >= static_cast<int>(Materials().size()) || !material) return;
    // The whole list is copied before one slot changes, which leaves the shared shape untouched
    // and the other slots on their current materials.
    if (_ownMaterials.empty()) _ownMaterials = _shape->materials;
    _ownMaterials[static_cast<size_t>(slot)] = material;
    const auto& slots = _shape->rendererSlots;
    // Renderers hold a material pointer and must be told of the change; pieces carry just a slot
    // number.
    for (size_t i = 0; i < _renderers.size() && i < slots.size(); ++i) {
        if (slots[i] == slot) _renderers[i]->SetSharedMaterial(material);
    }
}

void ModelInstance::MakeMaterialsUnique() {
    // The first call switches Materials() from the shape's list to this copy's own. Both have the
    // same length, so the loop still visits each slot once.
    for (size_t s = 0; s < Materials().size(); ++s) SetSlotMaterial(static_cast<int>(s), Materials()[s]->Clone());
}

} // namespace engine
