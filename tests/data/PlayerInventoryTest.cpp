/*
 * Checks how PlayerInventory gives out instance ids, stacks, removes and finds items, looks after
 * its wallet and raises Updated. The fixture supplies an inventory with 10 Coin, 0 Gem, 5 Energy,
 * no items and an id counter of 0. It subscribes only after setup, so updates counts what the test
 * itself causes. Tests that need certain items, another counter or no wallet build their own
 * inventory beside it.
 */
#include "data/inventory/PlayerInventory.h"
#include "data/json/JsonReader.h"
#include "data/json/JsonText.h"

#include "FixtureConfiguration.h"

#include <gtest/gtest.h>

using namespace varnok;

namespace {

// Has no base class, so AddItem can take it only as a template argument, going by its members. The
// two member names are part of that contract, and renaming one would stop the test from compiling.
struct Grant {
    std::vector<ItemAndCount> ItemContents;
    ResourceContainer ResourceContents;
};

class PlayerInventoryTest : public ::testing::Test {
protected:
    // The catalogue is what lets AddItem accept an item, and Initialize is what makes wallet
    // changes raise Updated. Without the first, adding throws; without the second, currency
    // changes go unheard.
    void SetUp() override {
        inventory.SetItemCatalogue(testsupport::FixtureConfiguration::Shared());
        inventory.Initialize();
        connection = inventory.Updated.Subscribe([this] { ++updates; });
    }
    std::vector<std::string> Describe() const { return Describe(inventory); }
    // Turns each entry into one text in list order, so a failure prints the whole inventory.
    // "SilverKey#0 L1 x3" means instance id 0, level 1, amount 3.
    static std::vector<std::string> Describe(const PlayerInventory& of) {
        std::vector<std::string> list;
        for (const IReadOnlyInventoryItem* item : of.Items()) {
            list.push_back(item->ItemId().ToString() + "#" + std::to_string(item->InstanceId()) + " L" +
                           std::to_string(item->Level()) + " x" + std::to_string(item->Amount()));
        }
        return list;
    }

    PlayerInventory inventory{ResourceContainer{{ResourceType::Coin, 10}, {ResourceType::Gem, 0}, {ResourceType::Energy, 5}}, {}, 0};
    int updates = 0;
    // Declared after updates and inventory so that it is destroyed before them, ending the
    // subscription while the counter it writes to still exists.
    engine::ScopedConnection connection;
};

TEST_F(PlayerInventoryTest, StackableItemsJoinTheFirstEntryWhileOthersGetConsecutiveIds) {
    uint64_t a = inventory.AddItem(ItemId::MachineGunTowerFragment, 5, 1);
    uint64_t b = inventory.AddItem(ItemId::MachineGunTowerT1, 1, 3);
    // Joins the entry made first: 5 + 7 gives 12, and the call returns that entry's id. The level
    // 9 passed in is dropped and the entry stays at level 1. No id is used up, which is why the
    // next tower gets 2 and not 3.
    uint64_t c = inventory.AddItem(ItemId::MachineGunTowerFragment, 7, 9);
    uint64_t d = inventory.AddItem(ItemId::MachineGunTowerT1, 1, 4);
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 1u);
    EXPECT_EQ(c, a);
    EXPECT_EQ(d, 2u);
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(Describe(), (std::vector<std::string>{"MachineGunTowerFragment#0 L1 x12", "MachineGunTowerT1#1 L3 x1",
                                                    "MachineGunTowerT1#2 L4 x1"}));
    // The amount is summed over entries, two towers of 1 each, and an item that is not held gives
    // 0 without an error.
    EXPECT_EQ(inventory.GetItemAmount(ItemId::MachineGunTowerT1), 2);
    EXPECT_EQ(inventory.GetItemAmount(ItemId::MachineGunTowerFragment), 12);
    EXPECT_EQ(inventory.GetItemAmount(ItemId::GoldKey), 0);
    EXPECT_EQ(inventory.CurrentInstanceId(), 3u);
}

