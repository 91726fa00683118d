#pragma once

#include "battle/ui/FloatingParticleSpawnController.h"
#include "battle/ui/FloatingTextSpawnController.h"
#include "core/utils/SingletonComponent.h"

#include <memory>

namespace varnok {

// Owns the floating texts and the particle bursts drawn over every screen. It lives on a canvas
// of its own above the frames, kept across scene loads, so that a message also shows over the
// popups and while the game is paused.
class FloatingUiObjectsController : public SingletonComponent<FloatingUiObjectsController> {
public:
    static constexpr int CanvasSortingOrder = 50;

    varnok::FloatingTextSpawnController& FloatingTextSpawnController() { return *_floatingTextSpawnController; }
    varnok::FloatingParticleSpawnController& FloatingParticleSpawnController() { return *_floatingParticleSpawnController; }

    // The controller, made on its own canvas when there is none yet.
    static FloatingUiObjectsController* EnsureExists();
    // The layout's label and emitter templates.
    static engine::ui::Text* BuildLabel(engine::Object* parent);
    static engine::ui::UIParticleEmitter* BuildEmitter(engine::Object* parent);

    std::string TypeName() const override { return "FloatingUiObjectsController"; }

protected:
    void Awake() override;

private:
    std::unique_ptr<varnok::FloatingTextSpawnController> _floatingTextSpawnController;
    std::unique_ptr<varnok::FloatingParticleSpawnController> _floatingParticleSpawnController;
};

} // namespace varnok
