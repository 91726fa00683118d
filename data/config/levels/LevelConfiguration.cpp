/*
 * Looks up worlds and their waves by name and rebuilds the waves from an imported level sheet. The
 * lookups share one list of worlds, whose order decides both the campaign order and which world
 * comes next. After an import, FillLevelConfigurationFromCsv has cleared the boss flags of the
 * waves it replaced, so FillBossWaveChecks has to run afterwards to set them again. References and
 * pointers handed out by the lookups point into the list and must not be kept across an import.
 */
#include "data/config/levels/LevelConfiguration.h"

#include "data/config/enemies/EnemyConfiguration.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace varnok {

// A linear search that returns the first match, so a later world with the same name is not
// reachable by name.
const WorldSpecification* LevelConfiguration::FindWorld(const std::string& worldName) const {
    for (const auto& world : _worldSpecifications) {
        if (world.LevelName == worldName) return &world;
    }
    return nullptr;
}

const WorldSpecification& LevelConfiguration::GetWorldSpecification(const std::string& worldName) const {
    if (const auto* world = FindWorld(worldName)) return *world;
    throw std::invalid_argument("No entry for WorldName [" + worldName + "] in [_worldSpecifications]");
}

int LevelConfiguration::GetWaveCountOf(const std::string& worldName) const { return GetWorldSpecification(worldName).WaveCount(); }

int LevelConfiguration::GetBaseBuildingHealthOfLevel(const std::string& worldName) const {
    return GetWorldSpecification(worldName).BaseBuildingHealth;
}

const std::string& LevelConfiguration::GetTowerRangeIndicatorMaterialOfLevel(const std::string& worldName) const {
    return GetWorldSpecification(worldName).TowerRangeIndicatorMaterial;
}

const WaveSpecification& LevelConfiguration::GetSpecificationOfWave(const std::string& worldName, int waveNumber) const {
    const WorldSpecification& world = GetWorldSpecification(worldName);
    // Checked before the subtraction below, since wave 1 is stored at index 0 and wave 0 would
    // otherwise turn into a huge index.
    if (waveNumber < 1 || waveNumber > world.WaveCount()) {
        throw std::out_of_range("Wave " + std::to_string(waveNumber) + " is outside the " + std::to_string(world.WaveCount()) +
                                " waves of " + worldName);
    }
    return world.WaveSpecifications[static_cast<size_t>(waveNumber - 1)];
}

std::vector<std::string> LevelConfiguration::GetCampaignLevelKeysListInOrder() const {
    std::vector<std::string> keys;
    for (const auto& world : _worldSpecifications) {
        switch (world.LevelType) {
        case LevelType::Campaign:
            keys.push_back(world.LevelName);
            break;
        case LevelType::Tutorial:
        case LevelType::DailyChallenge:
            break;
        default:
            // A type without a case above raises an error instead of being silently left out of
            // the campaign.
            throw std::out_of_range("LevelType");
        }
    }
    return keys;
}

bool LevelConfiguration::TryGetNextWorldName(const std::string& current, std::optional<std::string>& next) const {
    for (size_t i = 0; i < _worldSpecifications.size(); ++i) {
        if (_worldSpecifications[i].LevelName != current) continue;
        if (i + 1 < _worldSpecifications.size()) {
            next = _worldSpecifications[i + 1].LevelName;
            return true;
        }
        break;
    }
    // An unknown name and the last world end the same way: next is emptied, and there is no
    // wrapping round to the first world.
    next.reset();
    return false;
}

// Stops at the first match, so a world of an unlisted type raises the error only when it stands
// before the tutorial.
const WorldSpecification& LevelConfiguration::GetTutorialLevel() const {
    for (const auto& world : _worldSpecifications) {
        switch (world.LevelType) {
        case LevelType::Tutorial:
            return world;
        case LevelType::Campaign:
        case LevelType::DailyChallenge:
            break;
        default:
            throw std::out_of_range("LevelType");
        }
    }
    throw std::runtime_error("No tutorial level specified in " + AssetName());
}

std::vector<std::string> LevelConfiguration::GetAllLevelNames() const {
    std::vector<std::string> names;
    names.reserve(_worldSpecifications.size());
    for (const auto& world : _worldSpecifications) names.push_back(world.LevelName);
    return names;
}

// The sheet's wave number is not copied: a wave's position in the result becomes its number. The
// input must therefore be sorted and without gaps, as ImportText leaves it.
std::vector<WaveSpecification> LevelConfiguration::WavesOf(const CsvExporter::WorldData& world) {
    std::vector<WaveSpecification> waves;
    for (const auto& wave : world.WaveData) {
        WaveSpecification record;
        for (const auto& enemy : wave.EnemyData) {
            std::string id;
            for (char c : enemy.EnemyId) {
                // The cast is needed because isspace is undefined for negative char values, which
                // non-ASCII letters can have. Names are joined only here, so "Wolf Pup" and
                // "WolfPup" on separate lines stay two spawn entries with the same id.
                if (!std::isspace(static_cast<unsigned char>(c))) id += c;
            }
            record.SpawnOrder.push_back({EnemyId(id), enemy.Count});
        }
        record.IsABossWave = false;
        waves.push_back(std::move(record));
    }
    return waves;
}

std::vector<std::string> LevelConfiguration::FillLevelConfigurationFromCsv(const std::vector<CsvExporter::WorldData>& worlds) {
    // Work happens on a copy that replaces the list at the end, so an exception on the way leaves
    // the current worlds untouched.
    std::vector<WorldSpecification> rebuilt = _worldSpecifications;
    std::vector<std::string> added;
    for (size_t p = 0; p < worlds.size(); ++p) {
        std::vector<WaveSpecification> waves = WavesOf(worlds[p]);
        // The search covers worlds added earlier in this loop, so a name that appears twice in the
        // sheet gives one world with the later waves.
        auto existing = std::find_if(rebuilt.begin(), rebuilt.end(), [&](const WorldSpecification& w) { return w.LevelName == worlds[p].WorldName; });
        if (existing != rebuilt.end()) {
            existing->WaveSpecifications = std::move(waves);
        } else {
            // Known worlds count towards the number too: if only the third world of the sheet is
            // new, it gets 3.
            rebuilt.emplace_back(static_cast<int>(p) + 1, worlds[p].WorldName, std::move(waves));
            added.push_back(worlds[p].WorldName);
        }
    }
    _worldSpecifications = std::move(rebuilt);
    return added;
}

void LevelConfiguration::FillBossWaveChecks(const EnemyConfiguration& enemies) {
    for (auto& world : _worldSpecifications) {
        for (auto& wave : world.WaveSpecifications) {
            // Starts at false for each wave, so a flag left from earlier is cleared when no boss
            // remains. The loop goes on after finding a boss, so the remaining enemy ids are
            // looked up as well.
            bool boss = false;
            for (const auto& element : wave.SpawnOrder) {
                if (enemies.GetEnemySpecification(element.EnemyId).IsBoss) boss = true;
            }
            wave.IsABossWave = boss;
        }
    }
}

} // namespace varnok
