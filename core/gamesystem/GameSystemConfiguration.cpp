#include "core/gamesystem/GameSystemConfiguration.h"

#include "engine/Resources.h"

namespace varnok {

namespace {
std::vector<std::string> ReadList(const nlohmann::json& root, const char* field, const std::string& file) {
    std::vector<std::string> out;
    auto it = root.find(field);
    if (it == root.end()) return out;
    if (!it->is_array()) throw engine::ResourceError(file + ": field \"" + field + "\" must be an array of template names.");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& v = (*it)[i];
        if (!v.is_string()) {
            throw engine::ResourceError(file + ": field \"" + field + "\"[" + std::to_string(i) + "] must be a template name.");
        }
        out.push_back(v.get<std::string>());
    }
    return out;
}
} // namespace

GameSystemConfiguration GameSystemConfiguration::Load(const std::string& resourceName) {
    nlohmann::json root = engine::Resources::LoadJson(resourceName);
    std::string file = engine::Resources::PathOf(resourceName).string();
    if (!root.is_object()) throw engine::ResourceError(file + ": the system lists must be a JSON object.");
    GameSystemConfiguration c;
    c._alwaysOnSystems = ReadList(root, "_alwaysOnSystems", file);
    c._mainSceneSystems = ReadList(root, "_mainSceneSystems", file);
    c._gameSceneSystems = ReadList(root, "_gameSceneSystems", file);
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