TEST_F(PlayerInventoryTest, InstanceIdsOfRemovedEntriesAreNeverGivenOutAgain) {
    inventory.AddItem(ItemId::MachineGunTowerT1, 1, 1);
    uint64_t last = inventory.AddItem(ItemId::CatapultTowerT2, 1, 1);
    // Removes the newest entry, the case where taking the highest remaining id plus one would give
    // out 1 a second time. The counter moves on instead, so the chests get 2 and then 3.
    inventory.RemoveItemUnsafe(last);
    EXPECT_EQ(inventory.AddItem(ItemId::SupplyChest, 1, 1), last + 1);
    inventory.RemoveItemUnsafe(ItemId::SupplyChest, 1);
    EXPECT_EQ(inventory.AddItem(ItemId::SupplyChest, 1, 1), last + 2);
}

TEST_F(PlayerInventoryTest, ASaveWhoseCounterFellBehindStillGetsFreshIds) {
    // The counter says 3 while an entry already has id 7. The next id must lie above both, hence
    // 8, and then counting goes on from there.
    PlayerInventory edited(ResourceContainer{{ResourceType::Coin, 0}}, {InventoryItem(ItemId::MachineGunTowerT1, 7, 1, 1)}, 3);
    edited.SetItemCatalogue(testsupport::FixtureConfiguration::Shared());
    EXPECT_EQ(edited.AddItem(ItemId::CatapultTowerT2, 1, 1), 8u);
    EXPECT_EQ(edited.AddItem(ItemId::CatapultTowerT2, 1, 1), 9u);
}

TEST_F(PlayerInventoryTest, RemovingByItemTakesFromTheFirstEntryAndDropsItWhenEmpty) {
    struct Case {
        int held, removed;
        std::vector<std::string> left;
    };
    // Taking more than is held, as in 3 - 5, drops the entry without an error and does not touch
    // the chest after it. Taking 0 leaves the entry as it was.
    const std::vector<Case> cases = {
        {3, 3, {"SupplyChest#1 L1 x1"}},
        {3, 2, {"SilverKey#0 L1 x1", "SupplyChest#1 L1 x1"}},
        {3, 5, {"SupplyChest#1 L1 x1"}},
        {3, 0, {"SilverKey#0 L1 x3", "SupplyChest#1 L1 x1"}},
    };
    for (const Case& c : cases) {
        PlayerInventory inv(ResourceContainer{{ResourceType::Coin, 0}}, {InventoryItem(ItemId::SilverKey, 0, 1, c.held),
                                                                       InventoryItem(ItemId::SupplyChest, 1, 1, 1)}, 2);
        inv.RemoveItemUnsafe(ItemId::SilverKey, c.removed);
        EXPECT_EQ(Describe(inv), c.left) << c.held << " - " << c.removed;
    }
}

TEST_F(PlayerInventoryTest, AContainerGrantsItsItemsAtLevelOneThenItsCurrencies) {
    // The items get ids 0 and 1 in list order, and 10 + 50 gives 60 Coin. Updated is raised three
    // times, once for each item and once for the currency, so a listener hears of a grant in
    // steps.
    Grant grant{{{ItemId::IceTowerFragment, 4}, {ItemId::CatapultTowerT2, 1}}, ResourceContainer{{ResourceType::Coin, 50}}};
    std::vector<uint64_t> ids = inventory.AddItem(grant);
    EXPECT_EQ(ids, (std::vector<uint64_t>{0, 1}));
    EXPECT_EQ(Describe(), (std::vector<std::string>{"IceTowerFragment#0 L1 x4", "CatapultTowerT2#1 L1 x1"}));
    EXPECT_EQ(inventory.Currencies()[ResourceType::Coin], 60);
    EXPECT_EQ(updates, 3);
}

