#include "core/utils/MaterialExtensions.h"

namespace varnok {

namespace {
// Looked up once: the text compare is paid on the first call only.
int EmissionColorId() {
    static const int id = engine::Material::PropertyToID("_EmissionColor");
    return id;
}
int BaseColorId() {
    static const int id = engine::Material::PropertyToID("_BaseColor");
    return id;
}
} // namespace

void MaterialExtensions::SetEmissionColor(engine::Material& material, const engine::Color& color) {
    material.SetColor(EmissionColorId(), color);
    material.EnableKeyword("_EMISSION");
}

void MaterialExtensions::SetBaseColor(engine::Material& material, const engine::Color& color) {
    material.SetColor(BaseColorId(), color);
}

engine::Color MaterialExtensions::GetEmissionColor(const engine::Material& material) {
    return material.GetColor(EmissionColorId());
}

} // namespace varnok
