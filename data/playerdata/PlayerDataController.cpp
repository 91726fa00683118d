/*
 * Keeps one player record in memory and carries it between the preference store and the game. At
 * start-up it makes a starting record, reads the stored text if an earlier launch finished a save,
 * upgrades and mends what it read, and falls back to the starting record when reading fails. Once
 * a record is accepted, the change methods alter it through Data() and then call SavePlayerData,
 * which writes the whole text or, inside a ChangeBatch, leaves the write to the outermost batch.
 * The daily-challenge slots live beside the record, under a key of their own, and are written
 * separately. A text about to be replaced because it was unreadable or damaged is copied aside
 * first, and the copy is checked.
 */
#include "data/playerdata/PlayerDataController.h"

#include "core/playerdata/TvkPlayerDataManager.h"
#include "data/json/JsonReader.h"
#include "data/json/JsonText.h"
#include "engine/Clock.h"
#include "engine/DataNode.h"
#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Templates.h"

#include <algorithm>
#include <stdexcept>

namespace varnok {

namespace {

// Runs during static initialisation, so the template is registered under its name before any scene
// code asks for it. The lambda captures nothing and may be called at any later time.
engine::TemplateRegistration registration("PlayerDataController", [](engine::Object* parent) {
    engine::Object* o = engine::Object::Create("PlayerDataController", parent);
    o->AddComponent<PlayerDataController>();
    return o;
});

// The first entry whose key matches, or null.
template <class List, class Key>
auto FindFirst(List& list, Key&& matches) -> decltype(&list.front()) {
    // The result points into the list itself, so it holds until the list next grows or loses an
    // entry. For a const list the return type becomes a pointer to const.
    auto it = std::find_if(list.begin(), list.end(), matches);
    return it == list.end() ? nullptr : &*it;
}

// Keeps one entry per item: the first call for an item adds it with 1, the second raises that
// entry to 2.
void CountOneMore(std::vector<ItemAndCount>& list, const ItemId& itemId) {
    if (auto* entry = FindFirst(list, [&](const ItemAndCount& e) { return e.ItemId == itemId; })) {
        ++entry->Count;
    } else {
        list.emplace_back(itemId, 1);
    }
}

// An item without an entry reads as 0, so callers need not tell "never used" from "used zero
// times".
int CountOf(const std::vector<ItemAndCount>& list, const ItemId& itemId) {
    auto* entry = FindFirst(list, [&](const ItemAndCount& e) { return e.ItemId == itemId; });
    return entry ? entry->Count : 0;
}

std::string ExceptionText(const std::exception& e) { return e.what(); }

} // namespace

// The configuration is static, so it may arrive before any controller exists; Prepare then binds
// it to the record. When a record is already loaded, its inventory has to be given the new
// catalogue here.
void PlayerDataController::SetConfiguration(std::shared_ptr<const IPlayerDataConfiguration> configuration) {
    _configuration = std::move(configuration);
    if (PlayerDataController* live = Instance(); live && live->_playerData) {
        live->_playerData->Inventory.SetItemCatalogue(_configuration);
    }
}

// Read at the next OnInitialize; a record already loaded is not touched. The caller's record is
// copied, so later changes to it have no effect here.
void PlayerDataController::SetNewPlayerDataTemplate(const PlayerData& startingRecord) {
    _newPlayerDataTemplate.reset();
    _newPlayerDataTemplate.emplace(startingRecord);
}

// Steps may be added in any order, because ReconcileVersion looks them up by version number; of
// two with the same number, the one added first is used. They must be in place before OnInitialize
// reads the save.
void PlayerDataController::AddPlayerDataReconciliation(std::shared_ptr<IPlayerDataReconciliation> step) {
    _playerDataReconciliations.push_back(std::move(step));
}

PlayerDataController& PlayerDataController::Current() {
    PlayerDataController* instance = Instance();
    // An instance alone is not enough: OnInitialize drops the old record first, so a start-up that
    // throws before accepting a new one leaves a controller without data.
    if (!instance || !instance->HasPlayerData()) throw std::logic_error("There is no player data: the save could not be started.");
    return *instance;
}

// Queries and changes reach the record through here, so a failed start-up shows as one clear
// exception and not as a null dereference somewhere in the game.
PlayerData& PlayerDataController::Data() {
    if (!_playerData) throw std::logic_error("There is no player data: the save could not be started.");
    return *_playerData;
}

const PlayerData& PlayerDataController::Data() const {
    if (!_playerData) throw std::logic_error("There is no player data: the save could not be started.");
    return *_playerData;
}

// ---- start-up ----

std::unique_ptr<PlayerData> PlayerDataController::MakeStartingRecord() const {
    // A record set in code wins over the data file. It is handed out as a copy because
    // OnInitialize stamps and prepares the result, and the template must stay as it was given.
    if (_newPlayerDataTemplate) return std::make_unique<PlayerData>(*_newPlayerDataTemplate);
    return ReadStartingRecord(_newPlayerDataTemplateResource);
}

std::unique_ptr<PlayerData> PlayerDataController::ReadStartingRecord(const std::string& resourceName) {
    const std::string text = engine::Resources::LoadText(resourceName);
    const std::string file = engine::Resources::PathOf(resourceName).string();
    std::unique_ptr<PlayerData> record;
    try {
        // No list of mends is passed, so a bad value throws here where a player's save would have
        // it mended.
        record = PlayerData::FromJsonText(text);
    } catch (const JsonFormatError& e) {
        // The JSON error knows the field but not the file; the rethrow joins the two.
        throw engine::ResourceError(engine::DescribeField(file, e.Path(), e.Problem()));
    }
    // What a save would have mended is a fault of the data file here: every new player would
    // start with it.
    PlayerData copy(*record);
    copy.Inventory.SetItemCatalogue(_configuration);
    std::vector<std::string> problems;
    // MendDamage serves as a checker here: it runs on a copy, and the untouched record is what
    // gets returned. Passing the copy as its own starting record lets an unknown level fall back
    // to itself, which does not matter because the notes are all that is used.
    MendDamage(copy, copy, problems);
    if (!problems.empty()) {
        // A mend reads "<field>: <what is wrong>; <what the mend did>".
        const std::string& first = problems.front();
        const std::size_t field = first.find(": ");
        if (field == std::string::npos) throw engine::ResourceError(engine::DescribeField(file, "", first));
        const std::size_t consequence = first.find("; ", field);
        // For the note `unlockedPerks: the game has no perk "X"; it is left out`, the colon is at
        // 13 and the semicolon at 39, so the field is the first 13 characters and the problem is
        // the 24 characters from 15. A note without "; " gives a huge length, which substr cuts at
        // the end of the text.
        throw engine::ResourceError(engine::DescribeField(file, first.substr(0, field), first.substr(field + 2, consequence - field - 2)));
    }
    if (record->UnfinishedLevelData && record->UnfinishedLevelData->IsValid) {
        throw engine::ResourceError(
            engine::DescribeField(file, "unfinishedLevelData.isValid", "must be false, or every first launch offers a level to resume"));
    }
    return record;
}

// The order matters: the text is parsed, the inventory gets its catalogue, the version is raised,
// and then damage is looked for, so the checks see the record in its current form. On an exception
// `reconciled` and `mends` may be half filled; OnInitialize ignores them when no record comes
// back.
std::unique_ptr<PlayerData> PlayerDataController::ReadStoredRecord(const std::string& text, const PlayerData& starting,
                                                                   bool& reconciled, std::vector<std::string>& mends) {
    // A missing text takes the same route as an unreadable one; the caller tells them apart by
    // looking at the text again.
    if (text.empty()) throw JsonFormatError("there is no saved text under \"PlayerData\"");
    auto record = PlayerData::FromJsonText(text, &mends);
    reconciled = Prepare(*record);
    MendDamage(*record, starting, mends);
    return record;
}

void PlayerDataController::MendDamage(PlayerData& record, const PlayerData& starting, std::vector<std::string>& mends) {
    // The inventory goes first, because the deck slots below are checked against the cards that
    // remain after its own mending.
    record.Inventory.MendDamage(mends);

    // A deck slot must name a tower card the player holds, or the battle cannot deal it.
    auto& slots = record.SelectedDeckPersistentData.Slots;
    std::erase_if(slots, [&](const DeckSlot& slot) {
        const auto items = record.Inventory.Items();
        auto held = std::find_if(items.begin(), items.end(), [&](const auto* item) { return item->InstanceId() == slot.ItemInstanceId; });
        std::string problem;
        // The missing card is tested first, since the tower check below dereferences `held`.
        if (held == items.end()) {
            problem = "holds the card " + std::to_string(slot.ItemInstanceId) + ", which the inventory does not hold";
        } else if (_configuration && !_configuration->IsTowerItem((*held)->ItemId())) {
            problem = "holds " + (*held)->ItemId().ToString() + ", which is not a tower card";
        }
        if (problem.empty()) return false;
        mends.push_back("selectedDeckPersistentData: slot " + std::to_string(slot.Slot) + " " + problem + "; the slot is emptied");
        return true;
    });

    // Without a configuration there is no telling a known name from an unknown one, so the rest is
    // left as it stands. The deck check above has then tested just that the card is held.
    if (!_configuration) return;
    std::erase_if(record.UnlockedPerks, [&](const PerkId& perk) {
        if (_configuration->IsKnownPerk(perk)) return false;
        mends.push_back("unlockedPerks: the game has no perk \"" + perk.ToString() + "\"; it is left out");
        return true;
    });

    // Fetched once and shared by the progress list and both chosen levels.
    const std::vector<std::string> levels = _configuration->GetLevelNames();
    auto known = [&](const std::string& name) { return std::find(levels.begin(), levels.end(), name) != levels.end(); };
    std::erase_if(record.LevelProgresses, [&](const LevelProgress& progress) {
        if (known(progress.LevelName)) return false;
        mends.push_back("levelProgresses: the game has no level \"" + progress.LevelName + "\"; its progress is left out");
        return true;
    });
    // A level to load that the game does not have becomes the starting record's choice.
    auto mendLevel = [&](const char* member, std::optional<std::string>& level, const std::optional<std::string>& fallback) {
        // A record without a choice stays without one. With "A" stored but unknown and "B" in the
        // starting record, the note says it is now "B"; if the starting record has no choice, the
        // note says none and the choice is cleared.
        if (!level || known(*level)) return;
        mends.push_back(std::string(member) + ": the game has no level \"" + *level + "\"; it is now " +
                        (fallback ? "\"" + *fallback + "\"" : std::string("none")));
        level = fallback;
    };
    mendLevel("worldToPlay", record.WorldToPlay, starting.WorldToPlay);
    mendLevel("selectedCampaignLevel", record.SelectedCampaignLevel, starting.SelectedCampaignLevel);

    // A building the game does not have cannot be rebuilt when the level resumes; the rest of
    // the level still can.
    if (record.UnfinishedLevelData) {
        auto& placed = record.UnfinishedLevelData->PlacedBuildings;
        std::size_t index = 0;
        std::erase_if(placed, [&](const PlacedBuildingData& building) {
            // Counts positions in the list as it was saved, for kept and dropped buildings alike.
            // If the second and fourth of four are unknown, the notes name [1] and [3], whatever
            // has been removed in between.
            const std::size_t at = index++;
            if (_configuration->IsKnownBuilding(building.BuildingId)) return false;
            mends.push_back("unfinishedLevelData.placedBuildings[" + std::to_string(at) + "]: the game has no building \"" +
                            building.BuildingId.ToString() + "\"; it is left out");
            return true;
        });
    }
}

// The catalogue is set before Initialize, and the upgrade steps come last so that they work on an
// inventory that is ready.
bool PlayerDataController::Prepare(PlayerData& record) {
    record.Inventory.SetItemCatalogue(_configuration);
    record.Inventory.Initialize();
    return ReconcileVersion(record);
}

// Climbs one version at a time, so each step need only know the version just before its own. A
// record at 0 with a current version of 2 would run step 1, then step 2. A record at or above the
// current version passes through unchanged and returns false.
bool PlayerDataController::ReconcileVersion(PlayerData& record) {
    bool changed = false;
    while (record.DataVersion < CurrentDataVersion) {
        const int next = record.DataVersion + 1;
        auto it = std::find_if(_playerDataReconciliations.begin(), _playerDataReconciliations.end(),
                               [&](const auto& step) { return step && step->Version() == next; });
        if (it == _playerDataReconciliations.end()) {
            // While a stored save is being read, this makes it count as unreadable: OnInitialize
            // keeps its text aside and starts anew.
            throw std::runtime_error("Create data reconciliation for version " + std::to_string(next));
        }
        (*it)->DoReconciliation(record);
        // The number is raised here and not left to the step, which is what ends the loop.
        record.DataVersion = next;
        changed = true;
    }
    return changed;
}

// Two copies made in the same second must not share a key: the first ends in the seconds, the next
// in the seconds plus ".2", then ".3". A failed copy throws, and callers depend on that to stop
// before they overwrite the original.
std::string PlayerDataController::KeepAside(const std::string& key, const std::string& text, const char* suffix) {
    engine::PreferenceStore& store = engine::Preferences::Store();
    const std::string base = key + suffix + std::to_string(engine::Clock::UtcNowUnixSeconds());
    std::string aside = base;
    for (int n = 2; store.HasKey(aside); ++n) aside = base + "." + std::to_string(n);
    // Only a copy that reads back whole lets the original go.
    if (!WriteAndReadBack(aside, text)) {
        throw std::runtime_error("The unreadable text under \"" + key + "\" could not be kept under \"" + aside + "\".");
    }
    return aside;
}

void PlayerDataController::KeepDamagedAside(const std::string& key, const std::string& text, const std::string& what,
                                            const std::vector<std::string>& mends) {
    // The text as it was goes aside before the mended one may replace it.
    const std::string aside = KeepAside(key, text, DamagedSuffix);
    // Logged after the copy has succeeded, so the log does not report mends for a launch that
    // stopped at the copy.
    for (const std::string& mend : mends) engine::Debug::LogWarning(what + " was mended: " + mend + ".");
    engine::Debug::LogWarning(what + " held damage, mended as above; the text as it was has been kept under \"" + aside + "\".");
}

// A key that was not written reads back as the empty default, which differs from the text. This
// works for non-empty text, so callers must not pass an empty one.
bool PlayerDataController::WriteAndReadBack(const std::string& key, const std::string& text) {
    TvkPlayerDataManager::SetStringPlayerPref(key, text);
    return TvkPlayerDataManager::GetStringPlayerPref(key, std::string()) == text;
}

// The key carries the version and not the time, so a save of version 3 goes under
// "PlayerData.newer-version.3" and later launches that find it there return at once.
void PlayerDataController::KeepNewerVersionAside(int version, const std::string& text) {
    const std::string key = std::string(PlayerDataKey) + NewerVersionSuffix + std::to_string(version);
    // The first copy is the one that still holds everything the newer game wrote.
    if (engine::Preferences::Store().HasKey(key)) return;
    if (!WriteAndReadBack(key, text)) {
        throw std::runtime_error("The saved game of version " + std::to_string(version) + " could not be kept under \"" + key + "\".");
    }
    engine::Debug::LogWarning("The saved game was written by a newer version of the game (" + std::to_string(version) +
                              "); it is played as it stands, and its text as it was has been kept under \"" + key + "\".");
}

// A flag that was never written reads as true, which makes an empty store a first launch.
bool PlayerDataController::IsFreshSave() { return TvkPlayerDataManager::GetBooleanPlayerPref(IsFreshSaveKey, true); }

// Nothing is assigned to _playerData until a record has been accepted, so an exception before that
// leaves HasPlayerData false. The order below is starting record, stored record, copies aside,
// writing, daily-challenge slots and, last, the inventory subscription.
void PlayerDataController::OnInitialize() {
    // The subscription belongs to the old record's inventory, so it is cut before that record is
    // destroyed.
    _inventoryUpdated.Disconnect();
    _playerData.reset();
    _dailyChallengeSlots.clear();
    _dailyChallengeSlots.reserve(4);

    // A starting record that cannot be made is a broken data file: stop here, with the
    // stored save untouched.
    std::unique_ptr<PlayerData> starting = MakeStartingRecord();
    // A new player's last claim is set to the present, whatever the starting record holds; the
    // default of 0 would mean 1 January 1970.
    starting->LastIdleRewardClaimTimestamp = engine::Clock::UtcNowUnixSeconds();

    const bool freshSave = TvkPlayerDataManager::GetBooleanPlayerPref(IsFreshSaveKey, true);
    const std::string storedText = TvkPlayerDataManager::GetStringPlayerPref(PlayerDataKey, std::string());
    std::unique_ptr<PlayerData> record;
    bool reconciled = false;
    std::vector<std::string> mends;
    if (!freshSave) {
        try {
            // `record` is set only when reading, upgrading and mending have all succeeded. A null
            // record further down therefore means starting anew.
            record = ReadStoredRecord(storedText, *starting, reconciled, mends);
            engine::Debug::Log("Loaded the saved game (version " + std::to_string(record->DataVersion) + ").");
        } catch (const std::exception& e) {
            if (storedText.empty()) {
                engine::Debug::LogError("The saved game is missing; the game goes on from a new save.");
            } else {
                // If the copy fails, the exception leaves start-up here, before the new save could
                // replace the stored text.
                const std::string aside = KeepAside(PlayerDataKey, storedText);
                engine::Debug::LogError("The saved game could not be read (" + ExceptionText(e) + "). It has been kept under \"" +
                                        aside + "\" and the game goes on from a new save.");
            }
        }
    } else if (!storedText.empty()) {
        // A first launch that finds a save all the same (one that stopped between writing
        // the save and its flag) keeps that text before starting anew.
        const std::string aside = KeepAside(PlayerDataKey, storedText);
        engine::Debug::LogWarning("A first launch found a saved game; it has been kept under \"" + aside + "\".");
    }

    if (!record) {
        // The result is ignored because this branch writes the record in any case.
        Prepare(*starting);
        record = std::move(starting);
        // Has to come before the write below, since SavePlayerData takes the record through
        // Data().
        _playerData = std::move(record);
        // The save and its flag are kept together or not at all: a launch that stops in between
        // leaves neither, and the next one starts anew.
        engine::Preferences::Store().WriteTogether([this] {
            SavePlayerData();
            TvkPlayerDataManager::SetBooleanPlayerPref(IsFreshSaveKey, false);
        });
        // After a missing or unreadable save the error above has already told what happened.
        if (freshSave) engine::Debug::Log("Created a new saved game.");
    } else {
        // Both copies are made before the first write of this launch. A save that is damaged and
        // also from a newer version gets one of each.
        if (!mends.empty()) KeepDamagedAside(PlayerDataKey, storedText, "The saved game", mends);
        if (record->DataVersion > CurrentDataVersion) KeepNewerVersionAside(record->DataVersion, storedText);
        _playerData = std::move(record);
        // An upgraded or mended record is written only once the whole of it has been accepted.
        if (reconciled || !mends.empty()) SavePlayerData();
    }

    ReadDailyChallengeSlots();
    // Subscribed last, so inventory updates raised while the record was being readied or mended do
    // not write it. From here on, an inventory change saves the record without the caller asking.
    _inventoryUpdated = _playerData->Inventory.Updated.Subscribe([this] { SavePlayerData(); });
}

void PlayerDataController::ReadDailyChallengeSlots() {
    const std::string text = TvkPlayerDataManager::GetStringPlayerPref(DailyChallengeSlotsKey, std::string());
    if (text.empty()) return;
    // Gathered in a local list and taken over once the whole text has been read, so a failure
    // halfway leaves no partial choice.
    std::vector<DailyChallengeSlotPersistentData> slots;
    std::vector<std::string> mends;
    try {
        auto json = JsonText::Parse(text);
        JsonReader reader(json, DailyChallengeSlotsKey);
        if (!json.is_array()) reader.Fail("expected a list of slots");
        for (const JsonReader& element : reader.Elements()) {
            DailyChallengeSlotPersistentData slot;
            ReadFrom(element, slot);
            // A tower the game does not have could never be offered; the slot is chosen anew.
            if (_configuration && !_configuration->IsKnownTower(slot.BuildingId)) {
                mends.push_back(element.Path() + ": the game has no tower \"" + slot.BuildingId.ToString() + "\"; slot " +
                                std::to_string(slot.Slot) + " is emptied");
                // One unknown tower costs its own slot; the others are kept. Without a
                // configuration every tower is accepted.
                continue;
            }
            slots.push_back(std::move(slot));
        }
    } catch (const std::exception& e) {
        // Only the slots are lost to the game, and their text is kept.
        const std::string aside = KeepAside(DailyChallengeSlotsKey, text);
        engine::Debug::LogError("The daily-challenge towers could not be read (" + ExceptionText(e) + "). They have been kept under \"" +
                                aside + "\" and the challenge starts without chosen towers.");
        // The list is still empty from the start of OnInitialize. Writing it replaces the
        // unreadable text, so the next launch does not fail on it and copy it again.
        SaveDailyChallengeSlots();
        return;
    }
    _dailyChallengeSlots = std::move(slots);
    if (mends.empty()) return;
    KeepDamagedAside(DailyChallengeSlotsKey, text, "The daily-challenge choice of towers", mends);
    // Without this write the same damage would be found, logged and copied at each launch.
    SaveDailyChallengeSlots();
}

// ---- saving ----

void PlayerDataController::SavePlayerData() {
    if (_changeBatchDepth > 0) {
        // Called for its exception: a missing record is reported at the change itself and not
        // later, when the batch commits.
        Data();
        _changeBatchHasWrite = true;
        return;
    }
    // The text is built in full before the store is called, so a failure while building it leaves
    // the stored save as it was.
    TvkPlayerDataManager::SetStringPlayerPref(PlayerDataKey, Data().ToJsonText());
}

// Holds a plain pointer, so the controller must outlive the batch.
PlayerDataController::ChangeBatch::ChangeBatch(PlayerDataController& controller) : _controller(&controller) {
    ++_controller->_changeBatchDepth;
}

void PlayerDataController::ChangeBatch::Commit() {
    if (!_controller) return;
    PlayerDataController& controller = *_controller;
    // Cleared before anything can throw, so a batch counts down once: the destructor finds null
    // after a Commit, even one whose write failed, and does nothing.
    _controller = nullptr;
    // With two nested batches the inner Commit lowers the depth from 2 to 1 and returns, leaving
    // the pending write noted; the outer one reaches 0 and writes. A batch in which nothing was
    // saved writes nothing.
    if (--controller._changeBatchDepth > 0 || !controller._changeBatchHasWrite) return;
    controller._changeBatchHasWrite = false;
    // The depth is 0 by now, so this call goes to the store and is not held back again.
    controller.SavePlayerData();
}

PlayerDataController::ChangeBatch::~ChangeBatch() {
    // Destructors are noexcept by default, so an exception leaving this one would end the program.
    try {
        Commit();
    } catch (const std::exception& e) {
        engine::Debug::LogError("The saved game could not be written: " + ExceptionText(e));
    }
}

// Does not look at the batch depth: the slots are written at once, even inside a ChangeBatch. An
// empty list is stored as an empty JSON array, which is different from having no text.
void PlayerDataController::SaveDailyChallengeSlots() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& slot : _dailyChallengeSlots) list.push_back(slot);
    TvkPlayerDataManager::SetStringPlayerPref(DailyChallengeSlotsKey, JsonText::Dump(list));
}

