#include "engine/render/ModelInstance.h"

#include "engine/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"

namespace engine {

namespace {
const std::vector<ModelPiece>& NoPieces() {
    static const std::vector<ModelPiece> none;
    return none;
}
} // namespace

ModelInstance::~ModelInstance() { ActiveList<ModelInstance>::Remove(this); }

void ModelInstance::OnEnable() { ActiveList<ModelInstance>::Add(this); }
void ModelInstance::OnDisable() { ActiveList<ModelInstance>::Remove(this); }

const std::vector<ModelInstance*>& ModelInstance::ActiveInstances() { return ActiveList<ModelInstance>::Items(); }

void ModelInstance::Bind(const std::string& name, std::shared_ptr<const Model> model, std::vector<Ref<Object>> parts,
                         std::shared_ptr<const std::vector<ModelPiece>> pieces, std::vector<MeshRenderer*> renderers,
                         std::vector<int> slots, std::vector<std::shared_ptr<Material>> materials) {
    _modelName = name;
    _model = std::move(model);
    _parts = std::move(parts);
    _pieces = pieces ? std::move(pieces) : std::shared_ptr<const std::vector<ModelPiece>>(std::shared_ptr<void>(), &NoPieces());
    _renderers = std::move(renderers);
    _rendererSlots = std::move(slots);
    _materials = std::move(materials);
}

Object* ModelInstance::Part(const std::string& name) const {
    for (const auto& p : _parts) {
        if (Object* o = p.Get(); o && o->Name() == name) return o;
    }
    return nullptr;
}

Object* ModelInstance::AnchorOf(const ModelPiece& piece) const {
    if (piece.anchor < 0) return gameObject();
    if (piece.anchor >= static_cast<int>(_parts.size())) return nullptr;
    return _parts[static_cast<size_t>(piece.anchor)].Get();
}

int ModelInstance::FindPiece(const std::string& partName) const {
    if (!_model) return -1;
    const auto& pieces = Pieces();
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (_model->Parts()[static_cast<size_t>(pieces[i].part)].name == partName) return static_cast<int>(i);
    }
    return -1;
}

const std::shared_ptr<Material>& ModelInstance::SlotMaterial(int slot) const {
    static const std::shared_ptr<Material> none;
    if (slot < 0 || slot >= static_cast<int>(_materials.size())) return none;
    return _materials[static_cast<size_t>(slot)];
}

void ModelInstance::SetSlotMaterial(int slot, std::shared_ptr<Material> material) {
    if (slot < 0 || slot >= static_cast<int>(_materials.size()) || !material) return;
    _materials[static_cast<size_t>(slot)] = material;
    for (size_t i = 0; i < _renderers.size(); ++i) {
        if (_rendererSlots[i] == slot) _renderers[i]->SetSharedMaterial(material);
    }
}

void ModelInstance::MakeMaterialsUnique() {
    for (size_t s = 0; s < _materials.size(); ++s) SetSlotMaterial(static_cast<int>(s), _materials[s]->Clone());
}

} // namespace engine
