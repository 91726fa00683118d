/*
 * Bundles the assets into one value: ConfigurationLoader::LoadAll hands a set out, and
 * ConfigurationValidator takes one by const reference. Assets refer to each other mostly by id or
 * name, so a card's boost or a wave's enemy is resolved by searching a sibling member of the same
 * set. The members therefore belong together: replacing one can break ids held in another, which
 * the validator's cross checks would then report. Copying a set copies the shared pointers and not
 * the assets, so a change made through one copy shows in the other.
 */
#pragma once

#include "data/config/MaterialConfiguration.h"
#include "data/config/boosts/BoostConfiguration.h"
#include "data/config/buildings/BuildingConfiguration.h"
#include "data/config/cards/CardConfiguration.h"
#include "data/config/enemies/EnemyConfiguration.h"
#include "data/config/items/ItemConfiguration.h"
#include "data/config/levels/LevelConfiguration.h"
#include "data/config/perks/PerkConfiguration.h"
#include "data/config/progression/EnergyConfiguration.h"
#include "data/config/progression/IdleRewardConfiguration.h"
#include "data/config/progression/InGameRewardedAdConfiguration.h"
#include "data/config/progression/SdkConfiguration.h"
#include "data/config/quests/QuestConfiguration.h"
#include "data/config/shop/ShopConfiguration.h"
#include "data/config/skills/SkillConfiguration.h"
#include "data/config/ui/UiContentConfiguration.h"
#include "data/stats/StatConfiguration.h"
#include "data/config/inapppurchase/InAppPurchaseConfiguration.h"

#include <memory>

namespace varnok {

// One of each configuration asset: what the game configuration holds and serves.
struct ConfigurationSet {
    // Each member has the name of its type, so inside the struct the plain name means the member;
    // the varnok:: prefix keeps naming the type. The default object lets code such as the
    // validator dereference the pointers of a fresh set without a null test, so a replacement must
    // not be null either.
    std::shared_ptr<varnok::EnemyConfiguration> EnemyConfiguration = std::make_shared<varnok::EnemyConfiguration>();
    std::shared_ptr<varnok::LevelConfiguration> LevelConfiguration = std::make_shared<varnok::LevelConfiguration>();
    std::shared_ptr<varnok::CardConfiguration> CardConfiguration = std::make_shared<varnok::CardConfiguration>();
    std::shared_ptr<varnok::PerkConfiguration> PerkConfiguration = std::make_shared<varnok::PerkConfiguration>();
    std::shared_ptr<varnok::BuildingConfiguration> BuildingConfiguration = std::make_shared<varnok::BuildingConfiguration>();
    std::shared_ptr<varnok::BoostConfiguration> BoostConfiguration = std::make_shared<varnok::BoostConfiguration>();
    std::shared_ptr<varnok::UiContentConfiguration> UiContentConfiguration = std::make_shared<varnok::UiContentConfiguration>();
    std::shared_ptr<varnok::MaterialConfiguration> MaterialConfiguration = std::make_shared<varnok::MaterialConfiguration>();
    std::shared_ptr<varnok::ShopConfiguration> ShopConfiguration = std::make_shared<varnok::ShopConfiguration>();
    std::shared_ptr<varnok::SkillConfiguration> SkillConfiguration = std::make_shared<varnok::SkillConfiguration>();
    std::shared_ptr<varnok::SdkConfiguration> SdkConfiguration = std::make_shared<varnok::SdkConfiguration>();
    std::shared_ptr<varnok::IdleRewardConfiguration> IdleRewardConfiguration = std::make_shared<varnok::IdleRewardConfiguration>();
    std::shared_ptr<varnok::EnergyConfiguration> EnergyConfiguration = std::make_shared<varnok::EnergyConfiguration>();
    std::shared_ptr<varnok::QuestConfiguration> QuestConfiguration = std::make_shared<varnok::QuestConfiguration>();
    std::shared_ptr<varnok::ItemConfiguration> ItemConfiguration = std::make_shared<varnok::ItemConfiguration>();
    std::shared_ptr<varnok::StatConfiguration> StatConfiguration = std::make_shared<varnok::StatConfiguration>();
    std::shared_ptr<varnok::InGameRewardedAdConfiguration> InGameRewardedAdConfiguration =
        std::make_shared<varnok::InGameRewardedAdConfiguration>();
    std::shared_ptr<varnok::InAppPurchaseConfiguration> InAppPurchaseConfiguration = std::make_shared<varnok::InAppPurchaseConfiguration>();
};

} // namespace varnok
