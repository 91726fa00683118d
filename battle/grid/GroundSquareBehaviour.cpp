/*
 * Lights a ground square by swapping its model's first material slot to a clone and setting
 * emission on that clone, leaving the original untouched. TakeMaterials prepares both materials,
 * and the methods that use them call it first, so they also work before Awake. Occupancy decides
 * who controls the glow: hover changes are ignored once something stands on the square.
 */
#include "battle/grid/GroundSquareBehaviour.h"

#include "battle/grid/GridController.h"
#include "engine/render/ModelInstance.h"

#include <glm/glm.hpp>

namespace varnok {

void GroundSquareBehaviour::Awake() { TakeMaterials(); }

void GroundSquareBehaviour::TakeMaterials() {
    // Must run only once: a later pass could find the clone in the slot and take it for the
    // original.
    if (_selfMaterial) return;
    if (_emissionColor < 0) _emissionColor = engine::Material::PropertyToID(_materialEmissionColorKey);
    engine::ModelInstance* model = _selfMeshRenderer.Get();
    if (model) _originalMaterial = model->SlotMaterial(0);
    // Without a model or a slot material there is still a material to set, so ChangeEmission can
    // use _selfMaterial unchecked.
    _selfMaterial = _originalMaterial ? _originalMaterial->Clone() : engine::Material::Create("GroundSquare");
}

std::shared_ptr<engine::Material> GroundSquareBehaviour::CurrentMaterial() const {
    engine::ModelInstance* model = _selfMeshRenderer.Get();
    return model ? model->SlotMaterial(0) : nullptr;
}

void GroundSquareBehaviour::SetObjectOver(engine::Object* object) {
    _obstructingObject.Reset(object);
    if (object) {
        // Calls ChangeEmission directly, since ToggleHoverAbove would return early now that the
        // square is occupied.
        ChangeEmission(GridController::BuiltHighlightEmissionColor);
    } else {
        ReturnToOriginalMaterial();
    }
}

void GroundSquareBehaviour::ReturnToOriginalMaterial() {
    TakeMaterials();
    if (engine::ModelInstance* model = _selfMeshRenderer.Get(); model && _originalMaterial) {
        model->SetSlotMaterial(0, _originalMaterial);
    }
}

void GroundSquareBehaviour::ChangeEmission(const engine::Color& color) {
    TakeMaterials();
    const glm::vec4 d = glm::vec4(color) - glm::vec4(GridController::EmissionDisabledColor);
    // Compares squared distance, so a colour within about 0.00001 of the disabled one counts as
    // off. The clone then stays in the slot with its emission keyword disabled.
    if (glm::dot(d, d) < 9.9999994e-11f) {
        _selfMaterial->DisableKeyword(_materialEmissionToggleKey);
        return;
    }
    if (engine::ModelInstance* model = _selfMeshRenderer.Get()) model->SetSlotMaterial(0, _selfMaterial);
    _selfMaterial->SetColor(_emissionColor, color);
    _selfMaterial->EnableKeyword(_materialEmissionToggleKey);
}

void GroundSquareBehaviour::ToggleHoverAbove(bool isEnabled, bool isAvailable) {
    if (!IsAvailable()) return;
    if (!isEnabled) {
        ChangeEmission(GridController::EmissionDisabledColor);
    } else if (isAvailable) {
        ChangeEmission(GridController::PositiveHoverColor);
    } else {
        ChangeEmission(GridController::NegativeHoverColor);
    }
}

} // namespace varnok
