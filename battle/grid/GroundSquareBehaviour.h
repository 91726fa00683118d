#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

#include <memory>
#include <string>

namespace engine {
class ModelInstance;
}

namespace varnok {

// One cell of the level's grid: knows what stands on it and glows through its material's
// emission while hovered or built on.
class GroundSquareBehaviour : public engine::Component {
public:
    static constexpr const char* _materialEmissionColorKey = "_EmissionColor";
    static constexpr const char* _materialEmissionToggleKey = "_EMISSION";

    // The tile's model, whose first material slot is the square's look (set by the template).
    engine::Ref<engine::ModelInstance> _selfMeshRenderer;
    bool _availableForBuilding = true;

    bool IsAvailable() const { return !_obstructingObject && _availableForBuilding; }
    engine::Object* GetObjectOver() const { return _obstructingObject.Get(); }
    void SetObjectOver(engine::Object* object);
    void ChangeEmission(const engine::Color& color);
    void ToggleHoverAbove(bool isEnabled, bool isAvailable);
    void ReturnToOriginalMaterial();

    // What the tile is drawn with now.
    std::shared_ptr<engine::Material> CurrentMaterial() const;
    const std::shared_ptr<engine::Material>& SelfMaterial() const { return _selfMaterial; }

protected:
    void Awake() override;

private:
    void TakeMaterials();

    engine::Ref<engine::Object> _obstructingObject;
    // Each square keeps its own original material: squares of different looks never share one.
    std::shared_ptr<engine::Material> _originalMaterial;
    std::shared_ptr<engine::Material> _selfMaterial;
    static inline int _emissionColor = -1;
};

} // namespace varnok
