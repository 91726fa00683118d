/*
 * Creates the single overlay that owns the floating texts and particle bursts, and supplies the
 * templates their pools build from. Scene content registered at start-up calls EnsureExists, which
 * makes a canvas and adds the controller to it. Awake then creates both spawn controllers, so
 * their accessors may be used only after it has run.
 */
#include "battle/ui/FloatingUiObjectsController.h"

#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleEmitter.h"
#include "engine/ui/Widgets.h"

namespace varnok {

namespace {

// Both scenes have it; the first made is kept across loads and the second scene finds it.
const bool registered = [] {
    for (const char* scene : {"MainMenu", "Game"}) {
        engine::SceneManager::RegisterSceneContent(scene, 20, [](engine::Scene&) { FloatingUiObjectsController::EnsureExists(); });
    }
    return true;
}();

} // namespace

void FloatingUiObjectsController::Awake() {
    engine::Transform* parent = &transform();
    // The varnok:: prefix is needed because this class has accessors named like the two types, and
    // those would be found first. Passing its own transform puts the pooled objects under the
    // persistent canvas.
    _floatingTextSpawnController = std::make_unique<varnok::FloatingTextSpawnController>(&BuildLabel, parent);
    _floatingParticleSpawnController = std::make_unique<varnok::FloatingParticleSpawnController>(&BuildEmitter, parent);
}

FloatingUiObjectsController* FloatingUiObjectsController::EnsureExists() {
    // Makes repeated calls harmless: a later scene gets the existing controller and no second
    // canvas.
    if (FloatingUiObjectsController* existing = Instance()) return existing;
    engine::ui::Canvas* canvas = engine::ui::Widgets::CreateCanvas("FloatingUiCanvas", nullptr, CanvasSortingOrder);
    engine::Object::DontDestroyOnLoad(canvas->gameObject());
    return canvas->gameObject()->AddComponent<FloatingUiObjectsController>();
}

engine::ui::Text* FloatingUiObjectsController::BuildLabel(engine::Object* parent) {
    engine::ui::Text* label = engine::ui::Widgets::CreateLabel(parent, "FloatingText", "", 25.0f, glm::vec4(1.0f), true);
    // Hangs at the bottom-left corner so that its anchored position is a screen point.
    label->rectTransform()->Place({0.0f, 0.0f}, {0.0f, 0.0f}, {520.0f, 64.0f});
    // A centred pivot puts the middle of the text on the requested point, whatever its length.
    label->rectTransform()->SetPivot({0.5f, 0.5f});
    label->SetWrap(false);
    label->SetShadow(true, {0.0f, 0.0f, 0.0f, 0.7f}, 2.0f);
    return label;
}

engine::ui::UIParticleEmitter* FloatingUiObjectsController::BuildEmitter(engine::Object* parent) {
    engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(parent, "FloatingParticles");
    rt->Place({0.0f, 0.0f}, {0.0f, 0.0f}, {8.0f, 8.0f});
    rt->SetPivot({0.5f, 0.5f});
    auto* emitter = rt->gameObject()->AddComponent<engine::ui::UIParticleEmitter>();
    emitter->SetParticleSize(34.0f);
    // The emitters lie on a canvas above the frames, so they must not catch presses meant for the
    // buttons below.
    emitter->SetRaycastTarget(false);
    return emitter;
}

} // namespace varnok
