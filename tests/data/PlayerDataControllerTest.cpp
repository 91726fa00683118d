/*
 * Launches the player data controller over and over against a store whose writes can be made to
 * fail, and compares what is left in the store, the log and the running record. A test first
 * arranges the stored save, the starting record, the configuration or the version steps, and only
 * then calls Launch(), because start-up is where those are taken in. A second Launch() on the same
 * store plays the part of a restart, while NewStore() begins again from nothing. The results are
 * read back through Saved() and SavedRecord(), so the checks cover what the next start would find
 * and not just what the controller holds in memory.
 */
#include "data/json/JsonText.h"
#include "engine/Resources.h"

#include "PlayerDataFixture.h"
#include "SaveSamples.h"

#include <gtest/gtest.h>

using namespace varnok;

namespace {

class PlayerDataControllerTest : public testsupport::PlayerDataFixture {
protected:
    // The game's own starting record, as the first launch should save it.
    static std::unique_ptr<PlayerData> ExpectedFreshRecord() {
        // Built from the template resource itself, so it only matches launches that use the normal
        // template. A test that sets startingRecord has to build its own expectation from that
        // record.
        auto record = PlayerData::FromJsonText(engine::Resources::LoadText("NewPlayerDataTemplate"));
        // The idle time is the one field that a fresh save does not take from the template, since
        // the launch stamps it with the current time.
        record->LastIdleRewardClaimTimestamp = Now;
        return record;
    }
};

// Leaves two traces of a run: its version in the caller's list, which shows the order, and ten
// more player levels, which show how many steps reached the record. It does not touch DataVersion,
// so the version a test sees after the upgrade is set by the code that runs the steps.
class Step : public IPlayerDataReconciliation {
public:
    Step(int version, std::vector<int>* ran) : _version(version), _ran(ran) {}
    int Version() const override { return _version; }
    void DoReconciliation(PlayerData& data) override {
        _ran->push_back(_version);
        data.PlayerLevel += 10;
    }

private:
    int _version;
    // Not owned. The list must outlive any launch that may still run this step.
    std::vector<int>* _ran;
};

TEST_F(PlayerDataControllerTest, TheFirstLaunchSavesTheStartingRecordAndTheNextLaunchReadsThatSave) {
    PlayerDataController* first = Launch();
    ASSERT_TRUE(first && first->HasPlayerData());
    // The order is part of the rule: the save goes first and the flag second. If the save fails,
    // the flag is still absent and the next launch counts as a first launch again.
    EXPECT_EQ(store->writes, (std::vector<std::string>{"PlayerData", "IsFreshSave"}));
    // The default of 1 differs from the expected 0, so a missing flag cannot pass for a written
    // one.
    EXPECT_EQ(store->GetInt("IsFreshSave", 1), 0);
    EXPECT_TRUE(*SavedRecord() == *ExpectedFreshRecord());
    EXPECT_EQ(first->GetLastIdleRewardClaimTimestamp(), Now);
    EXPECT_EQ(first->GetSelectedWorldToPlay(), "Tutorial");
    EXPECT_FALSE(first->HasUnfinishedLevel());
    EXPECT_TRUE(log.Contains("Created a new saved game."));

    first->SetPlayerLevel(9);
    // Read before the change, so the later check holds whatever number of gems the template
    // grants.
    const int startingGems = first->Inventory().Currencies()[ResourceType::Gem];
    first->Inventory().Currencies().Add(Resource(ResourceType::Gem, 5));
    // Taken after both changes. The second launch has to leave exactly this text in the store.
    const std::string saved = Saved();

    // With the clock five hours on, a launch that wrongly stamped the idle time again would no
    // longer report Now.
    engine::Clock::Advance(std::chrono::hours(5));
    startingRecord.emplace(*testsupport::RichRecord()); // a new starting record must not matter now
    store->writes.clear();
    PlayerDataController* second = Launch();
    ASSERT_TRUE(second && second->HasPlayerData());
    // Loading a save that is already at the current version writes nothing, neither the save nor
    // the flag.
    EXPECT_TRUE(store->writes.empty());
    EXPECT_EQ(Saved(), saved);
    EXPECT_EQ(second->GetPlayerLevel(), 9);
    EXPECT_EQ(second->Inventory().Currencies()[ResourceType::Gem], startingGems + 5);
    EXPECT_EQ(second->GetLastIdleRewardClaimTimestamp(), Now);
    EXPECT_TRUE(log.Contains("Loaded the saved game (version 0)."));
}

TEST_F(PlayerDataControllerTest, TheFreshSaveFlagStaysUntilTheSaveHasBeenWritten) {
    // The predicate is asked per key, and true makes that write fail. Here only the save itself is
    // refused.
    store->failWrite = [](const std::string& key) { return key == "PlayerData"; };
    PlayerDataController* failed = Launch();
    EXPECT_TRUE(log.Contains("Initialization of PlayerDataController failed"));
    EXPECT_FALSE(store->HasKey("IsFreshSave"));
    EXPECT_FALSE(store->HasKey("PlayerData"));
    // A failed start still hands back a controller; callers tell the difference through
    // HasPlayerData().
    ASSERT_NE(failed, nullptr);

    store->failWrite = nullptr;
    // The same store is used again. With neither key in it, this launch takes the first-launch
    // path once more.
    PlayerDataController* retry = Launch();
    ASSERT_TRUE(retry->HasPlayerData());
    EXPECT_EQ(store->GetInt("IsFreshSave", 1), 0);
    EXPECT_TRUE(*SavedRecord() == *ExpectedFreshRecord());
}

TEST_F(PlayerDataControllerTest, AFirstLaunchWhoseFlagCannotBeWrittenKeepsNoSaveEitherAndTheNextOneStartsClean) {
    // The flag is written after the save, so at this failure the save is already in the store and
    // the launch has to take it out again. Left there without its flag, it would look to the next
    // launch like a save found on a first launch.
    store->failWrite = [](const std::string& key) { return key == "IsFreshSave"; };
    Launch();
    EXPECT_TRUE(log.Contains("Initialization of PlayerDataController failed"));
    EXPECT_FALSE(store->HasKey("PlayerData"));
    EXPECT_FALSE(store->HasKey("IsFreshSave"));
    // Stronger than the two checks above: no copy under another key may be left behind either.
    EXPECT_TRUE(store->Keys().empty());

    store->failWrite = nullptr;
    PlayerDataController* retry = Launch();
    ASSERT_TRUE(retry->HasPlayerData());
    EXPECT_FALSE(log.Contains("A first launch found a saved game"));
    EXPECT_TRUE(store->KeysStartingWith("PlayerData.").empty()); // nothing had to be kept aside
    EXPECT_TRUE(*SavedRecord() == *ExpectedFreshRecord());
}

TEST_F(PlayerDataControllerTest, AFreshRecordKeepsEveryFieldOfTheStartingRecordButTheIdleTime) {
    startingRecord.emplace(*testsupport::RichRecord());
    // A starting record has to be at the current version, 0. One with an older version stops
    // start-up, as the broken starting records further down show.
    startingRecord->DataVersion = 0;
    PlayerDataController* controller = Launch();
    ASSERT_TRUE(controller->HasPlayerData());
    PlayerData expected(*startingRecord);
    expected.LastIdleRewardClaimTimestamp = Now;
    EXPECT_TRUE(controller->GetPlayerData() == expected);
    EXPECT_TRUE(*SavedRecord() == expected);
    EXPECT_TRUE(controller->HasUnfinishedLevel() == false); // the rich record's level is not valid
}

TEST_F(PlayerDataControllerTest, VersionsAreBroughtUpStepByStepAndNewerOnesAreLeftAlone) {
    std::vector<int> ran;
    // Registered in the opposite order to the one they must run in, so the expected order can only
    // come from Version() and not from the position in the list.
    reconciliations = {std::make_shared<Step>(0, &ran), std::make_shared<Step>(-1, &ran)};
    struct Case {
        int stored;
        std::vector<int> steps;
        int version, level, writes;
    };
    // The columns are the stored version, the steps that run, the resulting version, the level and
    // the number of save writes. For a stored version of -2, step -1 and then step 0 run, the
    // version ends at 0, the level goes 1 + 10 + 10 = 21, and both steps share one write. A stored
    // version of 3 is above the current one, so no step runs and nothing is written.
    const std::vector<Case> cases = {
        {3, {}, 3, 1, 0},
        {0, {}, 0, 1, 0},
        {-1, {0}, 0, 11, 1},
        {-2, {-1, 0}, 0, 21, 1},
    };
    for (const Case& c : cases) {
        // A new store per case keeps the write counts and saved texts of the cases apart.
        NewStore();
        ran.clear();
        auto record = testsupport::RichRecord();
        record->DataVersion = c.stored;
        record->PlayerLevel = 1;
        StoreSave(record->ToJsonText());
        const std::string before = Saved();
        PlayerDataController* controller = Launch();
        ASSERT_TRUE(controller->HasPlayerData()) << c.stored;
        EXPECT_EQ(ran, c.steps) << c.stored;
        EXPECT_EQ(controller->GetPlayerData().DataVersion, c.version) << c.stored;
        EXPECT_EQ(controller->GetPlayerLevel(), c.level) << c.stored;
        EXPECT_EQ(store->WritesOf("PlayerData"), c.writes) << c.stored;
        // Where no step ran, the stored text must be the same to the last character, not merely an
        // equal record.
        if (c.writes == 0) {
            EXPECT_EQ(Saved(), before);
        }
        EXPECT_EQ(SavedRecord()->DataVersion, c.version);
    }
}

TEST_F(PlayerDataControllerTest, ASaveFromANewerVersionIsPlayedAsItStandsWithItsFirstTextKeptOnce) {
    auto record = testsupport::RichRecord();
    record->DataVersion = 3;
    std::string text = record->ToJsonText();
    // What a newer game wrote and this one does not read is gone after its next write.
    text.insert(text.rfind('}'), ",\"fieldOfANewerGame\":[1,2]");
    StoreSave(text);
    // The key carries the version of the save and no time, which is what lets a later launch see
    // that a copy for version 3 already exists.
    const std::string key = "PlayerData.newer-version.3";

    PlayerDataController* controller = Launch();
    ASSERT_TRUE(controller->HasPlayerData());
    EXPECT_EQ(controller->GetPlayerData().DataVersion, 3);
    EXPECT_EQ(store->GetString(key, ""), text);
    EXPECT_TRUE(log.Contains(key));
    EXPECT_EQ(Saved(), text); // nothing written at launch

    controller->SavePlayerData();
    // The record has no place for the unknown field, so the first ordinary write loses it. This
    // must hold before going on: only when the save differs from the first copy can the next
    // launch show that the copy is not replaced.
    ASSERT_EQ(Saved().find("fieldOfANewerGame"), std::string::npos);
    log.Clear();
    Launch();
    EXPECT_EQ(store->GetString(key, ""), text); // the first copy is not replaced by the rewritten save
    EXPECT_FALSE(log.Contains(key));
}

TEST_F(PlayerDataControllerTest, AVersionWithoutItsStepIsKeptAsideAndTheGameGoesOnFromANewSave) {
    auto record = testsupport::RichRecord();
    // Moving from -1 to 0 takes a step whose Version() is 0, and this test registers none.
    record->DataVersion = -1;
    StoreSave(record->ToJsonText());
    const std::string unreadable = Saved();
    PlayerDataController* controller = Launch();
    ASSERT_TRUE(controller->HasPlayerData());
    EXPECT_TRUE(log.Contains("Create data reconciliation for version 0"));
    // A missing step is handled like an unreadable save: the old text is kept under its own key,
    // and a fresh record takes its place.
    EXPECT_EQ(store->GetString(KeptAsideKey(), ""), unreadable);
    EXPECT_TRUE(*SavedRecord() == *ExpectedFreshRecord());
}

TEST_F(PlayerDataControllerTest, AnUnreadableSaveIsKeptAsideTheLogSaysSoAndTheGameGoesOn) {
    const std::string rich = testsupport::RichRecord()->ToJsonText();
    // Some of these are broken as JSON, such as the plain words and the save cut in half. Others
    // parse well but do not make a usable record: a null inventory, a null wallet, a version with
    // no steps leading up from it, text where a number belongs, or a list at the top level. All
    // must end the same way.
    const std::vector<std::string> texts = {
        "not a save",
        rich.substr(0, rich.size() / 2),
        "{\"inventory\":null}",
        R"({"inventory":{"_currencies":null,"_items":[]}})",
        R"({"dataVersion":-5})",
        R"({"unfinishedLevelData":{"pathToBaseWaypoints":[{"x":1},{"x":2}]}})",
        R"({"playerLevel":"high"})",
        "[]",
        // Deep enough to exhaust the stack of a reader that followed it.
        R"({"playerLevel":3,"unknown":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
    };
    for (const std::string& text : texts) {
        // The clock stands still through the loop, so in a shared store the copies would compete
        // for the same key and the later ones would get a suffix.
        NewStore();
        log.Clear();
        StoreSave(text);
        PlayerDataController* controller = Launch();
        ASSERT_TRUE(controller && controller->HasPlayerData()) << text;
        EXPECT_EQ(store->GetString(KeptAsideKey(), "<none>"), text);
        EXPECT_TRUE(log.Contains("The saved game could not be read")) << text;
        EXPECT_TRUE(log.Contains(KeptAsideKey())) << text;
        EXPECT_TRUE(*SavedRecord() == *ExpectedFreshRecord()) << text;
        EXPECT_EQ(store->GetInt("IsFreshSave", 1), 0);

        // The new save is whole: the next launch reads it and keeps nothing more aside.
        const auto keptBefore = store->KeysStartingWith("PlayerData.unreadable.");
        // The keys are compared as a whole list, so a second copy under a suffixed name would be
        // noticed as well.
        ASSERT_TRUE(Launch()->HasPlayerData());
        EXPECT_EQ(store->KeysStartingWith("PlayerData.unreadable."), keptBefore);
    }
}

TEST_F(PlayerDataControllerTest, SavesKeptAsideInOneSecondDoNotOverwriteOneAnother) {
    StoreSave("first broken save");
    Launch();
    // Replaces the fresh save that the first launch made. The clock has not moved, so both copies
    // want the same key, and the second has to move on to the one ending in ".2".
    StoreSave("second broken save");
    Launch();
    EXPECT_EQ(store->GetString(KeptAsideKey(), ""), "first broken save");
    EXPECT_EQ(store->GetString(KeptAsideKey() + ".2", ""), "second broken save");
}

TEST_F(PlayerDataControllerTest, ASaveThatCannotBeKeptAsideIsNotReplaced) {
    StoreSave("broken save");
    // Matches on the middle of the key, so any unreadable copy is refused whatever its ending,
    // while the save and the flag could still be written.
    store->failWrite = [](const std::string& key) { return key.find(".unreadable.") != std::string::npos; };
    PlayerDataController* controller = Launch();
    // Without a copy, the broken text in the store is the only one there is. Start-up therefore
    // stops instead of putting a fresh record over it.
    EXPECT_FALSE(controller->HasPlayerData());
    EXPECT_EQ(Saved(), "broken save");
    EXPECT_TRUE(log.Contains("Initialization of PlayerDataController failed"));
    EXPECT_THROW(controller->Inventory(), std::logic_error);
    // A setter normally writes the whole save. Without a loaded record it has to throw before it
    // reaches the store, or it would destroy the text that start-up just spared; the check after
    // it confirms this.
    EXPECT_THROW(controller->SetPlayerLevel(2), std::logic_error);
    EXPECT_EQ(Saved(), "broken save");
}

TEST_F(PlayerDataControllerTest, AMissingSaveAfterTheFirstLaunchStartsANewOne) {
    // A flag of 0 says that a launch has completed before, so the absent save is reported as
    // missing. There is no text to keep aside, and the game starts anew.
    store->SetInt("IsFreshSave", 0);
    PlayerDataController* controller = Launch();
    ASSERT_TRUE(controller->HasPlayerData());
    EXPECT_TRUE(log.Contains("The saved game is missing"));
    EXPECT_TRUE(store->KeysStartingWith("PlayerData.unreadable.").empty());
    EXPECT_TRUE(*SavedRecord() == *ExpectedFreshRecord());
}

TEST_F(PlayerDataControllerTest, AFirstLaunchThatFindsASaveKeepsItBeforeStartingAnew) {
    // Only the save is put in place and no flag, so the launch counts as a first one although a
    // save exists. The text is moved to a key of its own and not loaded: level 40 does not reach
    // the new record.
    store->SetString("PlayerData", "{\"playerLevel\":40}");
    PlayerDataController* controller = Launch();
    ASSERT_TRUE(controller->HasPlayerData());
    EXPECT_EQ(store->GetString(KeptAsideKey(), ""), "{\"playerLevel\":40}");
    EXPECT_TRUE(*SavedRecord() == *ExpectedFreshRecord());
}

TEST_F(PlayerDataControllerTest, ABrokenStartingRecordStopsStartUpWithTheSaveUntouched) {
    // Either field can spoil the starting record: resource names another file to read it from, and
    // startingText replaces its content.
    struct Case {
        std::optional<std::string> resource;
        std::optional<std::string> startingText;
    };
    const std::vector<Case> cases = {
        {"NoSuchStartingRecord", std::nullopt},
        {"GameSystemsConfig", std::nullopt}, // a data file, but not a save record
        {std::nullopt, R"({"dataVersion":-1,"inventory":{"_currencies":{"Coin":1}}})"},
        {std::nullopt, "{}"}, // no wallet
    };
    for (const Case& c : cases) {
        NewStore();
        log.Clear();
        templateResource = c.resource;
        // Clears what an earlier case set, so a case without a startingText really falls back to
        // its resource.
        startingRecord.reset();
        // Reading these texts succeeds here. It is the launch that must turn down a record with an
        // old version or without a wallet.
        if (c.startingText) startingRecord.emplace(*PlayerData::FromJsonText(*c.startingText));
        PlayerDataController* controller = Launch();
        EXPECT_FALSE(controller->HasPlayerData());
        EXPECT_TRUE(log.Contains("Initialization of PlayerDataController failed"));
        EXPECT_FALSE(store->HasKey("PlayerData"));
        // With neither key written, a later launch with a sound starting record is still a first
        // launch.
        EXPECT_FALSE(store->HasKey("IsFreshSave"));
    }
}

TEST_F(PlayerDataControllerTest, EveryChangeWritesTheWholeSaveOnce) {
    PlayerDataController* pd = Launch();
    ASSERT_TRUE(pd->HasPlayerData());
    // The starting record's own keys and coins, which the changes below add to.
    const int keys = pd->Inventory().GetItemAmount(ItemId::SilverKey);
    const int coins = pd->Inventory().Currencies()[ResourceType::Coin];
    UnfinishedLevelData level;
    level.LastClearedWaveNumber = 4;
    // The change runs on the live controller, and saved then judges the record read back from the
    // store.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<bool(const PlayerData&)> saved;
    };
    // The rows share one controller and depend on their order. The weekly reset must empty the
    // list that the row before it filled, clearing the level must keep wave 4 and only turn
    // IsValid off, and removing two keys must bring the amount back to where it was before two
    // were added. Deleting 999 from the deck matches no slot and still has to write. A new row
    // should leave the values that later rows check alone.
    const std::vector<Case> cases = {
        {"SetSelectedWorldToPlay", [&] { pd->SetSelectedWorldToPlay("Forest"); }, [](auto& d) { return d.WorldToPlay == "Forest"; }},
        {"SetSelectedCampaignLevel", [&] { pd->SetSelectedCampaignLevel("Arctic"); }, [](auto& d) { return d.SelectedCampaignLevel == "Arctic"; }},
        {"SetProgressOfLevel", [&] { pd->SetProgressOfLevel("Forest", 12); }, [](auto& d) { return d.LevelProgresses.back() == LevelProgress("Forest", 12); }},
        {"AddUnlockedPerk", [&] { pd->AddUnlockedPerk(PerkId::CardFourth); }, [](auto& d) { return d.UnlockedPerks.back() == PerkId::CardFourth; }},
        {"AddACompletedDailyChallengeKey", [&] { pd->AddACompletedDailyChallengeKey("day-1"); }, [](auto& d) { return d.CompletedDailyChallenges.back() == "day-1"; }},
        {"AddClaimedWaveReward", [&] { pd->AddClaimedWaveReward("Forest10"); }, [](auto& d) { return d.ClaimedWaveRewards.back() == "Forest10"; }},
        {"AddWeeklyLoginClaimedDay", [&] { pd->AddWeeklyLoginClaimedDay(2); }, [](auto& d) { return d.WeeklyLoginQuestData.ClaimedDays.back() == 2; }},
        {"ResetWeeklyLoginQuest", [&] { pd->ResetWeeklyLoginQuest(86400); },
         [](auto& d) { return d.WeeklyLoginQuestData.StartTimestamp == 86400 && d.WeeklyLoginQuestData.ClaimedDays.empty(); }},
        {"SetUnfinishedLevel", [&] { pd->SetUnfinishedLevel(level); }, [](auto& d) { return d.UnfinishedLevelData->LastClearedWaveNumber == 4 && d.UnfinishedLevelData->IsValid; }},
        {"ClearUnfinishedLevelData", [&] { pd->ClearUnfinishedLevelData(); },
         [](auto& d) { return d.UnfinishedLevelData && d.UnfinishedLevelData->LastClearedWaveNumber == 4 && !d.UnfinishedLevelData->IsValid; }},
        {"AddCampaignLevelPlayCount", [&] { pd->AddCampaignLevelPlayCount("Forest"); }, [](auto& d) { return d.LevelPlayCounts.back() == LevelPlayCount{"Forest", 1}; }},
        {"AddUsedRewardedAdStock", [&] { pd->AddUsedRewardedAdStock(ItemId::SupplyChest); }, [](auto& d) { return d.DailyStocks.UsedRewardedAdStocks.back() == ItemAndCount(ItemId::SupplyChest, 1); }},
        {"AddUsedFreeClaimStock", [&] { pd->AddUsedFreeClaimStock(ItemId::SilverKey); }, [](auto& d) { return d.DailyStocks.UsedFreeClaimStocks.back() == ItemAndCount(ItemId::SilverKey, 1); }},
        {"SetDailyShopStocks", [&] { pd->SetDailyShopStocks({DailyShopItemData(ItemAndCount(ItemId::GoldKey, 1), 0.5f, 2, 0)}); },
         [](auto& d) { return d.DailyStocks.DailyShopStocks.size() == 1 && d.DailyStocks.DailyShopStocks[0].Discount == 0.5f; }},
        {"ResetDailyStocks", [&] { pd->ResetDailyStocks(172800); },
         [](auto& d) { return d.DailyStocks == PersistentDailyStocks(172800); }},
        {"AddShopItemBuyRecord", [&] { pd->AddShopItemBuyRecord(ItemId::ShopGemPack1, 2); }, [](auto& d) { return d.ShopItemRecords.back() == ShopItemRecord(ItemId::ShopGemPack1, 2); }},
        {"SetDeckSlot", [&] { pd->SetDeckSlot(3, 0); }, [](auto& d) { return d.SelectedDeckPersistentData.Slots.back() == DeckSlot{3, 0}; }},
        {"DeleteItemFromDeckSlot", [&] { pd->DeleteItemFromDeckSlot(999); }, [](auto&) { return true; }},
        {"SetInventorySortOption", [&] { pd->SetInventorySortOption(InventorySortOption::ByQuality); }, [](auto& d) { return d.InventorySortPreference == InventorySortOption::ByQuality; }},
        {"SetPlayerLevel", [&] { pd->SetPlayerLevel(6); }, [](auto& d) { return d.PlayerLevel == 6; }},
        {"SetLastEnergyRegenTimestamp", [&] { pd->SetLastEnergyRegenTimestamp(55); }, [](auto& d) { return d.LastEnergyRegenTimestamp == 55; }},
        {"SetLastIdleRewardClaimTimestamp", [&] { pd->SetLastIdleRewardClaimTimestamp(66); }, [](auto& d) { return d.LastIdleRewardClaimTimestamp == 66; }},
        {"SetDailyChallengePlayData", [&] { pd->SetDailyChallengePlayData({86400, 3}); }, [](auto& d) { return d.DailyChallengeData == DailyChallengePlayData{86400, 3}; }},
        {"Inventory.AddItem", [&] { pd->Inventory().AddItem(ItemId::SilverKey, 2, 1); }, [=](auto& d) { return d.Inventory.GetItemAmount(ItemId::SilverKey) == keys + 2; }},
        {"Inventory.RemoveItemUnsafe", [&] { pd->Inventory().RemoveItemUnsafe(ItemId::SilverKey, 2); }, [=](auto& d) { return d.Inventory.GetItemAmount(ItemId::SilverKey) == keys; }},
        {"Currencies.Add", [&] { pd->Inventory().Currencies().Add(Resource(ResourceType::Coin, 7)); }, [=](auto& d) { return d.Inventory.Currencies()[ResourceType::Coin] == coins + 7; }},
        {"SavePlayerData", [&] { pd->SavePlayerData(); }, [](auto&) { return true; }},
    };
    for (const Case& c : cases) {
        store->writes.clear();
        c.change();
        // Comparing the whole list checks two things at once: one write, and to no other key than
        // the save.
        EXPECT_EQ(store->writes, std::vector<std::string>{"PlayerData"}) << c.name;
        EXPECT_TRUE(c.saved(*SavedRecord())) << c.name;
        // The row's own check looks at one change; this one makes sure that the rest of the
        // running record was saved with it.
        EXPECT_TRUE(*SavedRecord() == pd->GetPlayerData()) << c.name;
    }

