#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "data/config/ConfigurationSet.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace varnok {

// The game system that holds every configuration asset. It reads them when it starts, builds
// the item and stat tables, checks the whole set and serves it to the rest of the game as
// GameConfiguration::Instance()->LevelConfiguration() and so on; the player data gets its
// items and worlds from it.
class GameConfiguration : public GameSystemBase<GameConfiguration> {
public:
    const varnok::EnemyConfiguration& EnemyConfiguration() const { return *Set().EnemyConfiguration; }
    const varnok::LevelConfiguration& LevelConfiguration() const { return *Set().LevelConfiguration; }
    const varnok::CardConfiguration& CardConfiguration() const { return *Set().CardConfiguration; }
    const varnok::PerkConfiguration& PerkConfiguration() const { return *Set().PerkConfiguration; }
    const varnok::BuildingConfiguration& BuildingConfiguration() const { return *Set().BuildingConfiguration; }
    const varnok::BoostConfiguration& BoostConfiguration() const { return *Set().BoostConfiguration; }
    const varnok::UiContentConfiguration& UiContentConfiguration() const { return *Set().UiContentConfiguration; }
    const varnok::MaterialConfiguration& MaterialConfiguration() const { return *Set().MaterialConfiguration; }
    const varnok::ShopConfiguration& ShopConfiguration() const { return *Set().ShopConfiguration; }
    const varnok::SkillConfiguration& SkillConfiguration() const { return *Set().SkillConfiguration; }
    const varnok::SdkConfiguration& SdkConfiguration() const { return *Set().SdkConfiguration; }
    const varnok::IdleRewardConfiguration& IdleRewardConfiguration() const { return *Set().IdleRewardConfiguration; }
    const varnok::EnergyConfiguration& EnergyConfiguration() const { return *Set().EnergyConfiguration; }
    const varnok::QuestConfiguration& QuestConfiguration() const { return *Set().QuestConfiguration; }
    const varnok::ItemConfiguration& ItemConfiguration() const { return *Set().ItemConfiguration; }
    const varnok::StatConfiguration& StatConfiguration() const { return *Set().StatConfiguration; }
    const varnok::InGameRewardedAdConfiguration& InGameRewardedAdConfiguration() const { return *Set().InGameRewardedAdConfiguration; }
    const varnok::InAppPurchaseConfiguration& InAppPurchaseConfiguration() const { return *Set().InAppPurchaseConfiguration; }

    bool IsLoaded() const { return _set != nullptr; }
    std::shared_ptr<const ConfigurationSet> Assets() const { return _set; }

    // The running configuration; std::logic_error when there is none (not started, or its
    // start failed).
    static GameConfiguration& Current();

    // Takes the enemy health multiplier of remote configuration. Called once, when the
    // service start-up has ended.
    void ApplyRemoteValues();
    // Where the multiplier comes from: the start-up names remote configuration, tests their own.
    static void SetRemoteHealthMultiplierSource(std::function<float()> source);
    static bool HasRemoteHealthMultiplierSource() { return static_cast<bool>(_remoteHealthMultiplierSource); }

    // The folder the assets are read from; by default "Configurations" under the assets.
    static std::filesystem::path SourceFolder();
    static void SetSourceFolder(std::optional<std::filesystem::path> folder);
    // Start with assets made in code instead of the files (tests). The set is still completed
    // and checked as at a normal start.
    static void SetConfigurationOverride(std::shared_ptr<ConfigurationSet> set);
    static void ResetForTests();

    // The start-up work on a set: the item table, the stat families, then the checks of the
    // whole. Throws ConfigurationError (or the table's own error) for a set that cannot be
    // played.
    static void Prepare(ConfigurationSet& set);

protected:
    void OnInitialize() override;
    void OnShutdown() override {}

private:
    const ConfigurationSet& Set() const;

    std::shared_ptr<ConfigurationSet> _set;

    static inline std::optional<std::filesystem::path> _sourceFolder;
    static inline std::shared_ptr<ConfigurationSet> _override;
    static inline std::function<float()> _remoteHealthMultiplierSource;
};

} // namespace varnok