// ---- queries ----

bool PlayerDataController::TryGetProgressOfLevel(const std::string& levelName, int& maxReachedWave) const {
    const auto& list = Data().LevelProgresses;
    auto it = std::find_if(list.begin(), list.end(), [&](const LevelProgress& p) { return p.LevelName == levelName; });
    // A level without a record gives 0 and false; one recorded at wave 0 gives 0 and true.
    maxReachedWave = it == list.end() ? 0 : it->MaxReachedWave;
    return it != list.end();
}

// "Latest" follows the order in which levels were first recorded. SetProgressOfLevel updates an
// entry in place, so after A, B and A again this still returns B.
std::pair<std::string, int> PlayerDataController::GetLatestLevelProgress() const {
    const auto& list = Data().LevelProgresses;
    if (list.empty()) throw std::out_of_range("Index was out of range: the save holds no level progress.");
    return {list.back().LevelName, list.back().MaxReachedWave};
}

// Any progress entry counts, whatever wave it reached. With no entries the answer is 0 and the
// configuration is not needed.
int PlayerDataController::GetMaxAchievedChapterNumber() const {
    int best = 0;
    for (const LevelProgress& progress : Data().LevelProgresses) {
        if (!_configuration) {
            throw std::invalid_argument("No entry for WorldName [" + progress.LevelName + "] in [_worldSpecifications]");
        }
        best = std::max(best, _configuration->GetChapterNumberOfWorld(progress.LevelName));
    }
    return best;
}

