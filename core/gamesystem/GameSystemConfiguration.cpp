#include "core/gamesystem/GameSystemConfiguration.h"

#include "engine/DataNode.h"

namespace varnok {

GameSystemConfiguration GameSystemConfiguration::Load(const std::string& resourceName) {
    const engine::DataFile file = engine::DataFile::Load(resourceName);
    const engine::DataNode root = file.Root().ExpectObject();
    GameSystemConfiguration c;
    c._alwaysOnSystems = root.StringsOr("_alwaysOnSystems", {});
    c._mainSceneSystems = root.StringsOr("_mainSceneSystems", {});
    c._gameSceneSystems = root.StringsOr("_gameSceneSystems", {});
    return c;
}

GameSystemConfiguration GameSystemConfiguration::FromLists(std::vector<std::string> alwaysOn, std::vector<std::string> mainScene,
                                                           std::vector<std::string> gameScene) {
    GameSystemConfiguration c;
    c._alwaysOnSystems = std::move(alwaysOn);
    c._mainSceneSystems = std::move(mainScene);
    c._gameSceneSystems = std::move(gameScene);
    return c;
}

} // namespace varnok
