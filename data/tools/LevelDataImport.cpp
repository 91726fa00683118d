/*
 * Replaces the waves in the level configuration file, either from a level sheet or with recomputed
 * boss flags. Both entry points load the level configuration into objects, change those and pass
 * them to CheckAndStore. It lays the new waves over the file's own JSON, test-loads the folder
 * with that result and writes the file if no problem is reported. Problems found by the check come
 * back in the result, while exceptions from reading the sheet, loading the configuration or
 * writing the file reach the caller.
 */
#include "data/tools/LevelDataImport.h"

#include "data/config/ConfigurationLoader.h"
#include "data/config/ConfigurationValidator.h"
#include "data/config/GameConfiguration.h"
#include "data/config/levels/CsvExporter.h"
#include "data/tools/ReadableJson.h"
#include "engine/AtomicFile.h"

#include <fstream>

namespace varnok {

namespace {

using Json = nlohmann::ordered_json;

void WriteFile(const std::filesystem::path& path, const Json& json) {
    std::string error;
    // The error text becomes an exception, so CheckAndStore does not get to set Written after a
    // failed write.
    if (!engine::AtomicFile::Write(path, ReadableJson::Dump(json), error)) throw std::runtime_error(error);
}

Json WavesJson(const std::vector<WaveSpecification>& waves) {
    Json array = Json::array();
    for (const auto& wave : waves) array.push_back(ConfigurationLoader::WriteWave(wave));
    return array;
}

// The level configuration file with the waves of `levels`, world by world; the rest of the
// file as it is written.
Json WithWaves(const ConfigurationLoader& loader, const std::string& assetName, const LevelConfiguration& levels) {
    std::string file;
    Json json = loader.ReadAssetFile(assetName, file);
    // A missing key is created here as null, which the next line turns into an empty array, as it
    // does any other value that is not one.
    Json& worlds = json["_worldSpecifications"];
    if (!worlds.is_array()) worlds = Json::array();
    for (const WorldSpecification& world : levels._worldSpecifications) {
        Json* entry = nullptr;
        for (Json& candidate : worlds) {
            // Worlds are matched by LevelName, so a renamed world is added as a new entry and the
            // old one stays. The is_object test must come first, because value() throws on
            // anything else.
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
            // The pointer is taken after push_back, which may move the elements of the array. It
            // is looked up afresh for each world, so no pointer from before a push is used again.
            entry = &worlds.back();
        }
        (*entry)["WaveSpecifications"] = WavesJson(world.WaveSpecifications);
    }
    return json;
}

// What the game's own start would say of the folder with the level configuration replaced.
std::vector<std::string> CheckWith(const std::filesystem::path& folder, const std::string& assetName, const Json& levels) {
    try {
        ConfigurationLoader loader(folder);
        loader.ReplaceAsset(assetName, levels);
        auto set = loader.LoadAll();
        std::vector<std::string> problems = ConfigurationValidator::Check(*set);
        // Prepare runs only on a set the validator found no problem in; what it throws is caught
        // below like a loading error.
        if (problems.empty()) GameConfiguration::Prepare(*set);
        return problems;
    } catch (const std::exception& e) {
        // A configuration that fails to load counts as one problem, so the caller gets a result
        // with Written false instead of an exception.
        return {e.what()};
    }
}

// Checks the changed level configuration as the game would load it and writes it only when
// it passes, so that a bad sheet never leaves the game with a configuration it cannot start.
void CheckAndStore(LevelDataImport::Result& result, const ConfigurationLoader& loader, const std::filesystem::path& folder,
                   const std::string& assetName, const LevelConfiguration& levels) {
    const Json json = WithWaves(loader, assetName, levels);
    result.Problems = CheckWith(folder, assetName, json);
    if (!result.Problems.empty()) return;
    WriteFile(loader.PathOfAsset(assetName), json);
    result.Written = true;
}

} // namespace

LevelDataImport::Result LevelDataImport::ImportSheet(const std::filesystem::path& sheet, const std::filesystem::path& configurationFolder) {
    Result result;
    // The whole sheet is read before anything changes.
    const std::vector<CsvExporter::WorldData> worlds = CsvExporter::Import(sheet);
    // Logged before the check, so these lines are there even when the file is not written.
    for (const auto& world : worlds) result.Log.push_back(world.WorldName + " has " + std::to_string(world.WaveCount) + " waves");

    const ConfigurationLoader loader(configurationFolder);
    const std::string assetName = loader.AssetNameOf("LevelConfiguration");
    auto levels = loader.LoadLevelConfiguration(assetName);
    // Changes only the loaded objects; the file stays as it is until CheckAndStore accepts them.
    result.AddedWorlds = levels->FillLevelConfigurationFromCsv(worlds);
    CheckAndStore(result, loader, configurationFolder, assetName, *levels);
    return result;
}

LevelDataImport::Result LevelDataImport::MarkBossWaves(const std::filesystem::path& configurationFolder) {
    Result result;
    const ConfigurationLoader loader(configurationFolder);
    const std::string assetName = loader.AssetNameOf("LevelConfiguration");
    auto levels = loader.LoadLevelConfiguration(assetName);
    auto enemies = loader.LoadEnemyConfiguration(loader.AssetNameOf("EnemyConfiguration"));
    levels->FillBossWaveChecks(*enemies);
    CheckAndStore(result, loader, configurationFolder, assetName, *levels);
    // Counts the flags in the changed objects whatever the check said, so read the log together
    // with Written. A world with flags on two of its waves is logged with "has 2 boss waves".
    for (const auto& world : levels->_worldSpecifications) {
        int bosses = 0;
        for (const auto& wave : world.WaveSpecifications) bosses += wave.IsABossWave ? 1 : 0;
        result.Log.push_back(world.LevelName + " has " + std::to_string(bosses) + " boss waves");
    }
    return result;
}

} // namespace varnok