bool PlayerDataController::IsWaveRewardClaimed(const std::string& id) const {
    const auto& list = Data().ClaimedWaveRewards;
    return std::find(list.begin(), list.end(), id) != list.end();
}

bool PlayerDataController::HasUnfinishedLevel() const {
    // Both tests are needed: ClearUnfinishedLevelData keeps the record and just turns IsValid off.
    return Data().UnfinishedLevelData.has_value() && Data().UnfinishedLevelData->IsValid;
}

// A non-null result may still be a level that is not to be resumed; HasUnfinishedLevel tells. The
// pointer leads into the live record, and SetUnfinishedLevel replaces the object behind it.
UnfinishedLevelData* PlayerDataController::GetUnfinishedLevelData() {
    auto& data = Data().UnfinishedLevelData;
    return data ? &*data : nullptr;
}

bool PlayerDataController::IsTowerSelectedForDeck(uint64_t itemInstanceId) const {
    const auto& slots = GetSelectedDeck();
    return std::any_of(slots.begin(), slots.end(), [&](const DeckSlot& s) { return s.ItemInstanceId == itemInstanceId; });
}

bool PlayerDataController::TryGetDailyChallengeSlot(int slot, BuildingId& buildingId) const {
    // The slots are not part of the record, so this call is here for its exception when start-up
    // failed.
    Data();
    auto it = std::find_if(_dailyChallengeSlots.begin(), _dailyChallengeSlots.end(),
                           [&](const DailyChallengeSlotPersistentData& s) { return s.Slot == slot; });
    buildingId = it == _dailyChallengeSlots.end() ? BuildingId() : it->BuildingId;
    return it != _dailyChallengeSlots.end();
}

