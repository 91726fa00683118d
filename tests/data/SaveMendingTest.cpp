/*
 * Checks that loading repairs a damaged save part by part, logs each repair, keeps the old text
 * under a damaged key and leaves the sound parts alone. The main test is a table: each case
 * damages one small save, names the log lines it expects and inspects the loaded record, while a
 * shared loop stores, launches and checks what holds for every case. A second launch follows, to
 * show that the mended text needs no more mending. The remaining tests cover a sound save, the
 * separately stored choice of towers, a store that refuses the copy, and a record parsed directly,
 * where the same damage throws.
 */
#include "PlayerDataFixture.h"
#include "SaveSamples.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using namespace varnok;

namespace {

// A small save with one of each thing the cases below damage: a wallet, a tower card in the
// deck, a second card, a stack of fragments, a perk and a played level. `wallet`, `items`,
// `deck` and `rest` replace the parts a case damages.
struct SmallSave {
    // The parts are pieces of JSON without their outer brackets, which Text() adds. A case can
    // therefore append an entry by starting it with a comma.
    std::string wallet = R"("Coin":10,"Gem":2,"Energy":5)";
    // Here each instance id equals the entry's place in the list. The log lines name an entry by
    // its place and the deck names it by its id, so the two are easily confused when a case is
    // added.
    std::string items = R"({"itemId":{"value":"MachineGunTowerT1"},"instanceId":0,"level":3,"amount":1},)"
                        R"({"itemId":{"value":"CatapultTowerT2"},"instanceId":1,"level":1,"amount":1},)"
                        R"({"itemId":{"value":"IceTowerFragment"},"instanceId":2,"level":1,"amount":17})";
    // One above the highest id in use. An entry that needs a new id takes this number, which is
    // why the duplicate-id case expects 3.
    std::string nextId = "3";
    // Both slots point at tower cards, by instance id. Id 2 is the stack of fragments, which a
    // deck may not hold.
    std::string deck = R"({"slot":0,"itemInstanceId":0},{"slot":1,"itemInstanceId":1})";
    std::string rest = R"("unlockedPerks":[{"value":"CardStarter"}],"levelProgresses":[{"levelName":"Tutorial","maxReachedWave":3}],)"
                       R"("worldToPlay":"Tutorial","selectedCampaignLevel":"Forest")";

