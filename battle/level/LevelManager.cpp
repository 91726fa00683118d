/*
 * Brings up a battle in a fixed order: templates and combat links are in place before the
 * controller loads a level, since the level is built from the one and its combat code may ask the
 * other.
 */
#include "battle/level/LevelManager.h"

#include "battle/SystemTemplate.h"
#include "battle/level/BattleLinks.h"
#include "battle/level/LevelTemplates.h"
#include "battle/level/VarnokLevelBehaviour.h"
#include "core/gamecycle/TvkGameController.h"
#include "engine/Object.h"

#include <stdexcept>

namespace varnok {

namespace {
const engine::TemplateRegistration registration = SystemTemplate<LevelManager>("LevelManager");
} // namespace

VarnokLevelBehaviour* LevelManager::RunningLevel() {
    LevelManager* manager = Instance();
    return manager ? manager->LevelBehaviour() : nullptr;
}

void LevelManager::OnInitialize() {
    BattleTemplates::RegisterAll();
    CombatLinks::Install(&BattleLinks::Shared());
    TvkGameController* controller = TvkGameController::Instance();
    if (!controller) throw std::logic_error("There is no level-cycle controller to load the level.");
    TvkLevelBehaviourBase* loaded = controller->LoadNextLevel();
    if (!loaded) throw std::runtime_error("No level was loaded.");
    auto* level = dynamic_cast<VarnokLevelBehaviour*>(loaded);
    if (!level) {
        engine::Object::Destroy(loaded->gameObject());
        throw std::runtime_error("The loaded level has no battle level behaviour.");
    }
    // The reference is set before Initialize, so code that runs inside it already gets this level
    // from RunningLevel.
    _levelBehaviour.Reset(level);
    level->Initialize();
}

void LevelManager::OnShutdown() {
    // Links that something else has installed in the meantime are left alone.
    if (&CombatLinks::Current() == &BattleLinks::Shared()) CombatLinks::Install(nullptr);
}

} // namespace varnok