    store->writes.clear();
    // The key is already in the list from the table above. Nothing changes, so nothing is written.
    pd->AddACompletedDailyChallengeKey("day-1");
    EXPECT_TRUE(store->writes.empty());
    // The daily-challenge towers have a key of their own, and changing them leaves the main save
    // unwritten.
    pd->SetDailyChallengeSlot(0, BuildingId::IceTower);
    EXPECT_EQ(store->writes, std::vector<std::string>{"DailyChallangeSlots"});
}

TEST_F(PlayerDataControllerTest, AChangeBatchWritesItsChangesOnceWhenTheOutermostBatchEnds) {
    PlayerDataController* pd = Launch();
    store->writes.clear();
    {
        PlayerDataController::ChangeBatch outer(*pd);
        // Wallet changes are held back by the batch just like the controller's own setters.
        pd->Inventory().Currencies().SubtractUnsafe(Resource(ResourceType::Coin, 100));
        {
            PlayerDataController::ChangeBatch inner(*pd);
            pd->AddUnlockedPerk(PerkId::CardFourth);
            // Committing an inner batch writes nothing while an outer one is open. The empty list
            // checked below covers this commit too.
            inner.Commit();
        }
        pd->SetPlayerLevel(4);
        EXPECT_TRUE(store->writes.empty());
        outer.Commit();
        // Checked inside the scope, so the single write comes from Commit() and not from the end
        // of the batch's life.
        EXPECT_EQ(store->writes, std::vector<std::string>{"PlayerData"});
    }
    EXPECT_TRUE(*SavedRecord() == pd->GetPlayerData());

    // A batch without a change writes nothing; one left by an exception still writes what
    // the game holds, so the store never lags behind the running game.
    store->writes.clear();
    { PlayerDataController::ChangeBatch idle(*pd); }
    EXPECT_TRUE(store->writes.empty());
    try {
        PlayerDataController::ChangeBatch failing(*pd);
        // There is no Commit() here. Level 5 is already in the running record when the exception
        // leaves the block, so the end of the batch has to write it.
        pd->SetPlayerLevel(5);
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(store->writes, std::vector<std::string>{"PlayerData"});
    EXPECT_EQ(SavedRecord()->PlayerLevel, 5);

    // A write that fails at the end of an abandoned batch is logged, not thrown from it.
    store->failWrite = [](const std::string&) { return true; };
    try {
        PlayerDataController::ChangeBatch failing(*pd);
        pd->SetPlayerLevel(6);
        throw std::runtime_error("stop");
    } catch (const std::runtime_error& e) {
        // An exception escaping from a destructor while the stack unwinds would end the program.
        // Arriving here with "stop" shows that the failed write stayed inside the batch.
        EXPECT_STREQ(e.what(), "stop");
    }
    EXPECT_TRUE(log.Contains("The saved game could not be written: the disk is full"));
}

TEST_F(PlayerDataControllerTest, ListChangesReplaceTheFirstMatchInPlaceOrAppend) {
    PlayerDataController* pd = Launch();
    pd->SetProgressOfLevel("Forest", 12);
    // The lower number replaces the higher one: the setter keeps the last value given, not the
    // best.
    pd->SetProgressOfLevel("Forest", 5);
    pd->SetProgressOfLevel("Arctic", 1);
    EXPECT_EQ(pd->GetPlayerData().LevelProgresses,
              (std::vector<LevelProgress>{{"Tutorial", 0}, {"Forest", 5}, {"Arctic", 1}}));
    int wave = -1;
    EXPECT_TRUE(pd->TryGetProgressOfLevel("Forest", wave));
    EXPECT_EQ(wave, 5);
    // Names are compared with case. A miss also sets the out value to 0, and wave still held 5
    // before this call.
    EXPECT_FALSE(pd->TryGetProgressOfLevel("forest", wave));
    EXPECT_EQ(wave, 0);
    // Arctic stands last in the list with less progress than Forest, so "latest" does not mean
    // furthest.
    EXPECT_EQ(pd->GetLatestLevelProgress(), std::make_pair(std::string("Arctic"), 1));

    pd->SetDeckSlot(2, 17);
    pd->SetDeckSlot(4, 18);
    // Slot 2 already holds 17, so 19 takes over its entry and keeps its place before slot 4. The
    // entry for slot 0 comes from the starting record.
    pd->SetDeckSlot(2, 19);
    EXPECT_EQ(pd->GetSelectedDeck(), (std::vector<DeckSlot>{{0, 0}, {2, 19}, {4, 18}}));
    EXPECT_TRUE(pd->IsTowerSelectedForDeck(19));
    EXPECT_FALSE(pd->IsTowerSelectedForDeck(17));
    // Deletes by item and not by slot number: 19 sits in slot 2, and that whole entry goes, not
    // just its content.
    pd->DeleteItemFromDeckSlot(19);
    EXPECT_EQ(pd->GetSelectedDeck(), (std::vector<DeckSlot>{{0, 0}, {4, 18}}));

    pd->AddCampaignLevelPlayCount("Forest");
    pd->AddCampaignLevelPlayCount("Forest");
    pd->AddCampaignLevelPlayCount("Arctic");
    EXPECT_EQ(pd->GetLevelPlayCount("Forest"), 2);
    EXPECT_EQ(pd->GetLevelPlayCount("Desert"), 0);

    pd->AddUsedRewardedAdStock(ItemId::SupplyChest);
    pd->AddUsedRewardedAdStock(ItemId::SupplyChest);
    // The same item is counted separately for ads and for free claims, giving 2 and 1 below.
    pd->AddUsedFreeClaimStock(ItemId::SupplyChest);
    EXPECT_EQ(pd->GetUsedRewardedAdStock(ItemId::SupplyChest), 2);
    EXPECT_EQ(pd->GetUsedFreeClaimStock(ItemId::SupplyChest), 1);
    EXPECT_EQ(pd->GetUsedFreeClaimStock(ItemId::GoldKey), 0);

    pd->AddShopItemBuyRecord(ItemId::ShopCoinPack2, 1);
    // Purchases add up in the item's one record, 1 + 3 = 4, where level progress would have been
    // replaced.
    pd->AddShopItemBuyRecord(ItemId::ShopCoinPack2, 3);
    EXPECT_EQ(pd->GetShopItemBuyCount(ItemId::ShopCoinPack2), 4);
    EXPECT_EQ(pd->GetShopItemBuyCount(ItemId::ShopCoinPack1), 0);
    EXPECT_EQ(pd->GetPlayerData().ShopItemRecords.size(), 1u);

    pd->AddACompletedDailyChallengeKey("a");
    pd->AddACompletedDailyChallengeKey("b");
    pd->AddACompletedDailyChallengeKey("a");
    EXPECT_EQ(pd->GetCompletedCompletedDailyChallengeKeys(), (std::vector<std::string>{"a", "b"}));
    pd->AddClaimedWaveReward("Forest10");
    EXPECT_TRUE(pd->IsWaveRewardClaimed("Forest10"));
    EXPECT_FALSE(pd->IsWaveRewardClaimed("Forest20"));
}

TEST_F(PlayerDataControllerTest, UnfinishedLevelsAreResumableUntilCleared) {
    PlayerDataController* pd = Launch();
    // The starting record does carry an unfinished level, but one that is not valid. A non-null
    // pointer alone therefore does not mean there is a level to resume.
    ASSERT_NE(pd->GetUnfinishedLevelData(), nullptr);
    EXPECT_FALSE(pd->HasUnfinishedLevel());
    UnfinishedLevelData level;
    level.BaseHp = 40.0f;
    pd->SetUnfinishedLevel(level);
    EXPECT_TRUE(pd->HasUnfinishedLevel());
    pd->ClearUnfinishedLevelData();
    EXPECT_FALSE(pd->HasUnfinishedLevel());
    ASSERT_NE(pd->GetUnfinishedLevelData(), nullptr);
    // Clearing only takes away the validity; the data of the level stays readable.
    EXPECT_EQ(pd->GetUnfinishedLevelData()->BaseHp, 40.0f);

    // A save without the record has nothing to clear, and clearing still writes.
    NewStore();
    // This save has a wallet but no unfinished level, so the pointer is null after loading, unlike
    // with the starting record.
    StoreSave(R"({"inventory":{"_currencies":{"Coin":1,"Gem":1,"Energy":1}}})");
    pd = Launch();
    ASSERT_TRUE(pd->HasPlayerData());
    EXPECT_EQ(pd->GetUnfinishedLevelData(), nullptr);
    EXPECT_FALSE(pd->HasUnfinishedLevel());
    pd->ClearUnfinishedLevelData();
    EXPECT_EQ(store->WritesOf("PlayerData"), 1);
    EXPECT_EQ(pd->GetUnfinishedLevelData(), nullptr);
}

TEST_F(PlayerDataControllerTest, ChaptersComeFromTheConfigurationOfEachPlayedLevel) {
    PlayerDataController* pd = Launch();
    EXPECT_EQ(pd->GetMaxAchievedChapterNumber(), 0);
    pd->SetProgressOfLevel("Arctic", 3);
    pd->SetProgressOfLevel("Forest", 9);
    // The result is the highest chapter among the played levels. It does not depend on how far
    // each level was played.
    EXPECT_EQ(pd->GetMaxAchievedChapterNumber(), 2);
    // One level without a configuration entry makes the whole query throw, even though the other
    // levels could be resolved. The message has to name the level.
    pd->SetProgressOfLevel("Atlantis", 1);
    try {
        pd->GetMaxAchievedChapterNumber();
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "No entry for WorldName [Atlantis] in [_worldSpecifications]");
    }
    // The configuration is set on the class and reaches the controller that is already running, so
    // the next call fails without a new launch.
    PlayerDataController::SetConfiguration(nullptr);
    EXPECT_THROW(pd->GetMaxAchievedChapterNumber(), std::invalid_argument);

    NewStore();
    StoreSave(R"({"inventory":{"_currencies":{"Coin":1,"Gem":1,"Energy":1}}})");
    pd = Launch();
    // With no level played there is nothing to look up and the answer is 0. The latest progress
    // has no such fallback and throws.
    EXPECT_EQ(pd->GetMaxAchievedChapterNumber(), 0);
    EXPECT_THROW(pd->GetLatestLevelProgress(), std::out_of_range);
}

