#pragma once

#include "engine/Component.h"
#include "engine/render/ActiveList.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

// Draws a mesh at its object's pose. The part colour is the colour of this piece of a model;
// the material tints it (base colour) and may make it glow (emission). Many renderers of the
// same mesh are drawn together in one instanced call, whatever their materials.
class MeshRenderer : public Component, public ActiveListSlot {
public:
    MeshRenderer();
    ~MeshRenderer() override;

    const std::shared_ptr<const Mesh>& mesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

    // The renderer's own copy of its first material, made from the shared one on first use.
    const std::shared_ptr<Material>& material();
    void SetMaterial(std::shared_ptr<Material> m);
    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // Copies of all materials, as material() for each.
    const std::vector<std::shared_ptr<Material>>& materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> list);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);

    const Color& PartColor() const { return _partColor; }
    void SetPartColor(const Color& c) { _partColor = c; }
    // Light of the part itself (a lens, a glowing ball), added to the material's emission.
    const Color& PartEmission() const { return _partEmission; }
    void SetPartEmission(const Color& c) { _partEmission = c; }

    // The colour and emission drawn this frame.
    Color DrawColor() const { return DrawColorOf(_partColor, *sharedMaterial()); }
    Color DrawEmission() const { return DrawEmissionOf(_partEmission, *sharedMaterial()); }
    bool IsTransparent() const { return IsTransparent(DrawColor(), *sharedMaterial()); }
    // The same for any part colour under a material (a model's pieces are drawn so too).
    static Color DrawColorOf(const Color& part, const Material& material) { return part * material.BaseColor(); }
    static Color DrawEmissionOf(const Color& part, const Material& material);
    static bool IsTransparent(const Color& drawColor, const Material& material) {
        return material.Blend() != Material::BlendMode::Opaque || drawColor.a < 0.999f;
    }

    static const std::vector<MeshRenderer*>& ActiveRenderers();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const Mesh> _mesh;
    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<bool> _instanced;
    Color _partColor = Color::White();
    Color _partEmission = Color::Black();
};

} // namespace engine
