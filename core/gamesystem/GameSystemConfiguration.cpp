/*
 * Builds the three system lists, either from a data file, where each list has to name at least one
 * system, or from vectors handed in by the caller.
 */
#include "core/gamesystem/GameSystemConfiguration.h"

#include "engine/DataNode.h"

namespace varnok {

GameSystemConfiguration GameSystemConfiguration::Load(const std::string& resourceName) {
    const engine::DataFile file = engine::DataFile::Load(resourceName);
    const engine::DataNode root = file.Root().ExpectObject();
    // A list without systems would start a game that does nothing and says nothing.
    auto list = [&root](const char* member) {
        // A missing member falls back to an empty list, so absent and empty lists are both
        // reported under the member's name.
        std::vector<std::string> systems = root.StringsOr(member, {});
        if (systems.empty()) root.FailAt(member, "must name at least one system");
        return systems;
    };
    GameSystemConfiguration c;
    c._alwaysOnSystems = list("_alwaysOnSystems");
    c._mainSceneSystems = list("_mainSceneSystems");
    c._gameSceneSystems = list("_gameSceneSystems");
    return c;
}

GameSystemConfiguration GameSystemConfiguration::FromLists(std::vector<std::string> alwaysOn, std::vector<std::string> mainScene,
                                                           std::vector<std::string> gameScene) {
    GameSystemConfiguration c;
    // No emptiness check applies here: a list may be empty, and its scene then starts without
    // systems.
    c._alwaysOnSystems = std::move(alwaysOn);
    c._mainSceneSystems = std::move(mainScene);
    c._gameSceneSystems = std::move(gameScene);
    return c;
}

} // namespace varnok