TEST_F(PlayerDataControllerTest, TheInventoryFollowsAConfigurationThatArrivesLater) {
    configuration = nullptr;
    PlayerDataController* pd = Launch();
    // Adding an item needs the configuration, so without one the call throws instead of storing an
    // item.
    EXPECT_THROW(pd->Inventory().AddItem(ItemId::SilverKey, 1, 1), std::out_of_range);
    PlayerDataController::SetConfiguration(testsupport::FixtureConfiguration::Shared());
    // The same controller goes on with the new configuration. The amount is read only now, so the
    // sum below counts just the two additions that follow.
    const int keys = pd->Inventory().GetItemAmount(ItemId::SilverKey);
    pd->Inventory().AddItem(ItemId::SilverKey, 1, 1);
    pd->Inventory().AddItem(ItemId::SilverKey, 1, 1);
    EXPECT_EQ(pd->Inventory().GetItemAmount(ItemId::SilverKey), keys + 2);
    EXPECT_EQ(pd->Inventory().GetOwnedTowerItems().size(), 2u); // the starting record's two tower cards
}

TEST_F(PlayerDataControllerTest, DailyChallengeTowersLiveApartAndSurviveARestart) {
    PlayerDataController* pd = Launch();
    // Starts out as a real tower, so that the null after the failed lookup shows the out value
    // being reset.
    BuildingId tower = BuildingId::RocketTower;
    EXPECT_FALSE(pd->TryGetDailyChallengeSlot(0, tower));
    EXPECT_TRUE(tower.IsNull());
    pd->SetDailyChallengeSlot(1, BuildingId::IceTower);
    pd->SetDailyChallengeSlot(0, BuildingId::LaserTower);
    // Slot 1 is set for the second time: TeslaTower takes the place of IceTower, and the entry
    // stays ahead of slot 0 because that is the order in which the slots were first set.
    pd->SetDailyChallengeSlot(1, BuildingId::TeslaTower);
    // Pins the exact text and the key as it is spelled. Changing either would cut the game off
    // from towers that are already stored.
    EXPECT_EQ(store->GetString("DailyChallangeSlots", ""),
              R"([{"slot":1,"buildingId":{"value":"TeslaTower"}},{"slot":0,"buildingId":{"value":"LaserTower"}}])");
    EXPECT_EQ(Saved().find("TeslaTower"), std::string::npos);

    pd = Launch();
    EXPECT_TRUE(pd->TryGetDailyChallengeSlot(1, tower));
    EXPECT_EQ(tower, BuildingId::TeslaTower);
    // The towers come back in stored order, slot 1 before slot 0, and are not sorted by slot.
    EXPECT_EQ(pd->GetSelectedDailyChallengeTowers(), (std::vector<BuildingId>{BuildingId::TeslaTower, BuildingId::LaserTower}));
}

