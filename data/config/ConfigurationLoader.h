#pragma once

#include "data/config/ConfigNode.h"
#include "data/config/ConfigurationSet.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace varnok {

// Reads the configuration assets from a folder of JSON files: the root file
// "GameConfiguration.json" names the asset of each area, and assets name the assets of their
// own that they hold (cards, tower stats, tiers) by their names in the same folder. Every
// problem throws engine::ResourceError naming the file and the field, in the form of every
// data file's complaints.
class ConfigurationLoader {
public:
    explicit ConfigurationLoader(std::filesystem::path folder);

    // Reads every asset the root file names. Only reading: the built tables and the checks
    // of the whole are the game configuration's start.
    std::shared_ptr<ConfigurationSet> LoadAll() const;

    // The parsed file of an asset name ("LevelConfiguration", "Cards/BuildIceTower").
    nlohmann::ordered_json ReadAssetFile(const std::string& assetName, std::string& file) const;
    // Reads the asset from this JSON instead of its file, so that a tool can check a change
    // as the game would load it before it writes anything. Complaints still name the file.
    void ReplaceAsset(const std::string& assetName, nlohmann::ordered_json json);
    std::filesystem::path PathOfAsset(const std::string& assetName) const;

    std::shared_ptr<varnok::LevelConfiguration> LoadLevelConfiguration(const std::string& assetName) const;
    std::shared_ptr<varnok::EnemyConfiguration> LoadEnemyConfiguration(const std::string& assetName) const;

    // The name of the root file's asset for a property ("LevelConfiguration").
    std::string AssetNameOf(const std::string& property) const;

    // The JSON forms shared with the tools.
    static WaveSpecification ReadWave(const ConfigNode& node);
    static nlohmann::ordered_json WriteWave(const WaveSpecification& wave);
    static engine::AnimationCurve ReadCurve(const ConfigNode& node);

private:
    template <class Asset>
    std::shared_ptr<Asset> LoadAsset(const std::string& assetName, void (*read)(const ConfigNode&, Asset&)) const;
    template <class Asset>
    std::shared_ptr<Asset> LoadReferenced(const ConfigNode& reference, void (*read)(const ConfigNode&, Asset&)) const;

    std::shared_ptr<varnok::CardConfiguration> LoadCardConfiguration(const std::string& assetName) const;
    std::shared_ptr<varnok::StatConfiguration> LoadStatConfiguration(const std::string& assetName) const;
    std::shared_ptr<varnok::ItemConfiguration> LoadItemConfiguration(const std::string& assetName) const;

    std::filesystem::path _folder;
    std::map<std::string, nlohmann::ordered_json> _replacedAssets;
};

} // namespace varnok