// Towers come in the order their slots were first filled, not by slot number: filling slot 2 and
// then slot 0 lists the tower of slot 2 first.
std::vector<BuildingId> PlayerDataController::GetSelectedDailyChallengeTowers() const {
    Data();
    std::vector<BuildingId> towers;
    for (const auto& slot : _dailyChallengeSlots) towers.push_back(slot.BuildingId);
    return towers;
}

int PlayerDataController::GetLevelPlayCount(const std::string& levelName) const {
    const auto& list = Data().LevelPlayCounts;
    auto it = std::find_if(list.begin(), list.end(), [&](const LevelPlayCount& c) { return c.WorldName == levelName; });
    return it == list.end() ? 0 : it->PlayCount;
}

int PlayerDataController::GetUsedRewardedAdStock(const ItemId& itemId) const {
    return CountOf(Data().DailyStocks.UsedRewardedAdStocks, itemId);
}

int PlayerDataController::GetUsedFreeClaimStock(const ItemId& itemId) const {
    return CountOf(Data().DailyStocks.UsedFreeClaimStocks, itemId);
}

// A running total: ResetDailyStocks leaves these records alone, unlike the two daily counts above.
int PlayerDataController::GetShopItemBuyCount(const ItemId& itemId) const {
    const auto& list = Data().ShopItemRecords;
    auto it = std::find_if(list.begin(), list.end(), [&](const ShopItemRecord& r) { return r.ItemId == itemId; });
    return it == list.end() ? 0 : it->BuyCount;
}

