/*
 * Registers enabled renderers in a shared active list and manages which materials each one draws
 * with. Every material has a flag beside it telling whether the renderer treats it as its own. The
 * shared setters clear the flags, while material() and materials() clone what is not yet flagged,
 * so a later change leaves other users of the shared material alone.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/ActiveList.h"

namespace engine {

namespace {
const std::shared_ptr<Material>& DefaultMaterial() {
    static const std::shared_ptr<Material> m = Material::Create("Default");
    return m;
}
} // namespace

MeshRenderer::MeshRenderer() : _materials{DefaultMaterial()}, _instanced{false} {}

// The active list holds plain pointers, so a renderer that is destroyed must leave it here as
// well.
MeshRenderer::~MeshRenderer() { ActiveList<MeshRenderer>::Remove(this); }

void MeshRenderer::OnEnable() { ActiveList<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { ActiveList<MeshRenderer>::Remove(this); }

const std::vector<MeshRenderer*>& MeshRenderer::ActiveRenderers() { return ActiveList<MeshRenderer>::Items(); }

const std::shared_ptr<Material>& MeshRenderer::material() {
    if (_materials.empty()) {
        _materials.push_back(DefaultMaterial());
        _instanced.push_back(false);
    }
    // Only the first call clones; later calls return the same copy. Just reading through here
    // therefore parts the renderer from its shared material, which sharedMaterial() avoids.
    if (!_instanced[0]) {
        _materials[0] = _materials[0] ? _materials[0]->Clone() : Material::Create();
        _instanced[0] = true;
    }
    return _materials[0];
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
    SetSharedMaterial(std::move(m));
    // This has to follow SetSharedMaterial, which clears the flag and makes sure that slot 0
    // exists.
    _instanced[0] = true;
}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    return _materials.empty() ? DefaultMaterial() : _materials[0];
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (_materials.empty()) {
        _materials.push_back(nullptr);
        _instanced.push_back(false);
    }
    _materials[0] = m ? std::move(m) : DefaultMaterial();
    _instanced[0] = false;
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    for (size_t i = 0; i < _materials.size(); ++i) {
        if (!_instanced[i]) {
            _materials[i] = _materials[i] ? _materials[i]->Clone() : Material::Create();
            _instanced[i] = true;
        }
    }
    return _materials;
}

void MeshRenderer::SetMaterials(std::vector<std::shared_ptr<Material>> list) {
    SetSharedMaterials(std::move(list));
    _instanced.assign(_materials.size(), true);
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    for (auto& m : list) {
        if (!m) m = DefaultMaterial();
    }
    _materials = std::move(list);
    // Both lists must stay the same length, as they are indexed together. An empty list is
    // allowed: sharedMaterial() then answers with the default and material() adds a slot again.
    _instanced.assign(_materials.size(), false);
}

Color MeshRenderer::DrawEmissionOf(const Color& part, const Material& material) {
    Color e = material.ActiveEmission();
    // The sum has no upper limit here, and alpha is fixed at 1 whatever the two colours carry.
    return {e.r + part.r, e.g + part.g, e.b + part.b, 1.0f};
}

} // namespace engine
