#pragma once

#include "data/config/ConfigurationAsset.h"
#include "data/config/levels/CsvExporter.h"
#include "data/config/levels/WorldSpecification.h"

#include <optional>
#include <cctype>
#include <string>
#include <vector>

namespace varnok {

class EnemyConfiguration;

// The playable worlds in campaign order, the daily challenge's default waves and the energy
// a campaign level costs.
class LevelConfiguration : public ConfigurationAsset {
public:
    LevelConfiguration() : ConfigurationAsset("LevelConfiguration") {}

    std::vector<WorldSpecification> _worldSpecifications;
    std::vector<WaveSpecification> _defaultDailyChallengeWaveSpecifications;
    int RequiredEnergyToStartCampaignLevel = 0;

    const std::vector<WaveSpecification>& GetDefaultDailyChallengeWaveSpecifications() const {
        return _defaultDailyChallengeWaveSpecifications;
    }

    const WorldSpecification& GetWorldSpecification(const std::string& worldName) const;
    const WorldSpecification* FindWorld(const std::string& worldName) const;
    int GetWaveCountOf(const std::string& worldName) const;
    int GetBaseBuildingHealthOfLevel(const std::string& worldName) const;
    const std::string& GetTowerRangeIndicatorMaterialOfLevel(const std::string& worldName) const;
    // Wave `waveNumber` counted from 1; std::out_of_range outside 1..WaveCount.
    const WaveSpecification& GetSpecificationOfWave(const std::string& worldName, int waveNumber) const;
    // The names of the campaign worlds in order; the tutorial and the daily challenge are left out.
    std::vector<std::string> GetCampaignLevelKeysListInOrder() const;
    // The name of the entry after the first world of that name, whatever its type.
    bool TryGetNextWorldName(const std::string& current, std::optional<std::string>& next) const;
    // The first tutorial world.
    const WorldSpecification& GetTutorialLevel() const;
    // The names of every world, in order.
    std::vector<std::string> GetAllLevelNames() const;

    // Rebuilds the worlds' waves from the imported level sheet. A world the sheet names keeps
    // everything but its waves (curves, type, chapter, health, pictures); a world it does not
    // name stays as it was; a new world is added at the end as a campaign chapter numbered by
    // its place in the sheet. Enemy names lose their blanks ("Wolf Pup" is WolfPup) and no wave
    // is a boss wave until FillBossWaveChecks. Returns the names of the added worlds.
    std::vector<std::string> FillLevelConfigurationFromCsv(const std::vector<CsvExporter::WorldData>& worlds);
    static std::vector<WaveSpecification> WavesOf(const CsvExporter::WorldData& world);

    // Sets each wave's boss flag from whether any of its enemies is a boss; an enemy the enemy
    // configuration lacks stops with its lookup error, the waves before it already marked.
    void FillBossWaveChecks(const EnemyConfiguration& enemies);
};

} // namespace varnok