// ---- changes ----

void PlayerDataController::SetSelectedWorldToPlay(const std::string& worldName) {
    Data().WorldToPlay = worldName;
    SavePlayerData();
}

void PlayerDataController::SetSelectedCampaignLevel(const std::string& worldName) {
    Data().SelectedCampaignLevel = worldName;
    SavePlayerData();
}

void PlayerDataController::SetProgressOfLevel(const std::string& levelName, int maxReachedWave) {
    auto& list = Data().LevelProgresses;
    if (auto* p = FindFirst(list, [&](const LevelProgress& e) { return e.LevelName == levelName; })) {
        p->MaxReachedWave = maxReachedWave;
    } else {
        list.emplace_back(levelName, maxReachedWave);
    }
    SavePlayerData();
}

// Appends without looking for an earlier entry, so a perk added twice is listed twice.
void PlayerDataController::AddUnlockedPerk(const PerkId& perkId) {
    Data().UnlockedPerks.push_back(perkId);
    SavePlayerData();
}

void PlayerDataController::AddACompletedDailyChallengeKey(const std::string& key) {
    auto& list = Data().CompletedDailyChallenges;
    if (std::find(list.begin(), list.end(), key) != list.end()) return;
    list.push_back(key);
    SavePlayerData();
}

void PlayerDataController::AddClaimedWaveReward(const std::string& id) {
    Data().ClaimedWaveRewards.push_back(id);
    SavePlayerData();
}

