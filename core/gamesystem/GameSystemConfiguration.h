#pragma once

#include <string>
#include <vector>

namespace varnok {

// The three system lists of the data file "GameSystemsConfig": template names, in the
// order of creation and loop registration.
class GameSystemConfiguration {
public:
    const std::vector<std::string>& MainSceneSystems() const { return _mainSceneSystems; }
    const std::vector<std::string>& GameSceneSystem() const { return _gameSceneSystems; }
    const std::vector<std::string>& AlwaysOnSystems() const { return _alwaysOnSystems; }

    // Reads the resource; a missing file or a list that is not an array of texts throws
    // engine::ResourceError naming the file and the field.
    static GameSystemConfiguration Load(const std::string& resourceName = "GameSystemsConfig");
    static GameSystemConfiguration FromLists(std::vector<std::string> alwaysOn, std::vector<std::string> mainScene,
                                             std::vector<std::string> gameScene);

private:
    std::vector<std::string> _mainSceneSystems;
    std::vector<std::string> _gameSceneSystems;
    std::vector<std::string> _alwaysOnSystems;
};

} // namespace varnok