TEST_F(PlayerDataControllerTest, UnreadableDailyChallengeTowersAreDroppedAloneAndKept) {
    // Gives the main save a level of its own, so replacing it with a fresh record during the loop
    // would show.
    Launch()->SetPlayerLevel(3);
    const std::string save = Saved();
    // A slot of the wrong type, an object where a list belongs, a text that breaks off, and a bare
    // number.
    for (const std::string bad : {"[{\"slot\":\"zero\"}]", "{\"slot\":0}", "[{\"slot\":0,", "7"}) {
        log.Clear();
        store->SetString("DailyChallangeSlots", bad);
        PlayerDataController* pd = Launch();
        ASSERT_TRUE(pd->HasPlayerData()) << bad;
        EXPECT_EQ(Saved(), save) << bad;
        EXPECT_EQ(pd->GetPlayerLevel(), 3);
        EXPECT_TRUE(pd->GetSelectedDailyChallengeTowers().empty()) << bad;
        EXPECT_TRUE(log.Contains("The daily-challenge towers could not be read")) << bad;
        // The bad text is replaced by an empty list, so the next launch has something it can read.
        EXPECT_EQ(store->GetString("DailyChallangeSlots", ""), "[]");
        const auto kept = store->KeysStartingWith("DailyChallangeSlots.unreadable.");
        ASSERT_FALSE(kept.empty());
        // The rounds share one store and their copies pile up under the same prefix, so the last
        // key is taken as the one from this round.
        EXPECT_EQ(store->GetString(kept.back(), ""), bad);
    }
}

} // namespace