// The start time and the cleared days go out in one write, so the store does not hold a new week
// with the old week's claims.
void PlayerDataController::ResetWeeklyLoginQuest(int64_t startTimestamp) {
    auto& quest = Data().WeeklyLoginQuestData;
    quest.StartTimestamp = startTimestamp;
    quest.ClaimedDays.clear();
    SavePlayerData();
}

void PlayerDataController::AddWeeklyLoginClaimedDay(int day) {
    Data().WeeklyLoginQuestData.ClaimedDays.push_back(day);
    SavePlayerData();
}

// `data` must not be the live record from GetUnfinishedLevelData, because reset destroys that one
// before emplace copies from `data`.
void PlayerDataController::SetUnfinishedLevel(const varnok::UnfinishedLevelData& data) {
    auto& record = Data().UnfinishedLevelData;
    record.reset();
    record.emplace(data);
    SavePlayerData();
}

void PlayerDataController::ClearUnfinishedLevelData() {
    // Without a record there is nothing to resume already.
    if (auto& record = Data().UnfinishedLevelData) record->IsValid = false;
    SavePlayerData();
}

void PlayerDataController::AddCampaignLevelPlayCount(const std::string& levelName) {
    auto& list = Data().LevelPlayCounts;
    if (auto* c = FindFirst(list, [&](const LevelPlayCount& e) { return e.WorldName == levelName; })) {
        ++c->PlayCount;
    } else {
        list.push_back(LevelPlayCount{levelName, 1});
    }
    SavePlayerData();
}

