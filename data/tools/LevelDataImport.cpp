#include "data/tools/LevelDataImport.h"

#include "data/config/ConfigurationLoader.h"
#include "data/config/ConfigurationValidator.h"
#include "data/config/GameConfiguration.h"
#include "data/config/levels/CsvExporter.h"
#include "data/tools/ReadableJson.h"

#include <fstream>

namespace varnok {

namespace {

using Json = nlohmann::ordered_json;

void WriteFile(const std::filesystem::path& path, const Json& json) {
    const std::filesystem::path temporary = path.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("Cannot write " + temporary.string());
        out << ReadableJson::Dump(json);
        if (!out) throw std::runtime_error("Cannot write " + temporary.string());
    }
    // The old file stays whole until the new one is complete.
    std::filesystem::rename(temporary, path);
}

Json WavesJson(const std::vector<WaveSpecification>& waves) {
    Json array = Json::array();
    for (const auto& wave : waves) array.push_back(ConfigurationLoader::WriteWave(wave));
    return array;
}

// Writes the waves of the level configuration into its file, world by world.
void StoreWaves(const ConfigurationLoader& loader, const std::string& assetName, const LevelConfiguration& levels) {
    std::string file;
    Json json = loader.ReadAssetFile(assetName, file);
    Json& worlds = json["_worldSpecifications"];
    if (!worlds.is_array()) worlds = Json::array();
    for (const WorldSpecification& world : levels._worldSpecifications) {
        Json* entry = nullptr;
        for (Json& candidate : worlds) {
            if (candidate.is_object() && candidate.value("LevelName", std::string()) == world.LevelName) {
                entry = &candidate;
                break;
            }
        }
        if (!entry) {
            Json added = Json::object();
            added["ChapterNumber"] = world.ChapterNumber;
            added["LevelName"] = world.LevelName;
            added["LevelPromotionText"] = world.LevelPromotionText;
            added["BaseBuildingHealth"] = world.BaseBuildingHealth;
            added["LevelImage"] = world.LevelImage;
            added["EnemySpawnTier"] = ToString(world.EnemySpawnTier);
            added["LevelType"] = ToString(world.LevelType);
            added["TowerRangeIndicatorMaterial"] = world.TowerRangeIndicatorMaterial;
            added["EnemyDifficultyCurves"] = Json::array();
            worlds.push_back(std::move(added));
            entry = &worlds.back();
        }
        (*entry)["WaveSpecifications"] = WavesJson(world.WaveSpecifications);
    }
    WriteFile(loader.PathOfAsset(assetName), json);
}

std::vector<std::string> CheckFolder(const std::filesystem::path& folder) {
    try {
        auto set = ConfigurationLoader(folder).LoadAll();
        std::vector<std::string> problems = ConfigurationValidator::Check(*set);
        if (problems.empty()) GameConfiguration::Prepare(*set);
        return problems;
    } catch (const std::exception& e) {
        return {e.what()};
    }
}

} // namespace

LevelDataImport::Result LevelDataImport::ImportSheet(const std::filesystem::path& sheet, const std::filesystem::path& configurationFolder) {
    Result result;
    // The whole sheet is read before anything changes.
    const std::vector<CsvExporter::WorldData> worlds = CsvExporter::Import(sheet);
    for (const auto& world : worlds) result.Log.push_back(world.WorldName + " has " + std::to_string(world.WaveCount) + " waves");

    const ConfigurationLoader loader(configurationFolder);
    const std::string assetName = loader.AssetNameOf("LevelConfiguration");
    auto levels = loader.LoadLevelConfiguration(assetName);
    result.AddedWorlds = levels->FillLevelConfigurationFromCsv(worlds);
    StoreWaves(loader, assetName, *levels);
    result.Problems = CheckFolder(configurationFolder);
    return result;
}

LevelDataImport::Result LevelDataImport::MarkBossWaves(const std::filesystem::path& configurationFolder) {
    Result result;
    const ConfigurationLoader loader(configurationFolder);
    const std::string assetName = loader.AssetNameOf("LevelConfiguration");
    auto levels = loader.LoadLevelConfiguration(assetName);
    auto enemies = loader.LoadEnemyConfiguration(loader.AssetNameOf("EnemyConfiguration"));
    levels->FillBossWaveChecks(*enemies);
    StoreWaves(loader, assetName, *levels);
    for (const auto& world : levels->_worldSpecifications) {
        int bosses = 0;
        for (const auto& wave : world.WaveSpecifications) bosses += wave.IsABossWave ? 1 : 0;
        result.Log.push_back(world.LevelName + " has " + std::to_string(bosses) + " boss waves");
    }
    result.Problems = CheckFolder(configurationFolder);
    return result;
}

} // namespace varnok
