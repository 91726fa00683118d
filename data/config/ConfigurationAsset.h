#pragma once

#include <string>

namespace varnok {

// Base of every configuration asset: the asset's name ("LevelConfiguration", "Cards/BuildIceTower")
// and the file it was read from, for messages about it.
class ConfigurationAsset {
public:
    explicit ConfigurationAsset(std::string assetName = {}) : _assetName(std::move(assetName)) {}
    virtual ~ConfigurationAsset() = default;

    const std::string& AssetName() const { return _assetName; }
    const std::string& SourceFile() const { return _sourceFile; }
    void SetSource(std::string assetName, std::string sourceFile) {
        _assetName = std::move(assetName);
        _sourceFile = std::move(sourceFile);
    }

private:
    std::string _assetName;
    std::string _sourceFile;
};

} // namespace varnok