void PlayerDataController::AddUsedRewardedAdStock(const ItemId& itemId) {
    CountOneMore(Data().DailyStocks.UsedRewardedAdStocks, itemId);
    SavePlayerData();
}

void PlayerDataController::AddUsedFreeClaimStock(const ItemId& itemId) {
    CountOneMore(Data().DailyStocks.UsedFreeClaimStocks, itemId);
    SavePlayerData();
}

void PlayerDataController::ResetDailyStocks(int64_t now) {
    // The whole object is replaced, so the ad counts, the free-claim counts and the shop stocks
    // start over together.
    Data().DailyStocks = PersistentDailyStocks(now);
    SavePlayerData();
}

void PlayerDataController::SetDailyShopStocks(const std::vector<DailyShopItemData>& stocks) {
    // Replaces the offered stocks and leaves the day's used counts as they are.
    Data().DailyStocks.DailyShopStocks = stocks;
    SavePlayerData();
}

void PlayerDataController::AddShopItemBuyRecord(const ItemId& itemId, int count) {
    auto& list = Data().ShopItemRecords;
    if (auto* r = FindFirst(list, [&](const ShopItemRecord& e) { return e.ItemId == itemId; })) {
        // `count` is added to the total, so buying 2 and then 3 leaves 5.
        r->BuyCount += count;
    } else {
        list.emplace_back(itemId, count);
    }
    SavePlayerData();
}

