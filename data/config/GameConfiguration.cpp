/*
 * Loads the configuration set at start-up, checks and completes it, then serves it to the rest of
 * the game. The static setters choose where the set and the health multiplier come from, so the
 * folder and override must be set before OnInitialize runs. OnInitialize publishes the set only
 * once Prepare has succeeded, and ApplyRemoteValues later changes that same set in place.
 */
#include "data/config/GameConfiguration.h"

#include "data/config/ConfigurationLoader.h"
#include "data/config/ConfigurationValidator.h"
#include "data/config/PlayerDataConfigurationAdapter.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Templates.h"

#include <stdexcept>

namespace varnok {

namespace {
engine::TemplateRegistration registration("GameConfiguration", [](engine::Object* parent) {
    engine::Object* object = engine::Object::Create("GameConfiguration", parent);
    object->AddComponent<GameConfiguration>();
    return object;
});
} // namespace

GameConfiguration& GameConfiguration::Current() {
    GameConfiguration* instance = Instance();
    if (!instance || !instance->IsLoaded()) throw std::logic_error("The game configuration is not loaded.");
    return *instance;
}

const ConfigurationSet& GameConfiguration::Set() const {
    if (!_set) throw std::logic_error("The game configuration is not loaded.");
    return *_set;
}

std::filesystem::path GameConfiguration::SourceFolder() {
    return _sourceFolder ? *_sourceFolder : engine::Resources::Root() / "Configurations";
}

// An empty optional brings back the default folder. A set already loaded is not read again.
void GameConfiguration::SetSourceFolder(std::optional<std::filesystem::path> folder) { _sourceFolder = std::move(folder); }

void GameConfiguration::SetConfigurationOverride(std::shared_ptr<ConfigurationSet> set) { _override = std::move(set); }

void GameConfiguration::SetRemoteHealthMultiplierSource(std::function<float()> source) {
    _remoteHealthMultiplierSource = std::move(source);
}

// Clears only the static sources; a running instance keeps the set it has loaded.
void GameConfiguration::ResetForTests() {
    _sourceFolder.reset();
    _override.reset();
    _remoteHealthMultiplierSource = nullptr;
}

void GameConfiguration::Prepare(ConfigurationSet& set) {
    // The checks first, so that a broken file is reported with its file and field rather
    // than by the first table that trips over it.
    ConfigurationValidator::Validate(set);
    set.ItemConfiguration->BuildAllItemsBuffer();
    set.StatConfiguration->Initialize();
}

void GameConfiguration::OnInitialize() {
    // Dropped first, so that if loading or Prepare throws, IsLoaded is false and no earlier set is
    // still served.
    _set.reset();
    // The override is shared, not copied: Prepare works on the caller's own object, and a second
    // start prepares it again.
    std::shared_ptr<ConfigurationSet> set = _override ? _override : ConfigurationLoader(SourceFolder()).LoadAll();
    Prepare(*set);
    _set = std::move(set);
    // Must follow the assignment, since the adapter is built from _set.
    PlayerDataController::SetConfiguration(std::make_shared<PlayerDataConfigurationAdapter>(_set));
}

void GameConfiguration::ApplyRemoteValues() {
    // Without a source (no start-up has named one) the enemies keep their base health.
    const float remote = _remoteHealthMultiplierSource ? _remoteHealthMultiplierSource() : 1.0f;
    // Called only for its throw when nothing is loaded; it returns a const set, so the change goes
    // through _set.
    Set();
    _set->EnemyConfiguration->ApplyRemoteValues(remote);
}

} // namespace varnok