TEST_F(PlayerInventoryTest, AnUnknownItemChangesNothing) {
    EXPECT_THROW(inventory.AddItem(ItemId::GoldKey, 1, 1), std::out_of_range);
    // The first item is known and the second is not. Since nothing at all may change, the whole
    // list has to be checked before the first item goes in; otherwise the SilverKey would stay and
    // the counter would stand at 1.
    Grant grant{{{ItemId::SilverKey, 1}, {ItemId("NoSuchItem"), 1}}, ResourceContainer{{ResourceType::Gem, 9}}};
    EXPECT_THROW(inventory.AddItem(grant), std::out_of_range);
    EXPECT_TRUE(inventory.Items().empty());
    EXPECT_EQ(inventory.Currencies()[ResourceType::Gem], 0);
    EXPECT_EQ(inventory.CurrentInstanceId(), 0u);
    EXPECT_EQ(updates, 0);

    // With no catalogue set, each item counts as unknown and the error is the same.
    PlayerInventory withoutConfiguration(ResourceContainer{{ResourceType::Coin, 0}}, {}, 0);
    EXPECT_THROW(withoutConfiguration.AddItem(ItemId::SilverKey, 1, 1), std::out_of_range);
}

TEST_F(PlayerInventoryTest, LookingUpAMissingInstanceNamesIt) {
    inventory.AddItem(ItemId::MachineGunTowerT1, 1, 1);
    const std::vector<std::function<void()>> calls = {
        [&] { inventory.GetItemUnsafe(42); },
        [&] { inventory.GetItem(42); },
        [&] { inventory.GetItemIdOf(42); },
        [&] { inventory.SetItemLevelUnsafe(42, 2); },
        [&] { inventory.RemoveItemUnsafe(uint64_t{42}); },
    };
    for (const auto& call : calls) {
        try {
            call();
            // ADD_FAILURE records the failure without throwing, so the loop goes on to the next
            // call. An exception of another type is not caught and fails the test.
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "There is no item in inventory with instance id 42");
        }
    }
    // Removing an item that is not held is an invalid_argument, unlike adding an unknown one,
    // which is an out_of_range. The count of 1 below comes from the first add, so failed calls
    // raise nothing.
    EXPECT_THROW(inventory.RemoveItemUnsafe(ItemId::GoldKey, 1), std::invalid_argument);
    EXPECT_EQ(updates, 1);
}

TEST_F(PlayerInventoryTest, LevelsChangeThroughTheInventoryAndRaiseUpdated) {
    uint64_t id = inventory.AddItem(ItemId::MachineGunTowerT1, 1, 1);
    inventory.SetItemLevelUnsafe(id, 5);
    EXPECT_EQ(inventory.GetItem(id).Level(), 5);
    EXPECT_EQ(inventory.GetItemIdOf(id), ItemId::MachineGunTowerT1);
    EXPECT_EQ(updates, 2);
}

TEST_F(PlayerInventoryTest, TowerCardsAndFragmentsAreListedInAcquisitionOrder) {
    inventory.AddItem(ItemId::IceTowerFragment, 1, 1);
    inventory.AddItem(ItemId::CatapultTowerT2, 1, 2);
    inventory.AddItem(ItemId::SilverKey, 1, 1);
    inventory.AddItem(ItemId::MachineGunTowerT1, 1, 1);
    inventory.AddItem(ItemId::MachineGunTowerFragment, 1, 1);
    // Relies on ItemId converting to a string implicitly. The SilverKey is in the inventory to
    // show that it turns up in neither list.
    auto ids = [](const std::vector<const IReadOnlyInventoryItem*>& list) {
        std::vector<std::string> texts;
        for (auto* item : list) texts.push_back(item->ItemId());
        return texts;
    };
    EXPECT_EQ(ids(inventory.GetOwnedTowerItems()), (std::vector<std::string>{"CatapultTowerT2", "MachineGunTowerT1"}));
    EXPECT_EQ(ids(inventory.GetOwnedTowerFragments()), (std::vector<std::string>{"IceTowerFragment", "MachineGunTowerFragment"}));
}