// Matches on the slot number alone. A card that already sits in another slot stays there too until
// DeleteItemFromDeckSlot takes it out.
void PlayerDataController::SetDeckSlot(int slot, uint64_t itemInstanceId) {
    auto& slots = Data().SelectedDeckPersistentData.Slots;
    if (auto* s = FindFirst(slots, [&](const DeckSlot& e) { return e.Slot == slot; })) {
        *s = DeckSlot{slot, itemInstanceId};
    } else {
        slots.push_back(DeckSlot{slot, itemInstanceId});
    }
    SavePlayerData();
}

void PlayerDataController::DeleteItemFromDeckSlot(uint64_t itemInstanceId) {
    auto& slots = Data().SelectedDeckPersistentData.Slots;
    auto it = std::find_if(slots.begin(), slots.end(), [&](const DeckSlot& s) { return s.ItemInstanceId == itemInstanceId; });
    // Entries carry their own slot number, so removing the one for slot 1 from 0, 1 and 2 leaves 0
    // and 2 with their numbers unchanged.
    if (it != slots.end()) slots.erase(it);
    SavePlayerData();
}

void PlayerDataController::SetInventorySortOption(InventorySortOption option) {
    Data().InventorySortPreference = option;
    SavePlayerData();
}

void PlayerDataController::SetPlayerLevel(int level) {
    Data().PlayerLevel = level;
    SavePlayerData();
}

void PlayerDataController::SetLastEnergyRegenTimestamp(int64_t timestamp) {
    Data().LastEnergyRegenTimestamp = timestamp;
    SavePlayerData();
}

void PlayerDataController::SetLastIdleRewardClaimTimestamp(int64_t timestamp) {
    Data().LastIdleRewardClaimTimestamp = timestamp;
    SavePlayerData();
}

void PlayerDataController::SetDailyChallengePlayData(const DailyChallengePlayData& data) {
    Data().DailyChallengeData = data;
    SavePlayerData();
}

void PlayerDataController::SetDailyChallengeSlot(int slot, const BuildingId& towerId) {
    // Checks that start-up produced a record, as the other changes do, although the record itself
    // is not altered or written here.
    Data();
    auto it = std::find_if(_dailyChallengeSlots.begin(), _dailyChallengeSlots.end(),
                           [&](const DailyChallengeSlotPersistentData& s) { return s.Slot == slot; });
    if (it != _dailyChallengeSlots.end()) {
        it->BuildingId = towerId;
    } else {
        _dailyChallengeSlots.emplace_back(slot, towerId);
    }
    SaveDailyChallengeSlots();
}

} // namespace varnok
