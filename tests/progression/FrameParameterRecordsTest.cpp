/*
 * Checks the records that carry parameters to a popup or panel: the frame key each one names, what
 * it shares with its opener, and what it returns once its data is changed, absent or destroyed.
 * Most tests read a record directly. The last one hands records to a bare UI controller to see
 * what becomes of a request whose frame is not there.
 */
#include "core/gamesystem/GameSystemManager.h"
#include "core/ui/TvkUIController.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "progression/parameters/EarningsDisplayPopupParameters.h"
#include "progression/parameters/GameLoadingPanelParams.h"
#include "progression/parameters/NewLevelUnlockedPopupParams.h"
#include "progression/parameters/TowerDowngradePopupParams.h"
#include "progression/parameters/TowerUpgradePopupParameters.h"
#include "services/startup/TvkSdkInitializationController.h"

#include <gtest/gtest.h>

#include <memory>

using namespace varnok;

namespace {

class FrameParameterRecordsTest : public ::testing::Test {
protected:
    // The world outlives a single test, so it is reset on both sides: objects made here neither
    // meet leftovers nor stay behind for the next test.
    void SetUp() override { engine::World::Reset(); }
    void TearDown() override { engine::World::Reset(); }
};

TEST_F(FrameParameterRecordsTest, EachRecordNamesTheFrameItOpens) {
    struct Case {
        std::shared_ptr<TvkFrameParameterBase> record;
        const char* key;
    };
    // The records are held by their base type, so the key comes through the common interface. Null
    // containers, controllers and actions are enough here, as the key does not depend on them.
    const Case cases[] = {
        {std::make_shared<EarningsDisplayPopupParameters>(nullptr, nullptr), "EarningsDisplayPopup"},
        {std::make_shared<GameLoadingPanelParams>(nullptr), "GameLoadingPanel"},
        {std::make_shared<NewLevelUnlockedPopupParams>("Desert"), "NewLevelUnlockedPopup"},
        {std::make_shared<TowerDowngradePopupParams>(3u, nullptr), "TowerDowngradePopup"},
        {std::make_shared<TowerUpgradePopupParameters>(9u), "TowerUpgradePopup"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.record->FrameKey(), c.key);
}

TEST_F(FrameParameterRecordsTest, EarningsShareTheOpenersContainersAndMayBeEmpty) {
    // Null containers read as empty ones, so a reader of the record needs no null check.
    EarningsDisplayPopupParameters nothing(nullptr, nullptr);
    EXPECT_TRUE(nothing.EarnedResources().IsEmpty());
    EXPECT_TRUE(nothing.EarnedItems().empty());

    auto resources = std::make_shared<ResourceContainer>(ResourceContainer{Resource(ResourceType::Coin, 250)});
    auto items = std::make_shared<std::vector<ItemAndCount>>(std::vector<ItemAndCount>{{ItemId::CatapultTowerFragment, 4}});
    EarningsDisplayPopupParameters earned(resources, items);
    EXPECT_EQ(earned.EarnedResources()[ResourceType::Coin], 250);
    ASSERT_EQ(earned.EarnedItems().size(), 1u);
    EXPECT_EQ(earned.EarnedItems()[0].Count, 4);
    // Not copies: the popup reads what the opener holds.
    resources->Add(Resource(ResourceType::Gem, 5));
    // The item list may move its storage as it grows. The record still sees both entries because
    // it shares the vector itself, not a pointer to its elements.
    items->push_back({ItemId::RocketTowerFragment, 1});
    EXPECT_EQ(earned.EarnedResources()[ResourceType::Gem], 5);
    EXPECT_EQ(earned.EarnedItems().size(), 2u);
}

TEST_F(FrameParameterRecordsTest, TheDowngradeRecordCanBeChangedAfterItIsMade) {
    // Both actions add to this counter by reference. The first adds 1 and its replacement 10, so
    // 11 shows that each ran once and that setting an action replaces the old one; running both
    // the second time would give 12.
    int accepted = 0;
    TowerDowngradePopupParams record(12u, [&] { ++accepted; });
    EXPECT_EQ(record.CurrentTowerInstanceId(), 12u);
    record.AcceptButtonAction()();
    // The largest unsigned 64-bit value: an id narrowed or passed through a floating-point number
    // on the way would not come back equal.
    record.SetCurrentTowerInstanceId(18446744073709551615ull);
    record.SetAcceptButtonAction([&] { accepted += 10; });
    record.AcceptButtonAction()();
    EXPECT_EQ(record.CurrentTowerInstanceId(), 18446744073709551615ull);
    EXPECT_EQ(accepted, 11);
    EXPECT_EQ(TowerUpgradePopupParameters(18446744073709551615ull).ItemInstanceId(), 18446744073709551615ull);
    EXPECT_EQ(NewLevelUnlockedPopupParams("Arctic").LevelName(), "Arctic");
}

TEST_F(FrameParameterRecordsTest, TheLoadingRecordForgetsAControllerThatIsGone) {
    engine::Object* host = engine::Object::Create("GameSystemManagerGO");
    auto* startup = host->AddComponent<TvkSdkInitializationController>();
    GameLoadingPanelParams record(startup);
    EXPECT_EQ(record.PackageInitializationController(), startup);
    // Destroying the host takes its component with it. The record must then answer null, since a
    // plain stored pointer would still hold the old address.
    engine::Object::DestroyImmediate(host);
    EXPECT_EQ(record.PackageInitializationController(), nullptr);
}

TEST_F(FrameParameterRecordsTest, ARecordForAFrameThatDoesNotExistIsDropped) {
    engine::Object* holder = engine::Object::Create("UI");
    // The skeleton has neither of the frames asked for below, and it is initialized by hand
    // because no game launch does it here.
    TvkUIController* ui = TvkUIController::BuildSkeleton(holder);
    GameSystemManager::InitializeSystem(*ui);
    ui->OpenPopupWithParameters(std::make_shared<EarningsDisplayPopupParameters>(nullptr, nullptr));
    ui->OpenPanelWithParameters(std::make_shared<NewLevelUnlockedPopupParams>("Desert"));
    EXPECT_EQ(ui->CurrentPopupKey(), "");
    EXPECT_EQ(ui->CurrentPanel(), nullptr);
    // Empty queues show that the requests were dropped for good, not kept waiting for a frame that
    // might turn up later.
    EXPECT_EQ(ui->QueuedPopupRequests(), 0u);
    EXPECT_EQ(ui->QueuedPanelRequests(), 0u);
}

} // namespace