    std::string Text() const {
        // `rest` comes first and must be neither empty nor end in a comma, because the comma
        // before the inventory is written here.
        return "{" + rest + R"(,"inventory":{"_currencies":{)" + wallet + R"(},"_items":[)" + items + R"(],"_currentInstanceId":)" + nextId +
               R"(},"selectedDeckPersistentData":{"slots":[)" + deck + "]}}";
    }
};

class SaveMendingTest : public testsupport::PlayerDataFixture {
protected:
    std::string DamagedKey() const { return "PlayerData.damaged." + std::to_string(Now); }
    static int Amount(const PlayerData& d, ResourceType type) { return d.Inventory.Currencies()[type]; }
    // The ids in the order the inventory lists them, so the comparisons below also notice entries
    // that changed places.
    static std::vector<uint64_t> Ids(const PlayerData& d) {
        std::vector<uint64_t> ids;
        for (const auto* item : d.Inventory.Items()) ids.push_back(item->InstanceId());
        return ids;
    }
    static std::vector<uint64_t> Deck(const PlayerData& d) {
        std::vector<uint64_t> ids;
        // An emptied slot is expected to be gone from Slots rather than to stay with a placeholder
        // id: emptying slot 1 of the small save leaves {0}.
        for (const DeckSlot& slot : d.SelectedDeckPersistentData.Slots) ids.push_back(slot.ItemInstanceId);
        return ids;
    }
};

TEST_F(SaveMendingTest, ASoundSaveIsReadAsItStandsAndNothingIsKeptAside) {
    // The large record is here as well as the small one, so a repair rule that is too strict for a
    // sound value shows up as a write or a log line.
    for (const std::string& text : {SmallSave().Text(), testsupport::RichRecord()->ToJsonText()}) {
        NewStore();
        log.Clear();
        StoreSave(text);
        ASSERT_TRUE(Launch()->HasPlayerData());
        EXPECT_EQ(store->WritesOf("PlayerData"), 0);
        EXPECT_TRUE(store->KeysStartingWith("PlayerData.damaged.").empty());
        EXPECT_FALSE(log.Contains("mended"));
    }
}

TEST_F(SaveMendingTest, EachDamagedPartIsMendedAloneAndTheRestOfTheSaveIsKept) {
    struct Case {
        const char* name;
        std::function<void(SmallSave&)> damage;
        // Each text need only occur somewhere in the log, so a case may give just the telling part
        // of a line. Their order is not checked.
        std::vector<std::string> logged;
        std::function<void(const PlayerData&)> check;
    };
    // Amounts go through two steps: first they are held to the 32-bit range, then raised to 0. So
    // -5000000000 becomes -2147483648 and then 0, with a log line for each step, while 5000000000
    // stops at 2147483647 and logs one.
    const std::vector<Case> cases = {
        {"negative coins", [](SmallSave& s) { s.wallet = R"("Coin":-50,"Gem":2,"Energy":5)"; },
         {"inventory._currencies.Coin: -50 is below 0; it is now 0"},
         [](const PlayerData& d) {
             EXPECT_EQ(Amount(d, ResourceType::Coin), 0);
             // The other currencies and the items are checked too, to show that the repair stayed
             // within the one amount.
             EXPECT_EQ(Amount(d, ResourceType::Gem), 2);
             EXPECT_EQ(Ids(d), (std::vector<uint64_t>{0, 1, 2}));
         }},
        {"negative gems and energy", [](SmallSave& s) { s.wallet = R"("Coin":10,"Gem":-1,"Energy":-30)"; },
         {"inventory._currencies.Gem: -1 is below 0", "inventory._currencies.Energy: -30 is below 0"},
         [](const PlayerData& d) {
             EXPECT_EQ(Amount(d, ResourceType::Coin), 10);
             EXPECT_EQ(Amount(d, ResourceType::Gem), 0);
             EXPECT_EQ(Amount(d, ResourceType::Energy), 0);
         }},
        {"coins beyond 32 bits", [](SmallSave& s) { s.wallet = R"("Coin":5000000000,"Gem":2,"Energy":5)"; },
         {"inventory._currencies.Coin: the amount 5000000000 is beyond the 32-bit limit; it is held at 2147483647"},
         [](const PlayerData& d) {
             EXPECT_EQ(Amount(d, ResourceType::Coin), INT_MAX);
             EXPECT_EQ(Amount(d, ResourceType::Gem), 2);
         }},
        {"coins written as a large whole float", [](SmallSave& s) { s.wallet = R"("Coin":1e12,"Gem":2,"Energy":5)"; },
         {"inventory._currencies.Coin: the amount 1000000000000.0 is beyond the 32-bit limit"},
         [](const PlayerData& d) { EXPECT_EQ(Amount(d, ResourceType::Coin), INT_MAX); }},
        {"coins far below 32 bits", [](SmallSave& s) { s.wallet = R"("Coin":-5000000000,"Gem":2,"Energy":5)"; },
         {"is held at -2147483648", "inventory._currencies.Coin: -2147483648 is below 0; it is now 0"},
         [](const PlayerData& d) { EXPECT_EQ(Amount(d, ResourceType::Coin), 0); }},
        {"a negative stack of fragments",
         [](SmallSave& s) { s.items = s.items.substr(0, s.items.rfind("\"amount\":17")) + "\"amount\":-3}"; },
         {"inventory._items[2]: an amount of -3 IceTowerFragment owns nothing; the entry is left out"},
         [](const PlayerData& d) {
             // The broken stack was in no deck slot, so the deck is unchanged. The next id stays 3
             // although entry 2 is gone: a dropped id is not handed out again.
             EXPECT_EQ(Ids(d), (std::vector<uint64_t>{0, 1}));
             EXPECT_EQ(Deck(d), (std::vector<uint64_t>{0, 1}));
             EXPECT_EQ(d.Inventory.CurrentInstanceId(), 3u);
         }},
        {"a card of no copies in the deck",
         [](SmallSave& s) {
             // The search starts at the card's name to pass over the first card's equal amount.
             // The text sought is 11 characters long, and its closing brace keeps it from matching
             // the 17 of the fragments.
             const size_t at = s.items.find("\"amount\":1}", s.items.find("CatapultTowerT2"));
             s.items.replace(at, 11, "\"amount\":0}");
         },
         {"inventory._items[1]: an amount of 0 CatapultTowerT2 owns nothing",
          "selectedDeckPersistentData: slot 1 holds the card 1, which the inventory does not hold; the slot is emptied"},
         [](const PlayerData& d) {
             // One fault leads to two repairs. The deck has to be checked against the inventory as
             // it is after its own mending, or slot 1 would still point at the card just left out.
             EXPECT_EQ(Ids(d), (std::vector<uint64_t>{0, 2}));
             EXPECT_EQ(Deck(d), (std::vector<uint64_t>{0}));
         }},
        {"an item the game does not have",
         [](SmallSave& s) { s.items += R"(,{"itemId":{"value":"GoldenUnicorn"},"instanceId":7,"level":1,"amount":2})"; },
         {"inventory._items[3]: the game has no item \"GoldenUnicorn\"; the entry is left out"},
         [](const PlayerData& d) { EXPECT_EQ(Ids(d), (std::vector<uint64_t>{0, 1, 2})); }},
        {"two cards with one instance id",
         [](SmallSave& s) { s.items += R"(,{"itemId":{"value":"CatapultTowerT2"},"instanceId":0,"level":4,"amount":1})"; },
         {"inventory._items[3]: the instance id 0 of CatapultTowerT2 belongs to an earlier entry; this one now has 3"},
         [](const PlayerData& d) {
             // The later entry gives way and takes the next free id, 3, which moves the counter to
             // 4. The first holder keeps 0, so the deck slot that names 0 still means the same
             // card.
             EXPECT_EQ(Ids(d), (std::vector<uint64_t>{0, 1, 2, 3}));
             EXPECT_EQ(d.Inventory.GetItem(3).Level(), 4);
             EXPECT_EQ(d.Inventory.GetItem(0).ItemId(), ItemId::MachineGunTowerT1);
             EXPECT_EQ(d.Inventory.CurrentInstanceId(), 4u);
             EXPECT_EQ(Deck(d), (std::vector<uint64_t>{0, 1}));
         }},
        {"a deck slot holding fragments", [](SmallSave& s) { s.deck = R"({"slot":0,"itemInstanceId":0},{"slot":4,"itemInstanceId":2})"; },
         {"selectedDeckPersistentData: slot 4 holds IceTowerFragment, which is not a tower card; the slot is emptied"},
         [](const PlayerData& d) {
             // Only the slot is given up; the fragments themselves stay in the inventory.
             EXPECT_EQ(Deck(d), (std::vector<uint64_t>{0}));
             EXPECT_EQ(Ids(d), (std::vector<uint64_t>{0, 1, 2}));
         }},
        {"a perk the game does not have",
         [](SmallSave& s) {
             // The unknown perk goes in front of the known one, so the case also shows that
             // reading goes on after an entry is left out.
             const std::string perks = R"([{"value":"CardStarter"}])";
             s.rest.replace(s.rest.find(perks), perks.size(), R"([{"value":"Flight"},{"value":"CardStarter"}])");
         },
         {"unlockedPerks: the game has no perk \"Flight\"; it is left out"},
         [](const PlayerData& d) { EXPECT_EQ(d.UnlockedPerks, std::vector<PerkId>{PerkId::CardStarter}); }},
        {"a building of an unfinished level the game does not have",
         [](SmallSave& s) {
             // x differs for each building, so the check can tell which ones survived by their
             // position.
             auto building = [](const char* id, int x) {
                 return std::string(R"({"buildingId":{"value":")") + id + R"("},"position":{"x":)" + std::to_string(x) +
                        R"(,"y":0,"z":2},"rotation":{"x":0,"y":0,"z":0,"w":1}})";
             };
             s.rest += R"(,"unfinishedLevelData":{"baseHp":40,"lastClearedWaveNumber":2,"isValid":true,"placedBuildings":[)" +
                       building("MachineGunTower", 1) + "," + building("DeathRay", 2) + "," + building("Straight1X1Path", 3) + "]}";
         },
         {"unfinishedLevelData.placedBuildings[1]: the game has no building \"DeathRay\"; it is left out"},
         [](const PlayerData& d) {
             // A failed ASSERT in here leaves only this lambda, and the shared loop goes on. It
             // still guards the lines below, which read through the optional and index the list.
             ASSERT_TRUE(d.UnfinishedLevelData);
             const auto& placed = d.UnfinishedLevelData->PlacedBuildings;
             ASSERT_EQ(placed.size(), 2u);
             EXPECT_EQ(placed[0].BuildingId, BuildingId::MachineGunTower);
             EXPECT_EQ(placed[1].BuildingId, BuildingId::Straight1X1Path);
             // x of 3 marks the building that was third in the text: it moved up to place 1 and
             // kept its own position.
             EXPECT_EQ(placed[1].Position, glm::vec3(3.0f, 0.0f, 2.0f));
             // The level can still be resumed with what is left.
             EXPECT_TRUE(d.UnfinishedLevelData->IsValid);
             EXPECT_EQ(d.UnfinishedLevelData->LastClearedWaveNumber, 2);
             EXPECT_EQ(d.UnfinishedLevelData->BaseHp, 40.0f);
         }},
        {"levels the game does not have",
         [](SmallSave& s) {
             // The known level stands last because the shared loop expects the last progress to be
             // Tutorial in every case.
             s.rest = R"("unlockedPerks":[],"levelProgresses":[{"levelName":"Atlantis","maxReachedWave":9},{"levelName":"Tutorial","maxReachedWave":3}],)"
                      R"("worldToPlay":"Atlantis","selectedCampaignLevel":"Moon")";
         },
         {"levelProgresses: the game has no level \"Atlantis\"; its progress is left out",
          "worldToPlay: the game has no level \"Atlantis\"; it is now \"Tutorial\"",
          "selectedCampaignLevel: the game has no level \"Moon\"; it is now none"},
         [](const PlayerData& d) {
             // The two level names are mended differently: the world to play falls back to the
             // tutorial, while the campaign level may be absent and so becomes none.
             EXPECT_EQ(d.LevelProgresses, std::vector<LevelProgress>{LevelProgress("Tutorial", 3)});
             EXPECT_EQ(d.WorldToPlay, "Tutorial");
             EXPECT_EQ(d.SelectedCampaignLevel, std::nullopt);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Store and log are renewed for each case. Otherwise the absence checks and the write
        // counts would see what an earlier case left.
        NewStore();
        log.Clear();
        SmallSave save;
        c.damage(save);
        const std::string damaged = save.Text();
        StoreSave(damaged);
        PlayerDataController* controller = Launch();
        ASSERT_TRUE(controller && controller->HasPlayerData());
        for (const std::string& text : c.logged) EXPECT_TRUE(log.Contains(text)) << text;
        EXPECT_TRUE(log.Contains("The saved game held damage, mended as above; the text as it was has been kept under \"" +
                                 DamagedKey() + "\""));
        EXPECT_FALSE(log.Contains("could not be read"));
        // The text as it was is kept; the mended record is what the store and the game hold.
        EXPECT_EQ(store->GetString(DamagedKey(), "<none>"), damaged);
        // One write means that all repairs of a case go into the store together, even where
        // several parts were mended.
        EXPECT_EQ(store->WritesOf("PlayerData"), 1);
        // Reading the stored text back and comparing it with the game's record shows that the
        // repairs reached the store and not just memory.
        EXPECT_TRUE(*SavedRecord() == controller->GetPlayerData());
        c.check(controller->GetPlayerData());
        // What was not damaged came through.
        EXPECT_EQ(controller->GetPlayerData().LevelProgresses.back(), LevelProgress("Tutorial", 3));

        // Mended once: the next launch reads the mended save as it stands.
        store->writes.clear();
        log.Clear();
        ASSERT_TRUE(Launch()->HasPlayerData());
        EXPECT_EQ(store->WritesOf("PlayerData"), 0);
        EXPECT_FALSE(log.Contains("mended"));
    }
}

TEST_F(SaveMendingTest, DailyChallengeTowersTheGameDoesNotHaveAreEmptiedAndTheirTextKept) {
    struct Case {
        const char* name;
        std::string slots;
        std::vector<std::string> logged;
        // The towers left after mending, in slot order, without gaps for the emptied slots.
        std::vector<BuildingId> kept;
    };
    auto slot = [](int number, const char* id) {
        return R"({"slot":)" + std::to_string(number) + R"(,"buildingId":{"value":")" + id + R"("}})";
    };
    // The path piece is a building the game knows, yet it is refused: a slot takes towers only. An
    // empty name counts as damage too, so the mended text cannot mark an emptied slot that way, or
    // the second launch would mend it again.
    const std::vector<Case> cases = {
        {"a tower the game does not have", "[" + slot(0, "IceTower") + "," + slot(1, "DeathRay") + "," + slot(2, "TeslaTower") + "]",
         {"DailyChallangeSlots[1]: the game has no tower \"DeathRay\"; slot 1 is emptied"},
         {BuildingId::IceTower, BuildingId::TeslaTower}},
        {"a path piece in a tower's slot", "[" + slot(0, "Straight1X1Path") + "," + slot(1, "LaserTower") + "]",
         {"DailyChallangeSlots[0]: the game has no tower \"Straight1X1Path\"; slot 0 is emptied"}, {BuildingId::LaserTower}},
        {"no tower left", "[" + slot(0, "") + "]", {"DailyChallangeSlots[0]: the game has no tower \"\"; slot 0 is emptied"}, {}},
    };
    const std::string damagedKey = "DailyChallangeSlots.damaged." + std::to_string(Now);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewStore();
        log.Clear();
        StoreSave(SmallSave().Text());
        store->SetString("DailyChallangeSlots", c.slots);
        // Placing the choice was itself a write of this key. It is dropped so that the count of 1
        // below stands for the launch alone.
        store->writes.clear();
        PlayerDataController* controller = Launch();
        ASSERT_TRUE(controller && controller->HasPlayerData());
        for (const std::string& text : c.logged) EXPECT_TRUE(log.Contains("The daily-challenge choice of towers was mended: " + text)) << text;
        EXPECT_TRUE(log.Contains("The daily-challenge choice of towers held damage, mended as above; the text as it was has been kept under \"" +
                                 damagedKey + "\""));
        EXPECT_EQ(controller->GetSelectedDailyChallengeTowers(), c.kept);
        // The text as it was is kept, the mended slots are written, and the save itself is untouched.
        EXPECT_EQ(store->GetString(damagedKey, "<none>"), c.slots);
        EXPECT_EQ(store->WritesOf("PlayerData"), 0);
        EXPECT_EQ(store->WritesOf("DailyChallangeSlots"), 1);

        store->writes.clear();
        log.Clear();
        controller = Launch();
        ASSERT_TRUE(controller && controller->HasPlayerData());
        EXPECT_EQ(controller->GetSelectedDailyChallengeTowers(), c.kept);
        EXPECT_EQ(store->WritesOf("DailyChallangeSlots"), 0);
        EXPECT_FALSE(log.Contains("mended"));
    }
}

TEST_F(SaveMendingTest, ADamagedSaveThatCannotBeKeptAsideIsNotReplaced) {
    SmallSave save;
    save.wallet = R"("Coin":-1,"Gem":2,"Energy":5)";
    StoreSave(save.Text());
    // Refuses just the writes that would keep the damaged text. The copy has to succeed before the
    // save is replaced; as it fails here, the launch ends without player data and the player's
    // only text stays as it was.
    store->failWrite = [](const std::string& key) { return key.find(".damaged.") != std::string::npos; };
    PlayerDataController* controller = Launch();
    EXPECT_FALSE(controller->HasPlayerData());
    EXPECT_EQ(Saved(), save.Text());
    EXPECT_TRUE(log.Contains("Initialization of PlayerDataController failed"));
}

TEST_F(SaveMendingTest, AWalletBeyond32BitsInTheStartingRecordIsABrokenDataFile) {
    // Only a save is mended; a data file with such a number is refused with its field.
    EXPECT_THROW(PlayerData::FromJsonText(R"({"inventory":{"_currencies":{"Coin":5000000000}}})"), JsonFormatError);
    try {
        // Parsed again to read the message. This block alone would pass if nothing were thrown, so
        // the check above is needed as well.
        PlayerData::FromJsonText(R"({"inventory":{"_currencies":{"Coin":5000000000}}})");
    } catch (const JsonFormatError& e) {
        EXPECT_NE(std::string(e.what()).find("inventory._currencies.Coin"), std::string::npos) << e.what();
    }
}

} // namespace
