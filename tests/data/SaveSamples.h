/*
 * Builds the sound, fully filled player record that the save tests write out as text, damage or
 * load unchanged. Its values must suit one another, since loading compares the deck with the
 * inventory and the names with what the game has. The fuzz test draws its places from the length
 * of this text, so a change to a value here can change its damaged copies and how many of them are
 * readable.
 */
#pragma once

#include "data/json/JsonReader.h"
#include "data/json/JsonText.h"
#include "data/playerdata/PlayerData.h"

#include <memory>

namespace testsupport {

// A record in which every member, down to the nested ones, differs from its default, and
// which holds nothing that loading would mend.
inline std::unique_ptr<varnok::PlayerData> RichRecord() {
    using namespace varnok;
    // A member added to PlayerData needs a value here too, other than its default; otherwise a
    // loss of it in writing or reading would go unnoticed.
    auto d = std::make_unique<PlayerData>();
    d->LevelProgresses = {LevelProgress("Tutorial", 3), LevelProgress("Forest", 12)};
    d->UnlockedPerks = {PerkId::CardStarter, PerkId::TowerAttackDamage2};
    d->WorldToPlay = "Forest";
    d->SelectedCampaignLevel = "Arctic";
    d->CompletedDailyChallenges = {"2026-12-01", "2026-12-02"};
    // The ids have gaps, and the next id, 9, is above the highest one, 6. Loading must accept both
    // as they are.
    const auto inventory = JsonText::Parse(R"({"_currencies":{"Coin":1200,"Gem":35,"Energy":2},"_items":[)"
                                           R"({"itemId":{"value":"MachineGunTowerT1"},"instanceId":0,"level":3,"amount":1},)"
                                           R"({"itemId":{"value":"IceTowerFragment"},"instanceId":4,"level":1,"amount":17},)"
                                           R"({"itemId":{"value":"CatapultTowerT2"},"instanceId":6,"level":2,"amount":1}],)"
                                           R"("_currentInstanceId":9})");
    ReadFrom(JsonReader(inventory, "inventory"), d->Inventory);
    d->LastIdleRewardClaimTimestamp = 1798700000;
    d->LastEnergyRegenTimestamp = 1798700123;
    d->ClaimedWaveRewards = {"Forest10", "Forest20"};
    d->WeeklyLoginQuestData.StartTimestamp = 1798675200;
    d->WeeklyLoginQuestData.ClaimedDays = {0, 1, 3};
    d->DataVersion = 2;
    UnfinishedLevelData level;
    level.SelectedBoostCards = {CardId::BoostIceTowersDamageBy1, CardId::RepairBaseBy100HpBoost};
    level.EarnedResources.emplace(ResourceContainer{{ResourceType::Gem, 2}, {ResourceType::Coin, 140}});
    level.BaseHp = 87.25f;
    level.LastClearedWaveNumber = 6;
    level.PathToBaseWaypoints = {{{0.0f, 0.5f, -1.0f}, {1.0f, 0.0f, 0.0f}, 0.0f}, {{3.0f, 0.5f, -1.0f}, {0.0f, 0.0f, 1.0f}, 12.5f}};
    // glm::quat takes w first, so the tower is turned by 90 degrees about the y axis and the path
    // piece is not turned at all.
    level.PlacedBuildings = {
        PlacedBuildingData(BuildingId::IceTower, {2.0f, 0.0f, 3.0f}, glm::quat(0.70710677f, 0.0f, 0.70710677f, 0.0f)),
        PlacedBuildingData(BuildingId::Straight1X1Path, {1.0f, 0.0f, 1.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))};
    level.PathEndSquarePosition = {4.0f, 0.0f, -2.0f};
    level.LastPathSquarePosition = {3.0f, 0.0f, -2.0f};
    level.IsValid = false;
    level.IsDailyChallenge = true;
    level.UsedReviveChances = 1;
    level.UsedTowerUpgradeChances = 2;
    d->UnfinishedLevelData.emplace(level);
    d->LevelPlayCounts = {LevelPlayCount{"Forest", 4}};
    d->DailyStocks = PersistentDailyStocks(1798675200);
    d->DailyStocks.UsedRewardedAdStocks = {ItemAndCount(ItemId::SupplyChest, 1)};
    d->DailyStocks.UsedFreeClaimStocks = {ItemAndCount(ItemId::ShopCoinPack1, 2)};
    d->DailyStocks.DailyShopStocks = {DailyShopItemData(ItemAndCount(ItemId::TeslaTowerFragment, 10), 0.25f, 3, 1)};
    // Slots name instance ids: 0 and 6 are the two tower cards above. Id 4 is a stack of
    // fragments, and a slot holding it would be mended on loading.
    d->SelectedDeckPersistentData.Slots = {DeckSlot{0, 0}, DeckSlot{2, 6}};
    d->InventorySortPreference = InventorySortOption::ByQuality;
    d->PlayerLevel = 7;
    d->DailyChallengeData = DailyChallengePlayData{1798675200, 2};
    d->ShopItemRecords = {ShopItemRecord(ItemId::ShopGemPack3, 2)};
    return d;
}

} // namespace testsupport
