/*
 * Sizes, opens, closes and spins a disc through its transform, and gives it a shared material. The
 * size has to be set before the disc is opened, because opening scales up to the stored range,
 * which starts at 0. Each of the two tweens is held so that a new one can end the one before it.
 */
#include "battle/towers/TowerRangeIndicator.h"

#include "engine/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

#include <map>

namespace varnok {

void TowerRangeIndicator::AdjustWithAttackRange(float range) {
    // A range of 3 gives 2 * 3 + 1 = 7.
    _range = 2.0f * range + 1.0f;
    transform().SetLocalScale(glm::vec3(_range));
}

void TowerRangeIndicator::PlayToggleTween(bool open) {
    // Two live tweens would both write the scale, so the old one ends first.
    if (_toggleTween) _toggleTween->Kill();
    _toggleTween = engine::Tweens::Scale(transform(), open ? _range : 0.0f, 0.3f)->SetEase(engine::Ease::Linear).Ptr();
}

void TowerRangeIndicator::PlayRotateTween(bool open) {
    if (_rotateTween) _rotateTween->Kill();
    _rotateTween.reset();
    if (!open) return;
    // Each loop adds a further 360 degrees in 10 seconds, a steady 36 degrees per second with no
    // jump between loops.
    _rotateTween = engine::Tweens::LocalRotate(transform(), glm::vec3(0.0f, 360.0f, 0.0f), 10.0f)
                       ->SetRelative()
                       .SetEase(engine::Ease::Linear)
                       .SetLoops(engine::Tween::InfiniteLoops, engine::LoopType::Incremental)
                       .Ptr();
}

void TowerRangeIndicator::SetMaterialNamed(const std::string& name) {
    engine::MeshRenderer* renderer = _renderer.Get();
    if (!renderer) return;
    // One shared material per name, so every disc of a world draws in one batch.
    static std::map<std::string, std::shared_ptr<engine::Material>> materials;
    auto& material = materials[name];
    if (!material) {
        material = engine::Material::Create(name.empty() ? "RangeIndicator" : name);
        material->SetColor(engine::Color(0.55f, 0.85f, 1.0f, 0.28f));
        material->SetBlend(engine::Material::BlendMode::Transparent);
        material->SetTexturePattern(engine::Material::Pattern::Dots);
        // Where the discs of many towers overlap the ground is lit once, and the path stays in sight.
        material->SetTintsOnce(true);
    }
    renderer->SetSharedMaterial(material);
}

// The rotation loops without end, so it has to be stopped here rather than outlive the transform
// it turns.
void TowerRangeIndicator::OnDestroy() {
    if (_toggleTween) _toggleTween->Kill();
    if (_rotateTween) _rotateTween->Kill();
}

} // namespace varnok