TEST_F(PlayerInventoryTest, WalletChangesRaiseUpdatedOnlyOnceInitialised) {
    PlayerInventory fresh(ResourceContainer{{ResourceType::Coin, 1}}, {}, 0);
    int heard = 0;
    engine::ScopedConnection c = fresh.Updated.Subscribe([&] { ++heard; });
    // Changes the wallet without a sound, because the inventory only passes wallet changes on
    // after Initialize. The two changes after that are each heard once.
    fresh.Currencies().Add(Resource(ResourceType::Coin, 1));
    EXPECT_EQ(heard, 0);
    fresh.Initialize();
    fresh.Currencies().Add(Resource(ResourceType::Coin, 1));
    fresh.Currencies().SubtractUnsafe(Resource(ResourceType::Gem, 1));
    EXPECT_EQ(heard, 2);

    // A copy takes the amounts but not the listeners, and its wallet is its own. The original
    // therefore stays at 1 + 1 + 1 = 3 Coin and its listener still counts 2.
    PlayerInventory copy(fresh);
    copy.Initialize();
    copy.Currencies().Add(Resource(ResourceType::Coin, 1));
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(fresh.Currencies()[ResourceType::Coin], 3);

    // A default-constructed inventory has no wallet, which is not the same as an empty one. Using
    // it throws, so callers that may meet one ask HasCurrencies first.
    PlayerInventory noWallet;
    EXPECT_FALSE(noWallet.HasCurrencies());
    EXPECT_THROW(noWallet.Initialize(), std::logic_error);
    EXPECT_THROW(noWallet.Currencies(), std::logic_error);
}

TEST_F(PlayerInventoryTest, JsonHoldsTheWalletTwiceAndReadsOnlyTheFirst) {
    inventory.Currencies().Add(Resource(ResourceType::Coin, 90));
    inventory.AddItem(ItemId::MachineGunTowerT1, 1, 2);
    EXPECT_EQ(JsonText::Dump(nlohmann::ordered_json(inventory)),
              R"({"_currencies":{"Coin":100,"Gem":0,"Energy":5},)"
              R"("_items":[{"itemId":{"value":"MachineGunTowerT1"},"instanceId":0,"level":2,"amount":1}],)"
              R"("_currentInstanceId":1,"currencies":{"Coin":100,"Gem":0,"Energy":5}})");

    // Coin adds up to 1 + 2 = 3, the Gem under the second name is ignored, and null items read as
    // an empty list.
    auto json = JsonText::Parse(R"({"_currencies":{"Coin":1,"Coin":2},"currencies":{"Gem":99},"_items":null,"_currentInstanceId":4})");
    PlayerInventory read;
    ReadFrom(JsonReader(json, "inventory"), read);
    EXPECT_EQ(std::vector<ResourceContainer::Entry>(read.Currencies().begin(), read.Currencies().end()),
              (std::vector<ResourceContainer::Entry>{{ResourceType::Coin, 3}}));
    EXPECT_TRUE(read.Items().empty());
    EXPECT_EQ(read.CurrentInstanceId(), 4u);

    // Without a wallet the text says null, and that reads back as no wallet.
    PlayerInventory noWallet;
    std::string text = JsonText::Dump(nlohmann::ordered_json(noWallet));
    EXPECT_EQ(text, R"({"_currencies":null,"_items":[],"_currentInstanceId":0,"currencies":null})");
    auto back = JsonText::Parse(text);
    // Starts with a wallet on purpose: a null in the text must take it away, not leave the old one
    // standing.
    PlayerInventory readBack(ResourceContainer{{ResourceType::Coin, 1}}, {}, 0);
    ReadFrom(JsonReader(back, "inventory"), readBack);
    EXPECT_FALSE(readBack.HasCurrencies());
}

} // namespace
