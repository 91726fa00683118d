/*
 * Checks a set of configuration assets for values and references that break the game's rules, and
 * collects a message for each problem instead of stopping at the first. A Checker goes through the
 * areas one after another, while small helpers test ids, numbers, costs, items, weighted bags and
 * curves and add to one shared list. Many rules cross assets: waves need enemy records, towers
 * need ammo, fragments and stats, and shop items need store products. Check returns the list, and
 * Validate turns a list that is not empty into a single ConfigurationError. The set is only read,
 * and its asset pointers must be filled, because they are dereferenced without a test.
 */
#include "data/config/ConfigurationValidator.h"

#include "data/config/ConfigNode.h"
#include "data/config/levels/DailyChallengeData.h"
#include "data/ids/BoostId.h"
#include "data/ids/GameId.h"
#include "data/ids/SkillId.h"
#include "data/stats/StatArrayExtensions.h"
#include "data/ids/TvkInAppPurchaseProductId.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace varnok {

namespace {

// Puts an id or name between quotes for a message, so that stray spaces in it show. The text is
// not escaped, so the result is for reading and not for parsing.
std::string Quoted(const std::string& text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

// Builds one step of a field path with the index counted from 0, as in the JSON array:
// At("_perks", 2) gives "_perks[2]". Calls nest for lists inside lists, such as
// "_shopGroupSpecifications[1].ShopItems[0]".
std::string At(const std::string& member, size_t index) { return member + "[" + std::to_string(index) + "]"; }

// Works for each id type that has a static All() and an equality operator. The search is linear,
// which suits a check that runs over the configuration as a whole and not during play.
template <class Id>
bool IsKnown(const Id& id) {
    // Holding the result in one reference makes begin and end come from the same container, and
    // keeps it alive for the search even if All() returns it by value.
    const auto& all = Id::All();
    return std::find(all.begin(), all.end(), id) != all.end();
}

// Holds the state of one pass over a set: the problems found so far and the item lookup. Helpers
// that return a bool or a pointer have already reported the problem when they return false or
// null, so callers chain them with && and add a second complaint only when the first test held.
class Checker {
public:
    explicit Checker(const ConfigurationSet& set) : _set(set) {}

    // The order of the calls only decides the order of the messages. No check relies on another
    // having run, because the item lookup they share fills itself on first use.
    std::vector<std::string> Run() {
        CheckEnemies();
        CheckLevels();
        CheckCards();
        CheckPerks();
        CheckBuildings();
        CheckBoosts();
        CheckUiContent();
        CheckShop();
        CheckSkills();
        CheckSingleValues();
        CheckQuests();
        CheckItems();
        CheckStats();
        // _problems is a member, so a plain return would copy it. Moving it out leaves the list
        // unspecified, which makes a Checker good for one Run only.
        return std::move(_problems);
    }

private:
    // ---- reporting ---------------------------------------------------------------------------

    void Report(const ConfigurationAsset& asset, const std::string& path, const std::string& problem) {
        // An asset that has no source file is named by its asset name instead, so that the message
        // still says where to look.
        const std::string file = asset.SourceFile().empty() ? asset.AssetName() : asset.SourceFile();
        _problems.push_back(DescribeField(file, path, problem));
    }

    // Tests that an id is set and is one of its type's listed ids, and reports it otherwise. It
    // says nothing about whether a record exists for the id; callers look that up themselves after
    // a true result. The kind is the noun in the message, as in "names no perk id".
    template <class Id>
    bool Known(const ConfigurationAsset& asset, const std::string& path, const Id& id, const char* kind) {
        // Null is tested first, so ToString is not called on an id that is null. A missing id and
        // a misspelled one get different messages.
        if (id.IsNull() || id.ToString().empty()) {
            Report(asset, path, std::string("names no ") + kind);
            return false;
        }
        if (!IsKnown(id)) {
            Report(asset, path, Quoted(id.ToString()) + " is not a known " + kind);
            return false;
        }
        return true;
    }

    // The comparison is negated on purpose: every comparison with NaN is false, so !(value > 0.0)
    // catches NaN where value <= 0.0 would let it through. Infinity passes the comparison and is
    // caught by isfinite. Integer fields come in through the conversion to double.
    void Positive(const ConfigurationAsset& asset, const std::string& path, double value) {
        if (!(value > 0.0) || !std::isfinite(value)) Report(asset, path, "must be above 0 (is " + Number(value) + ")");
    }
    // Same form as Positive, but 0 is accepted; it serves fields where 0 is a usable setting, such
    // as the damage or the attack range of an enemy.
    void NotNegative(const ConfigurationAsset& asset, const std::string& path, double value) {
        if (!(value >= 0.0) || !std::isfinite(value)) Report(asset, path, "must not be below 0 (is " + Number(value) + ")");
    }
    // Both ends belong to the range. NaN fails the two comparisons and is reported, and an
    // infinite value fails as long as min and max are finite.
    void InRange(const ConfigurationAsset& asset, const std::string& path, double value, double min, double max) {
        if (!(value >= min && value <= max)) {
            Report(asset, path, "must be from " + Number(min) + " to " + Number(max) + " (is " + Number(value) + ")");
        }
    }
    // Shortens the six decimals that std::to_string writes: 0.900000 becomes "0.9", and 100.000000
    // loses its zeros and then the point to become "100". The search for a point keeps the zeros
    // of a whole number from being cut once the point is gone, and leaves texts such as "inf"
    // alone. Values closer to 0 than half a millionth read as "0" in a message.
    static std::string Number(double v) {
        std::string s = std::to_string(v);
        while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
            const bool dot = s.back() == '.';
            s.pop_back();
            if (dot) break;
        }
        return s;
    }

    // Tests the currency and the amount separately, so one entry can give two problems. With
    // allowZero an amount of 0 passes, which the card refresh cost uses to be free; prices checked
    // without it must be at least 1. The type is written varnok::Resource because inside this
    // class the plain name means this method.
    void Resource(const ConfigurationAsset& asset, const std::string& path, const varnok::Resource& r, bool allowZero) {
        Known(asset, path + ".Type", r.Type(), "currency");
        if (allowZero ? r.Amount() < 0 : r.Amount() <= 0) {
            Report(asset, path + ".Amount", std::string(allowZero ? "must not be below 0" : "must be above 0") + " (is " +
                                                std::to_string(r.Amount()) + ")");
        }
    }

    // Amounts of 0 are accepted here. A container that holds nothing at all is a matter for the
    // callers, which test IsEmpty where a grant is required.
    void Container(const ConfigurationAsset& asset, const std::string& path, const ResourceContainer& container) {
        for (const auto& [type, amount] : container) {
            Known(asset, path + "." + type.ToString(), type, "currency");
            if (amount < 0) Report(asset, path + "." + type.ToString(), "must not be below 0");
        }
    }

    // An item reference that must resolve in the item configuration.
    const ItemSpecification* Item(const ConfigurationAsset& asset, const std::string& path, const ItemId& id) {
        // An unknown id returns before the lookup, so it is not reported a second time as having
        // no record. The returned pointer belongs to the item configuration, and its dynamic type
        // tells callers whether the item is a fragment, a container or something else.
        if (!Known(asset, path, id, "item id")) return nullptr;
        const ItemSpecification* item = AllItems(id);
        if (!item) Report(asset, path, "the item \"" + id.ToString() + "\" has no record in the item configuration");
        return item;
    }

    // Checks a list of grants: each entry must resolve to an item and be handed out at least once.
    // An empty list passes, since a grant may consist of resources alone.
    void Items(const ConfigurationAsset& asset, const std::string& path, const std::vector<ItemAndCount>& items) {
        for (size_t i = 0; i < items.size(); ++i) {
            Item(asset, At(path, i) + ".ItemId", items[i].ItemId);
            if (items[i].Count <= 0) Report(asset, At(path, i) + ".Count", "must be above 0");
        }
    }

    // Checks a weighted bag of any entry type. The caller's checkEntry gets the path and the value
    // of each entry, so the weights are judged here once and the contents by the rules of the
    // place that uses the bag. An empty bag passes; callers that need an entry test HasEntry.
    template <class T, class F>
    void Bag(const ConfigurationAsset& asset, const std::string& path, const WeightedRandomBag<T>& bag, F checkEntry) {
        const auto& entries = bag.Entries();
        // Weights are relative to their sum and need not add up to 100: weights 1 and 3 give
        // chances of 25 and 75 percent. One entry may have weight 0 as long as another has more.
        double total = 0.0;
        for (size_t i = 0; i < entries.size(); ++i) {
            InRange(asset, At(path, i) + ".Weight", entries[i].Weight, 0.0, 100.0);
            checkEntry(At(path, i) + ".Entry", entries[i].Entry);
            total += entries[i].Weight;
        }
        // With no weight at all every draw would give the first entry.
        if (!entries.empty() && !(total > 0.0)) Report(asset, path, "the weights add up to 0: no entry can be drawn by its chance");
    }

    // What a shop item grants: each entry that names a drop table is one draw from it.
    void ShopContents(const ConfigurationAsset& asset, const std::string& path, const std::vector<ItemAndCount>& items) {
        // Items has already reported unresolved ids and counts below 1, so the loop below only
        // adds the rule about drop tables.
        Items(asset, path, items);
        for (size_t i = 0; i < items.size(); ++i) {
            // AllItems gives null for an unknown id and dynamic_cast passes null on, so such an
            // entry is skipped here without a second message. Two draws from a table are written
            // as two entries with Count 1, not as one entry with Count 2.
            if (items[i].Count != 1 && dynamic_cast<const ItemDropTable*>(AllItems(items[i].ItemId))) {
                Report(asset, At(path, i) + ".Count", "a drop table is drawn once for each entry: list it again for more draws (Count 1)");
            }
        }
    }

    // The item table as the game will build it, without its duplicate check.
    const ItemSpecification* AllItems(const ItemId& id) {
        // Filled on the first lookup and kept for the rest of the run. The map holds plain
        // pointers into the item configuration, so they are valid only while the set keeps those
        // items.
        if (_allItems.empty()) {
            const ItemConfiguration& items = *_set.ItemConfiguration;
            // emplace leaves an existing key alone, so when an id occurs twice the first one wins,
            // in the order in which the groups are added below. CheckItems reports the duplicate
            // and goes through the groups in the same order.
            auto add = [&](const auto& group) {
                for (const auto& item : group) _allItems.emplace(item->Id.ToString(), item.get());
            };
            // A new list of items must be added here and in CheckItems. Without this call its ids
            // would be reported as having no record, and without the other its duplicates would go
            // unnoticed.
            add(items._towerFragments);
            add(items._containers);
            add(items._dropTables);
            add(items._shopItems);
            add(items._towerItemSpecifications);
            add(items._miscItems);
        }
        auto it = _allItems.find(id.ToString());
        return it == _allItems.end() ? nullptr : it->second;
    }

    // ---- enemies -----------------------------------------------------------------------------

    void CheckEnemies() {
        const EnemyConfiguration& enemies = *_set.EnemyConfiguration;
        Positive(enemies, "_enemiesHealthMultiplier", enemies._enemiesHealthMultiplier);
        std::set<std::string> seen;
        for (size_t i = 0; i < enemies._enemySpecifications.size(); ++i) {
            const EnemySpecification& e = enemies._enemySpecifications[i];
            const std::string path = At("_enemySpecifications", i);
            // insert returns false in second when the id was already there. Because Known comes
            // first, null and unknown ids never enter the set, and two bad ids are not also called
            // duplicates.
            if (Known(enemies, path + ".EnemyId", e.EnemyId, "enemy id") && !seen.insert(e.EnemyId.ToString()).second) {
                Report(enemies, path + ".EnemyId", Quoted(e.EnemyId.ToString()) + " is listed twice; the second is never found");
            }
            Positive(enemies, path + ".BaseHealth", e.BaseHealth);
            NotNegative(enemies, path + ".BaseDamage", e.BaseDamage);
            // Attacks are timed by 1 / speed.
            Positive(enemies, path + ".BaseAttackSpeed", e.BaseAttackSpeed);
            Positive(enemies, path + ".BaseMovementSpeed", e.BaseMovementSpeed);
            NotNegative(enemies, path + ".BaseCoinAmountToBeDropped", e.BaseCoinAmountToBeDropped);
            NotNegative(enemies, path + ".BaseAttackRange", e.BaseAttackRange);
        }
    }

    // ---- levels ------------------------------------------------------------------------------

    void Wave(const ConfigurationAsset& asset, const std::string& path, const WaveSpecification& wave, const std::string& what) {
        // A wave without enemies gets this one message, in which the caller's text says which wave
        // is meant. That text counts from 1 while the path counts from 0, so "wave 1" is found at
        // WaveSpecifications[0].
        if (wave.SpawnOrder.empty()) {
            Report(asset, path + ".SpawnOrder", what + " has no enemy");
            return;
        }
        for (size_t i = 0; i < wave.SpawnOrder.size(); ++i) {
            const auto& element = wave.SpawnOrder[i];
            const std::string p = At(path + ".SpawnOrder", i);
            // Two separate demands: the id must exist in the game, and the enemy configuration
            // must hold a record for it. The second is asked only when the first holds.
            if (Known(asset, p + ".EnemyId", element.EnemyId, "enemy id") && !_set.EnemyConfiguration->FindEnemy(element.EnemyId)) {
                Report(asset, p + ".EnemyId", "the enemy \"" + element.EnemyId.ToString() + "\" has no record in the enemy configuration");
            }
            if (element.SpawnCount <= 0) Report(asset, p + ".SpawnCount", "must be above 0 (is " + std::to_string(element.SpawnCount) + ")");
        }
    }

    // Checks the keys first and then the shape between them. min and max limit the curve's value,
    // not its time.
    void Curve(const ConfigurationAsset& asset, const std::string& path, const engine::AnimationCurve& curve, double min, double max) {
        // Returning here keeps Evaluate from being called on a curve without keys.
        if (curve.Length() == 0) {
            Report(asset, path, "is not defined (a curve needs at least one key)");
            return;
        }
        for (size_t i = 0; i < curve.Keys().size(); ++i) {
            const auto& key = curve.Keys()[i];
            InRange(asset, At(path, i) + ".value", key.value, min, max);
            // The two tests together are true only for NaN. An infinite tangent is accepted, as
            // animation curves use it for a step between two keys.
            if (!std::isfinite(key.inTangent) && !std::isinf(key.inTangent)) Report(asset, At(path, i) + ".inTangent", "must be a number");
            if (!std::isfinite(key.outTangent) && !std::isinf(key.outTangent)) Report(asset, At(path, i) + ".outTangent", "must be a number");
        }
        // The values between keys can swing past them with steep tangents.
        for (int s = 0; s <= 100; ++s) {
            const float v = curve.Evaluate(static_cast<float>(s) / 100.0f);
            if (!(v >= min && v <= max)) {
                Report(asset, path, "reaches " + Number(v) + " at " + Number(s / 100.0) + ", outside " + Number(min) + " to " + Number(max));
                break;
            }
        }
    }

    // Checks the costs, waves and worlds, and the order of the worlds, which matters because
    // progress unlocks them in sequence. Enemy ids are resolved in the enemy configuration and the
    // energy cost is compared with the energy configuration, so a change to either can bring up a
    // problem here.
    void CheckLevels() {
        const LevelConfiguration& levels = *_set.LevelConfiguration;
        NotNegative(levels, "RequiredEnergyToStartCampaignLevel", levels.RequiredEnergyToStartCampaignLevel);
        // Energy that stops at the cap could never pay a higher price. With a cap of 20 a cost of
        // 20 is accepted and 21 is reported.
        if (levels.RequiredEnergyToStartCampaignLevel > _set.EnergyConfiguration->MaxEnergyAmount) {
            Report(levels, "RequiredEnergyToStartCampaignLevel", "is more than the energy cap of the energy configuration");
        }
        for (size_t i = 0; i < levels._defaultDailyChallengeWaveSpecifications.size(); ++i) {
            Wave(levels, At("_defaultDailyChallengeWaveSpecifications", i), levels._defaultDailyChallengeWaveSpecifications[i],
                 "default daily wave " + std::to_string(i + 1));
        }
        if (levels._defaultDailyChallengeWaveSpecifications.empty()) {
            Report(levels, "_defaultDailyChallengeWaveSpecifications", "must hold the waves of a daily challenge played before any campaign");
        }

        // World names act as keys: overrides, quests and unlock conditions look worlds up by name
        // through FindWorld. These two are declared outside the loop because they collect over all
        // worlds.
        std::set<std::string> names;
        int tutorials = 0;
        for (size_t w = 0; w < levels._worldSpecifications.size(); ++w) {
            const WorldSpecification& world = levels._worldSpecifications[w];
            const std::string path = At("_worldSpecifications", w);
            // An empty name is reported as missing and not inserted, so several nameless worlds
            // are not also reported as duplicates of one another.
            if (world.LevelName.empty()) Report(levels, path + ".LevelName", "must name the world");
            else if (!names.insert(world.LevelName).second) {
                Report(levels, path + ".LevelName", Quoted(world.LevelName) + " is listed twice; the second is never found");
            }
            if (world.LevelType == LevelType::Tutorial) ++tutorials;
            NotNegative(levels, path + ".ChapterNumber", world.ChapterNumber);
            Positive(levels, path + ".BaseBuildingHealth", world.BaseBuildingHealth);
            if (world.WaveSpecifications.empty()) Report(levels, path + ".WaveSpecifications", world.LevelName + " has no wave");
            for (size_t i = 0; i < world.WaveSpecifications.size(); ++i) {
                Wave(levels, At(path + ".WaveSpecifications", i), world.WaveSpecifications[i],
                     "wave " + std::to_string(i + 1) + " of " + world.LevelName);
            }
            // Starts afresh for each world: an enemy may have curves in many worlds, but only one
            // entry within each.
            std::set<std::string> curved;
            for (size_t c = 0; c < world.EnemyDifficultyCurves.size(); ++c) {
                const EnemyDifficultyCurve& curve = world.EnemyDifficultyCurves[c];
                const std::string p = At(path + ".EnemyDifficultyCurves", c);
                if (Known(levels, p + ".EnemyId", curve.EnemyId, "enemy id")) {
                    if (!_set.EnemyConfiguration->FindEnemy(curve.EnemyId)) {
                        Report(levels, p + ".EnemyId", "the enemy \"" + curve.EnemyId.ToString() + "\" has no record in the enemy configuration");
                    }
                    if (!curved.insert(curve.EnemyId.ToString()).second) {
                        Report(levels, p + ".EnemyId", Quoted(curve.EnemyId.ToString()) + " has curves twice; the second is never read");
                    }
                }
                // Health and speed are base + base x value: below -1 they would turn negative.
                Curve(levels, p + ".HealthCurve", curve.HealthCurve, -0.9, 100.0);
                // The floor of -0.9 leaves a tenth of the base: a speed of 2 becomes 2 + 2 x -0.9
                // = 0.2. The ceiling of 10 allows eleven times the base, far less than the 100
                // allowed for health.
                Curve(levels, p + ".MovementSpeedCurve", curve.MovementSpeedCurve, -0.9, 10.0);
                // Damage and coins may go down to -1, where health and speed may not. This matches
                // CheckEnemies, which accepts a base of 0 for damage and coins but wants health
                // and speed above 0.
                Curve(levels, p + ".AttackDamageCurve", curve.AttackDamageCurve, -1.0, 100.0);
                Curve(levels, p + ".DroppedCoinCurve", curve.DroppedCoinCurve, -1.0, 100.0);
            }
            // Winning the last wave of a world unlocks the entry after it, whatever it is.
            if (w + 1 < levels._worldSpecifications.size() &&
                levels._worldSpecifications[w + 1].LevelType == LevelType::DailyChallenge) {
                // The path points at the following world, since that is the entry to move, while
                // the text names the world before it. The size test in the condition comes first,
                // so the last world does not read past the end of the list.
                Report(levels, At("_worldSpecifications", w + 1) + ".LevelType",
                       "a daily-challenge world must not follow " + world.LevelName + ", or clearing it would unlock the daily challenge");
            }
        }
        // Counted over all worlds, so that a missing tutorial and a second one are both caught,
        // and the message gives the number found.
        if (tutorials != 1) Report(levels, "_worldSpecifications", "must hold exactly one tutorial world (holds " + std::to_string(tutorials) + ")");
        // The lookup uses the constant from DailyChallengeData while the message spells the name
        // out; both must be changed if the name ever changes.
        if (!levels.FindWorld(DailyChallengeData::DailyChallengeName)) {
            Report(levels, "_worldSpecifications", "must hold the daily-challenge world \"DailyChallenge\"");
        }
        // The map tab shows every chapter after this one as coming soon.
        if (!levels.FindWorld("Dungeon")) Report(levels, "_worldSpecifications", "must hold the world \"Dungeon\"");
    }

    // ---- cards -------------------------------------------------------------------------------

    void CheckCards() {
        // Complaints about shared values are reported on this asset, but those about a single card
        // on the card itself, because each card is an asset of its own and the message should name
        // its file.
        const CardConfiguration& cards = *_set.CardConfiguration;
        if (cards.BaseCardCount < 1) Report(cards, "BaseCardCount", "must be at least 1");
        Resource(cards, "_cardRefreshCost", cards._cardRefreshCost, true);
        // Asks for an entry for each card type named in this list. A new card type must be added
        // here too, or its missing entry would not be noticed.
        for (CardType type : {CardType::Build, CardType::Boost}) {
            bool found = false;
            for (const auto& record : cards._typeSpecifications) found = found || record.Type == type;
            if (!found) Report(cards, "_typeSpecifications", "has no entry for the card type " + ToString(type));
        }
        for (size_t i = 0; i < cards._buildingCardSpecifications.size(); ++i) {
            const auto& card = *cards._buildingCardSpecifications[i];
            Known(card, "CardId", card.CardId, "card id");
            // The list a card stands in decides which fields it has, and the type in its UI data
            // must agree with that list.
            if (card.UIData.Type != CardType::Build) Report(card, "UIData.Type", "a building card must be of the type Build");
            // A known building id is not enough: the building configuration must also count it as
            // placeable, otherwise the card would have nothing to put down.
            if (Known(card, "BuildingToPlace", card.BuildingToPlace, "building id") &&
                !_set.BuildingConfiguration->IsAPlaceableBuilding(card.BuildingToPlace)) {
                Report(card, "BuildingToPlace", Quoted(card.BuildingToPlace.ToString()) + " is not a placeable building");
            }
        }
        for (size_t i = 0; i < cards._boostCardSpecifications.size(); ++i) {
            const auto& card = *cards._boostCardSpecifications[i];
            Known(card, "CardId", card.CardId, "card id");
            if (card.UIData.Type != CardType::Boost) Report(card, "UIData.Type", "a boost card must be of the type Boost");
            if (Known(card, "BoostId", card.BoostId, "boost id") && !_set.BoostConfiguration->FindBoost(card.BoostId)) {
                Report(card, "BoostId", "the boost \"" + card.BoostId.ToString() + "\" has no record in the boost configuration");
            }
        }
    }

    // ---- perks -------------------------------------------------------------------------------

    void CheckPerks() {
        const PerkConfiguration& perks = *_set.PerkConfiguration;
        // Perks are checked in both directions: each perk needs an entry in the UI list, and the
        // loop after this one asks that each UI entry belongs to a perk in _perks.
        std::set<std::string> seen;
        for (size_t i = 0; i < perks._perks.size(); ++i) {
            const PerkSpecification& perk = perks._perks[i];
            const std::string path = At("_perks", i);
            if (Known(perks, path + ".PerkId", perk.PerkId, "perk id")) {
                // Invalid is tested apart from Known because it can be one of the listed ids and
                // so pass as known.
                if (perk.PerkId == PerkId::Invalid) Report(perks, path + ".PerkId", "a perk cannot be Invalid");
                if (!seen.insert(perk.PerkId.ToString()).second) Report(perks, path + ".PerkId", Quoted(perk.PerkId.ToString()) + " is listed twice");
                bool hasUi = false;
                for (const auto& ui : perks._perkUISpecifications) hasUi = hasUi || ui.PerkId == perk.PerkId;
                if (!hasUi) Report(perks, path + ".PerkId", Quoted(perk.PerkId.ToString()) + " has no entry in _perkUISpecifications");
            }
            // Known runs before HasPreRequisite, so a perk without a prerequisite must still carry
            // a known perk id in this field. Only a real prerequisite is then looked up in _perks.
            if (Known(perks, path + ".PreRequisite", perk.PreRequisite, "perk id") && perk.HasPreRequisite() && !perks.FindPerk(perk.PreRequisite)) {
                Report(perks, path + ".PreRequisite", "the perk \"" + perk.PreRequisite.ToString() + "\" is not in _perks");
            }
            Known(perks, path + ".StatId", perk.StatId, "stat id");
            if (!std::isfinite(perk.StatValue)) Report(perks, path + ".StatValue", "must be a number");
            Resource(perks, path + ".UnlockCost", perk.UnlockCost, false);
        }
        // Index 0 stands for the left column and 1 for the right. Both must be filled at least
        // once, whatever the number of perks.
        bool columns[2] = {false, false};
        for (size_t i = 0; i < perks._perkUISpecifications.size(); ++i) {
            const auto& ui = perks._perkUISpecifications[i];
            if (Known(perks, At("_perkUISpecifications", i) + ".PerkId", ui.PerkId, "perk id") && !perks.FindPerk(ui.PerkId)) {
                Report(perks, At("_perkUISpecifications", i) + ".PerkId", "the perk \"" + ui.PerkId.ToString() + "\" is not in _perks");
            } else {
                columns[ui.PlaceRightColumn ? 1 : 0] = true;
            }
        }
        if (!columns[0]) Report(perks, "_perkUISpecifications", "the perk tab needs a perk in the left column (PlaceRightColumn false)");
        if (!columns[1]) Report(perks, "_perkUISpecifications", "the perk tab needs a perk in the right column (PlaceRightColumn true)");
    }

    // ---- buildings ---------------------------------------------------------------------------

    void CheckBuildings() {
        // Follows the references of a building: a placeable tower needs a tower entry, the tower
        // entry needs ammo and a fragment, and an override needs a world. The ammo types are
        // collected before the towers are checked, because the towers are tested against them.
        const BuildingConfiguration& buildings = *_set.BuildingConfiguration;
        for (size_t i = 0; i < buildings._placeableBuildingSpecifications.size(); ++i) {
            const auto& record = buildings._placeableBuildingSpecifications[i];
            const std::string path = At("_placeableBuildingSpecifications", i);
            Known(buildings, path + ".BuildingId", record.BuildingId, "building id");
            if (record.PlaceableBuildingType == PlaceableBuildingType::None) Report(buildings, path + ".PlaceableBuildingType", "must be Path or Tower");
            if (record.Template.empty()) Report(buildings, path + ".Template", "must name a template");
            // Only records of the type Tower need a tower entry; a Path building has none to look
            // for.
            if (record.PlaceableBuildingType == PlaceableBuildingType::Tower && !buildings.IsTower(record.BuildingId)) {
                Report(buildings, path + ".BuildingId", "the tower \"" + record.BuildingId.ToString() + "\" has no entry in _towerSpecifications");
            }
            for (size_t o = 0; o < record.Overrides.size(); ++o) {
                // An override is chosen by world name, so a misspelled name would mean that it is
                // never applied.
                if (!_set.LevelConfiguration->FindWorld(record.Overrides[o].WorldName)) {
                    Report(buildings, At(path + ".Overrides", o) + ".WorldName", Quoted(record.Overrides[o].WorldName) + " is not a configured world");
                }
                if (record.Overrides[o].Template.empty()) Report(buildings, At(path + ".Overrides", o) + ".Template", "must name a template");
            }
        }
        // Stored as int so that the enum needs no ordering or hash of its own.
        std::set<int> ammo;
        for (size_t i = 0; i < buildings._ammoSpecifications.size(); ++i) {
            const auto& record = buildings._ammoSpecifications[i];
            ammo.insert(static_cast<int>(record.AmmoType));
            if (record.Template.empty()) Report(buildings, At("_ammoSpecifications", i) + ".Template", "must name a template");
        }
        for (size_t i = 0; i < buildings._towerSpecifications.size(); ++i) {
            const auto& record = buildings._towerSpecifications[i];
            const std::string path = At("_towerSpecifications", i);
            Known(buildings, path + ".BuildingId", record.BuildingId, "building id");
            if (!ammo.contains(static_cast<int>(record.AmmoType))) {
                Report(buildings, path + ".AmmoType", ToString(record.AmmoType) + " has no entry in _ammoSpecifications");
            }
            // The base gun is no card and has no fragments.
            if (record.BuildingId == BuildingId::BaseBuildingTower && record.RelatedFragment.IsNull()) continue;
            // Item reports a reference that does not resolve. The cast then makes sure that the
            // record is a fragment, so that an id of a container, for example, is refused even
            // though it exists.
            if (const ItemSpecification* item = Item(buildings, path + ".RelatedFragment", record.RelatedFragment)) {
                if (!dynamic_cast<const TowerFragmentSpecification*>(item)) {
                    Report(buildings, path + ".RelatedFragment", Quoted(record.RelatedFragment.ToString()) + " is not a tower fragment");
                }
            }
        }
        for (size_t i = 0; i < buildings.TowerRelatedStats.size(); ++i) {
            Known(buildings, At("TowerRelatedStats", i), buildings.TowerRelatedStats[i], "stat id");
        }
    }

    // ---- boosts ------------------------------------------------------------------------------

    void CheckBoosts() {
        // Ids are checked for being known, and a tower id also for naming a tower. The stat value
        // may be negative, since only NaN and infinity are refused.
        const BoostConfiguration& boosts = *_set.BoostConfiguration;
        for (size_t i = 0; i < boosts._boostSpecifications.size(); ++i) {
            const auto& boost = boosts._boostSpecifications[i];
            const std::string path = At("_boostSpecifications", i);
            Known(boosts, path + ".BoostId", boost.BoostId, "boost id");
            Known(boosts, path + ".ProvidedStat", boost.ProvidedStat, "stat id");
            if (!std::isfinite(boost.StatValue)) Report(boosts, path + ".StatValue", "must be a number");
            // The affected tower is optional. The tests for null and empty must come before Known,
            // which would otherwise report a boost without a tower as "names no building id".
            if (!boost.AffectedTowerId.IsNull() && !boost.AffectedTowerId.ToString().empty() &&
                Known(boosts, path + ".AffectedTowerId", boost.AffectedTowerId, "building id") &&
                !_set.BuildingConfiguration->IsTower(boost.AffectedTowerId)) {
                Report(boosts, path + ".AffectedTowerId", Quoted(boost.AffectedTowerId.ToString()) + " is not a tower");
            }
        }
    }

    // ---- ui ----------------------------------------------------------------------------------

    void CheckUiContent() {
        const UiContentConfiguration& ui = *_set.UiContentConfiguration;
        // Goes from the list of currencies to the entries, so that adding a currency without its
        // reward entry is noticed. The loop after it goes the other way and finds entries for
        // currencies that do not exist.
        for (const ResourceType& type : ResourceType::All()) {
            bool found = false;
            for (const auto& data : ui.ResourceRewardsUIData) found = found || data.ResourceType == type;
            if (!found) Report(ui, "ResourceRewardsUIData", "has no entry for " + type.ToString());
        }
        for (size_t i = 0; i < ui.ResourceRewardsUIData.size(); ++i) {
            Known(ui, At("ResourceRewardsUIData", i) + ".ResourceType", ui.ResourceRewardsUIData[i].ResourceType, "currency");
        }
        for (size_t i = 0; i < ui.TowerFragmentRewardsUIData.size(); ++i) {
            const std::string path = At("TowerFragmentRewardsUIData", i) + ".TowerFragmentId";
            if (const ItemSpecification* item = Item(ui, path, ui.TowerFragmentRewardsUIData[i].TowerFragmentId)) {
                if (!dynamic_cast<const TowerFragmentSpecification*>(item)) Report(ui, path, "is not a tower fragment");
            }
        }
        // Both lists must have something in them for the load panel to show; what the texts say is
        // not checked.
        if (ui.GameLoadPanelTips.empty()) Report(ui, "GameLoadPanelTips", "must hold at least one tip");
        if (ui.GameLoadPanelLoadTexts.empty()) Report(ui, "GameLoadPanelLoadTexts", "must hold at least one text");
    }

    // ---- shop --------------------------------------------------------------------------------

    void CheckShop() {
        // Checks the groups first, then the parts that refer to shop items: tiles, bulk prices,
        // content overrides and the daily shop. Most references go through ShopItem, which is
        // stricter than Item because the record must also stand in the list of shop items.
        const ShopConfiguration& shop = *_set.ShopConfiguration;
        for (size_t g = 0; g < shop._shopGroupSpecifications.size(); ++g) {
            const auto& group = shop._shopGroupSpecifications[g];
            for (size_t i = 0; i < group.ShopItems.size(); ++i) {
                const std::string path = At(At("_shopGroupSpecifications", g) + ".ShopItems", i) + ".ItemId";
                ShopItem(shop, path, group.ShopItems[i].ItemId);
                // Only entries that are shown outside the daily shop need a tile template. Hidden
                // entries and those of the daily group are left out of this test.
                if (group.ShopGroupId != ShopGroupId::DailyShop && group.ShopItems[i].Show) {
                    bool hasTemplate = false;
                    for (const auto& element : shop._shopItemElements) hasTemplate = hasTemplate || element.ItemId == group.ShopItems[i].ItemId;
                    if (!hasTemplate) Report(shop, path, Quoted(group.ShopItems[i].ItemId.ToString()) + " has no tile template in _shopItemElements");
                }
            }
        }
        // Chapter packs have a rule of their own on top of the general loop above: they must be
        // sold for real money through a product that can be bought once. A configuration without
        // such a group passes.
        if (const ShopGroupSpecification* packs = FindGroup(ShopGroupId::ChapterPacks)) {
            for (size_t i = 0; i < packs->ShopItems.size(); ++i) {
                // Uses AllItems and not ShopItem, as the loop above has already reported
                // references that do not resolve. An item that is missing or of another kind comes
                // out of the cast as null and gets the message below.
                const auto* item = dynamic_cast<const PurchasableWithIAPItem*>(AllItems(packs->ShopItems[i].ItemId));
                const std::string path = At(GroupPath(ShopGroupId::ChapterPacks) + ".ShopItems", i) + ".ItemId";
                if (!item) {
                    Report(shop, path, "a chapter pack must be bought in the store");
                } else if (const auto* product = StoreProduct(shop, path, item->ProductId.get());
                           product && product->ProductType != platform::ProductType::NonConsumable) {
                    // product is null when StoreProduct has already reported the reference, and
                    // the condition then stops without a second message. A Consumable product, for
                    // example, could be bought again and is refused here.
                    Report(shop, path, "a chapter pack is bought once: its product must be NonConsumable");
                }
            }
        }
        for (size_t i = 0; i < shop._shopItemElements.size(); ++i) {
            Item(shop, At("_shopItemElements", i) + ".ItemId", shop._shopItemElements[i].ItemId);
            if (shop._shopItemElements[i].Template.empty()) Report(shop, At("_shopItemElements", i) + ".Template", "must name a template");
        }
        for (size_t i = 0; i < shop._shopDiscounts.size(); ++i) {
            const auto& discount = shop._shopDiscounts[i];
            const std::string path = At("_shopDiscounts", i);
            // The item is declared inside the condition, so a reference that ShopItem refused is
            // null and skips the test of its kind. Items paid with an ad, another item or real
            // money have no currency price that NewCost could replace.
            if (const auto* item = ShopItem(shop, path + ".ItemId", discount.ItemId); item && !dynamic_cast<const PurchasableWithCurrencyItem*>(item)) {
                Report(shop, path + ".ItemId", "a bulk price needs an item bought with currency");
            }
            if (discount.BuyCount < 2) Report(shop, path + ".BuyCount", "must be at least 2");
            Resource(shop, path + ".NewCost", discount.NewCost, false);
        }
        for (size_t i = 0; i < shop._shopItemContentOverrides.size(); ++i) {
            const auto& entry = shop._shopItemContentOverrides[i];
            const std::string path = At("_shopItemContentOverrides", i);
            ShopItem(shop, path + ".TargetItem", entry.TargetItem);
            NotNegative(shop, path + ".TargetBuyCount", entry.TargetBuyCount);
            // Overridden contents obey the same rules as an item's own contents, including one
            // entry for each draw from a drop table.
            ShopContents(shop, path + ".ItemsToGrant", entry.ItemsToGrant);
        }
        const DailyShopSpecification& daily = shop.DailyShopSpecification;
        // Shared by the must-haves and the random bag, so a deal obeys the same rules whichever
        // way it gets into the daily shop. Its parameters are in the order in which Bag calls
        // checkEntry.
        auto dailyItem = [&](const std::string& path, const DailyShopItemSpecification& item) {
            if (const auto* record = ShopItem(shop, path + ".ShopItem.ItemId", item.ShopItem.ItemId);
                record && !dynamic_cast<const PurchasableWithCurrencyItem*>(record)) {
                Report(shop, path + ".ShopItem.ItemId", "a daily deal must be an item bought with currency");
            }
            if (item.ShopItem.Count <= 0) Report(shop, path + ".ShopItem.Count", "must be above 0");
            if (item.Stock <= 0) Report(shop, path + ".Stock", "must be above 0");
        };
        for (size_t i = 0; i < daily.MustHaves.size(); ++i) dailyItem(At("DailyShopSpecification.MustHaves", i), daily.MustHaves[i].Content);
        Bag(shop, "DailyShopSpecification.RandomContent.ItemData", daily.RandomContent.ItemData, dailyItem);
        // Two ranges apply to one entry: Bag keeps the weight from 0 to 100, and this function
        // keeps the discount itself from 0 to 0.9.
        Bag(shop, "DailyShopSpecification.PossibleDiscounts", daily.PossibleDiscounts, [&](const std::string& path, float d) {
            InRange(shop, path, d, 0.0, 0.9);
        });
        if (daily.ItemCount < 0) Report(shop, "DailyShopSpecification.ItemCount", "must not be below 0");
        // With an ItemCount of 6 and 2 must-haves, 4 slots are left for random deals, and each of
        // those needs both an item and a discount to draw. With an ItemCount of 2 neither bag is
        // needed. The cast keeps the comparison signed; without it a negative ItemCount would turn
        // into a huge number.
        if (daily.ItemCount > static_cast<int>(daily.MustHaves.size()) &&
            (!daily.RandomContent.ItemData.HasEntry() || !daily.PossibleDiscounts.HasEntry())) {
            Report(shop, "DailyShopSpecification", "needs random deals and discounts to fill more slots than the must-haves");
        }
    }

    // Returns the first group with this id, or null. The pointer refers into the shop
    // configuration, which must outlive its use.
    const ShopGroupSpecification* FindGroup(ShopGroupId id) const {
        for (const auto& group : _set.ShopConfiguration->_shopGroupSpecifications) {
            if (group.ShopGroupId == id) return &group;
        }
        return nullptr;
    }
    // Searches in the same order as FindGroup, so the index in the path belongs to the group that
    // FindGroup returned. The plain list name is only the answer when there is no such group.
    std::string GroupPath(ShopGroupId id) const {
        const auto& groups = _set.ShopConfiguration->_shopGroupSpecifications;
        for (size_t g = 0; g < groups.size(); ++g) {
            if (groups[g].ShopGroupId == id) return At("_shopGroupSpecifications", g);
        }
        return "_shopGroupSpecifications";
    }

    // Resolves a reference that must be a shop item, or reports it and returns null. It asks for
    // two things, the right type and a place in _shopItems: a shop item that stands in _miscItems
    // has the type but is refused all the same.
    const ShopItemSpecification* ShopItem(const ConfigurationAsset& asset, const std::string& path, const ItemId& id) {
        const ItemSpecification* item = Item(asset, path, id);
        if (!item) return nullptr;
        const auto* shopItem = dynamic_cast<const ShopItemSpecification*>(item);
        bool listed = false;
        for (const auto& s : _set.ItemConfiguration->_shopItems) listed = listed || s->Id == id;
        if (!shopItem || !listed) {
            Report(asset, path, Quoted(id.ToString()) + " is not in the shop items of the item configuration");
            return nullptr;
        }
        return shopItem;
    }

    // ---- skills and single values ------------------------------------------------------------

    void CheckSkills() {
        const SkillConfiguration& skills = *_set.SkillConfiguration;
        // Unlike most lists here this one may not be empty.
        if (skills._skillSpecifications.empty()) Report(skills, "_skillSpecifications", "must hold at least one skill");
        for (size_t i = 0; i < skills._skillSpecifications.size(); ++i) {
            const auto& skill = skills._skillSpecifications[i];
            const std::string path = At("_skillSpecifications", i);
            Known(skills, path + ".SkillId", skill.SkillId, "skill id");
            // All these numbers must be above 0, so a skill without damage, range or cooldown
            // cannot be configured; NaN and infinity are refused as well.
            Positive(skills, path + ".TotalDamage", skill.TotalDamage);
            Positive(skills, path + ".DamageStep", skill.DamageStep);
            Positive(skills, path + ".Duration", skill.Duration);
            Positive(skills, path + ".Range", skill.Range);
            Positive(skills, path + ".CooldownInSeconds", skill.CooldownInSeconds);
            if (skill.Template.empty()) Report(skills, path + ".Template", "must name a template");
        }
    }

    void CheckSingleValues() {
        // Collects the assets that are too small for a check of their own. Each complaint is
        // reported on the asset that holds the value, so the message names the right file.
        const EnergyConfiguration& energy = *_set.EnergyConfiguration;
        Positive(energy, "MaxEnergyAmount", energy.MaxEnergyAmount);
        Positive(energy, "EnergyRegenIntervalInMinutes", energy.EnergyRegenIntervalInMinutes);
        const IdleRewardConfiguration& idle = *_set.IdleRewardConfiguration;
        Container(idle, "CurrencyRewardsPerHour", idle.CurrencyRewardsPerHour);
        NotNegative(idle, "MinimumElapsedMinutesRequiredToShowPopup", idle.MinimumElapsedMinutesRequiredToShowPopup);
        const InGameRewardedAdConfiguration& ads = *_set.InGameRewardedAdConfiguration;
        NotNegative(ads, "ReviveChanceCount", ads.ReviveChanceCount);
        NotNegative(ads, "UpgradeTowerChanceCount", ads.UpgradeTowerChanceCount);
        // The value is limited to 0 to 1 with both ends allowed, while the two counts above have
        // no upper limit and may be 0.
        InRange(ads, "UpgradeTowerOfferInterval", ads.UpgradeTowerOfferInterval, 0.0, 1.0);
        NotNegative(*_set.SdkConfiguration, "FirstRateUsLevel", _set.SdkConfiguration->FirstRateUsLevel);
    }

    // ---- quests ------------------------------------------------------------------------------

    void CheckQuests() {
        // Rewards for reaching a wave depend on the level configuration, so removing a world or
        // shortening it can make a reward invalid that was accepted before.
        const QuestConfiguration& quests = *_set.QuestConfiguration;
        for (size_t i = 0; i < quests._waveReachRewards.size(); ++i) {
            const auto& reward = quests._waveReachRewards[i];
            const std::string path = At("_waveReachRewards", i);
            const WorldSpecification* world = _set.LevelConfiguration->FindWorld(reward.LevelName);
            // The else keeps the wave count from being read when the world was not found. Waves
            // are counted from 1 here: a world of 30 waves accepts targets 1 to 30 and refuses 0
            // and 31.
            if (!world) Report(quests, path + ".LevelName", Quoted(reward.LevelName) + " is not a configured world");
            else if (reward.TargetWave < 1 || reward.TargetWave > world->WaveCount()) {
                Report(quests, path + ".TargetWave", "wave " + std::to_string(reward.TargetWave) + " is not one of the " +
                                                         std::to_string(world->WaveCount()) + " waves of " + reward.LevelName);
            }
            if (const ItemSpecification* item = Item(quests, path + ".Reward", reward.Reward)) {
                if (!dynamic_cast<const ContainerSpecification*>(item)) Report(quests, path + ".Reward", "a wave reward must be a container item");
            }
        }
        // A set, because several rewards may share a day. What matters is that each of the seven
        // days occurs at least once.
        std::set<int> days;
        for (size_t i = 0; i < quests._weeklyLoginQuestRewards.size(); ++i) {
            const auto& reward = *quests._weeklyLoginQuestRewards[i];
            const std::string path = At("_weeklyLoginQuestRewards", i);
            InRange(quests, path + ".Day", reward.Day, 1, 7);
            // A day out of range is reported and still inserted, which does no harm, as only days
            // 1 to 7 are asked for below.
            days.insert(reward.Day);
            // The kind of reward is told by its class. A new kind needs a branch of its own here;
            // until then only its day would be checked.
            if (const auto* item = dynamic_cast<const ItemReward*>(&reward)) {
                Item(quests, path + ".ItemId", item->ItemId);
                Positive(quests, path + ".FragmentCount", item->FragmentCount);
            } else if (const auto* resource = dynamic_cast<const ResourceReward*>(&reward)) {
                Resource(quests, path + ".Reward", resource->Reward, false);
            }
        }
        // Reports each missing day separately: rewards for days 1 to 5 give one message for day 6
        // and one for day 7.
        for (int day = 1; day <= 7; ++day) {
            if (!days.contains(day)) Report(quests, "_weeklyLoginQuestRewards", "has no reward for day " + std::to_string(day));
        }
    }

    // ---- items -------------------------------------------------------------------------------

    void CheckItems() {
        const ItemConfiguration& items = *_set.ItemConfiguration;
        // One map for all six lists, since item ids share a single lookup: a container and a shop
        // item with the same id collide just like two containers. The value is the path of the
        // first use, which the message shows beside the second.
        std::map<std::string, std::string> firstPlace;
        auto group = [&](const auto& list, const char* member) {
            for (size_t i = 0; i < list.size(); ++i) {
                const ItemSpecification& item = *list[i];
                const std::string path = At(member, i) + ".Id";
                // Unknown ids are left out of the map, so two empty ids are reported as missing
                // and not as duplicates.
                if (!Known(items, path, item.Id, "item id")) continue;
                // fresh is false when the id was already there, and it then points at the earlier
                // entry, whose path was not overwritten.
                auto [it, fresh] = firstPlace.emplace(item.Id.ToString(), path);
                if (!fresh) Report(items, path, "the item id \"" + item.Id.ToString() + "\" is given twice (first at " + it->second + ")");
            }
        };
        group(items._towerFragments, "_towerFragments");
        group(items._containers, "_containers");
        group(items._dropTables, "_dropTables");
        group(items._shopItems, "_shopItems");
        group(items._towerItemSpecifications, "_towerItemSpecifications");
        group(items._miscItems, "_miscItems");

        for (size_t i = 0; i < items._towerFragments.size(); ++i) {
            // Fragments and tower cards are opposites in this respect: fragments must stack, as
            // they are collected and spent by number, and the tower cards below must not.
            if (!items._towerFragments[i]->IsStackable) Report(items, At("_towerFragments", i) + ".IsStackable", "fragments must stack");
        }
        for (size_t i = 0; i < items._towerItemSpecifications.size(); ++i) {
            const TowerItemSpecification& item = *items._towerItemSpecifications[i];
            const std::string path = At("_towerItemSpecifications", i);
            if (Known(items, path + ".RelatedTower", item.RelatedTower, "building id") && !_set.BuildingConfiguration->IsTower(item.RelatedTower)) {
                Report(items, path + ".RelatedTower", Quoted(item.RelatedTower.ToString()) + " is not a tower");
            }
            // The tier must have a record in _tierSpecifications, which is where the highest level
            // of a card comes from.
            if (!HasTier(item.Tier)) Report(items, path + ".Tier", "the tier " + ToString(item.Tier) + " has no entry in _tierSpecifications");
            NotNegative(items, path + ".UnlockAtChapterNumber", item.UnlockAtChapterNumber);
            if (item.IsStackable) Report(items, path + ".IsStackable", "tower cards must not stack: each has its own level");
        }
        for (size_t i = 0; i < items._containers.size(); ++i) {
            const ContainerSpecification& item = *items._containers[i];
            Items(items, At("_containers", i) + ".ItemContents", item.ItemContents);
            Container(items, At("_containers", i) + ".ResourceContents", item.ResourceContents);
            // Each part may be empty, but not both.
            if (item.ItemContents.empty() && item.ResourceContents.IsEmpty()) Report(items, At("_containers", i), "grants nothing");
        }
        for (size_t i = 0; i < items._dropTables.size(); ++i) {
            const ItemDropTable& table = *items._dropTables[i];
            const std::string path = At("_dropTables", i);
            // The rules for an entry go into Bag as a function: it must resolve, must not be a
            // drop table itself, and must have a count of at least 1. Refusing nested tables means
            // that a single draw ends in an item.
            Bag(items, path + ".ItemChances", table.ItemChances, [&](const std::string& p, const ItemAndCount& entry) {
                if (const ItemSpecification* item = Item(items, p + ".ItemId", entry.ItemId)) {
                    if (dynamic_cast<const ItemDropTable*>(item)) Report(items, p + ".ItemId", "a drop table cannot hand out a drop table");
                }
                if (entry.Count <= 0) Report(items, p + ".Count", "must be above 0");
            });
            Bag(items, path + ".ResourceChances", table.ResourceChances, [&](const std::string& p, const varnok::Resource& r) { Resource(items, p, r, false); });
            if (!table.ItemChances.HasEntry() && !table.ResourceChances.HasEntry()) Report(items, path, "hands out nothing");
            // Something must be acquirable at every chapter: a tower card open from the start,
            // or anything that is neither a card nor a fragment.
            if (table.ItemChances.HasEntry()) {
                // Becomes true with one fitting entry. A table with only cards and fragments of
                // towers that unlock at chapter 3 has none and is reported, while adding a card
                // that unlocks at chapter 0 makes it pass.
                bool open = false;
                for (const auto& entry : table.ItemChances.Entries()) {
                    // AllItems is used instead of Item because Bag has already reported unresolved
                    // entries. For those all the casts give null, and the entry does not count as
                    // open.
                    const ItemSpecification* item = AllItems(entry.Entry.ItemId);
                    const auto* tower = dynamic_cast<const TowerItemSpecification*>(item);
                    const bool fragment = dynamic_cast<const TowerFragmentSpecification*>(item) != nullptr;
                    open = open || (tower && tower->UnlockAtChapterNumber == 0) || (item && !tower && !fragment) ||
                           (fragment && FragmentOfStarterTower(entry.Entry.ItemId));
                }
                if (!open) Report(items, path + ".ItemChances", "holds nothing a new player can be given");
            }
        }
        for (size_t i = 0; i < items._miscItems.size(); ++i) {
            const ItemSpecification& item = *items._miscItems[i];
            // The cast is made on the address, so it gives null for other kinds of item instead of
            // throwing.
            if (dynamic_cast<const ShopItemSpecification*>(&item)) {
                Report(items, At("_miscItems", i), "shop items belong in _shopItems, where the shop finds them");
            }
        }
        for (size_t i = 0; i < items._shopItems.size(); ++i) {
            const ShopItemSpecification& item = *items._shopItems[i];
            const std::string path = At("_shopItems", i);
            ShopContents(items, path + ".ItemContents", item.ItemContents);
            Container(items, path + ".ResourceContents", item.ResourceContents);
            if (item.ItemContents.empty() && item.ResourceContents.IsEmpty()) Report(items, path, "grants nothing");
            NotNegative(items, path + ".RewardedAdInfo.DailyStock", item.RewardedAdInfo.DailyStock);
            NotNegative(items, path + ".DailyFreeInfo.DailyStock", item.DailyFreeInfo.DailyStock);
            // The prerequisite is optional: an empty level id means that no world is asked for.
            if (!item.ItemUnlockPrequisites.LevelId().empty() && !_set.LevelConfiguration->FindWorld(item.ItemUnlockPrequisites.LevelId())) {
                Report(items, path + ".ItemUnlockPrequisites", Quoted(item.ItemUnlockPrequisites.LevelId()) + " is not a configured world");
            }
            // The way of paying is told by the class of the item, and each has its own kind of
            // price: an amount of currency, another item, or a store product. A shop item of none
            // of these classes has no price to check.
            if (const auto* currency = dynamic_cast<const PurchasableWithCurrencyItem*>(&item)) {
                Resource(items, path + ".Cost", currency->Cost, false);
            } else if (const auto* withItem = dynamic_cast<const PurchasableWithItemItem*>(&item)) {
                Item(items, path + ".Cost", withItem->Cost);
            } else if (const auto* iap = dynamic_cast<const PurchasableWithIAPItem*>(&item)) {
                StoreProduct(items, path + ".ProductId", iap->ProductId.get());
            }
        }
        // Starting from None means that the first tier must already be above it. With < in place
        // of <= below, the same tier could be listed twice.
        ItemTier previous = ItemTier::None;
        for (size_t i = 0; i < items._tierSpecifications.size(); ++i) {
            const ItemTierSpecification& tier = *items._tierSpecifications[i];
            if (tier.Tier <= previous) Report(tier, "Tier", "tiers must be listed from the lowest up, each once");
            if (tier.Tier == ItemTier::None) Report(tier, "Tier", "None is not a tier of a card");
            // Updated even after a complaint, so each tier is compared with its direct neighbour:
            // for tiers in the order 1, 3, 2, 4 only the third is reported.
            previous = tier.Tier;
            if (tier.MaxLevel < 1) Report(tier, "MaxLevel", "must be at least 1");
        }
        // The highest level over all tiers decides how many prices are needed. A price belongs to
        // the level that is left, so a highest level of 10 needs prices for levels 1 to 9 and none
        // for 10. Starting from 1 means that without tiers no price is asked for.
        int maxLevel = 1;
        for (const auto& tier : items._tierSpecifications) maxLevel = std::max(maxLevel, tier->MaxLevel);
        const auto& levels = items._upgradeSpecifications.LevelSpecifications;
        for (int level = 1; level < maxLevel; ++level) {
            bool found = false;
            for (const auto& record : levels) found = found || record.Level == level;
            if (!found) Report(items, "_upgradeSpecifications.LevelSpecifications", "has no price for level " + std::to_string(level));
        }
        for (size_t i = 0; i < levels.size(); ++i) {
            const std::string path = At("_upgradeSpecifications.LevelSpecifications", i);
            Positive(items, path + ".Level", levels[i].Level);
            NotNegative(items, path + ".RequiredFragmentAmount", levels[i].RequiredFragmentAmount);
            // The upgrade cost must be above 0, while the number of fragments above may be 0.
            Resource(items, path + ".UpgradeCost", levels[i].UpgradeCost, false);
        }
    }

    // A store product the purchase configuration defines.
    const TvkInAppPurchaseProduct* StoreProduct(const ConfigurationAsset& asset, const std::string& path, const TvkInAppPurchaseProductId* id) {
        // Returns the defined product or null after reporting. The three steps go from general to
        // specific, no id, an unknown id, an id without a definition, and each returns at once, so
        // a reference gives at most one message.
        if (!id || id->ToString().empty()) {
            Report(asset, path, "must name a store product");
            return nullptr;
        }
        // Kept in a local so that begin and end belong to the same vector; calling GetAllIds once
        // for each would compare iterators of two different copies.
        const std::vector<std::string> known = id->GetAllIds();
        if (std::find(known.begin(), known.end(), id->ToString()) == known.end()) {
            Report(asset, path, Quoted(id->ToString()) + " is not a known store product id");
            return nullptr;
        }
        const auto* entry = _set.InAppPurchaseConfiguration->DefinedProducts.Find(id->ToString());
        if (!entry) {
            Report(asset, path, Quoted(id->ToString()) + " is not one of the defined products of the purchase configuration");
            return nullptr;
        }
        // Points into the purchase configuration and is not owned by the caller.
        return &entry->second;
    }

    // Tests whether the tier has a record, not whether the enum value exists. Used for tower cards
    // as well as for the tier bonuses of tower stats.
    bool HasTier(ItemTier tier) const {
        for (const auto& record : _set.ItemConfiguration->_tierSpecifications) {
            if (record->Tier == tier) return true;
        }
        return false;
    }

    // Follows a fragment to the tower it belongs to and then to that tower's card, and is true
    // when the card is open from chapter 0. The search goes on after a tower without such a card,
    // as another tower may name the same fragment.
    bool FragmentOfStarterTower(const ItemId& fragment) const {
        for (const auto& tower : _set.BuildingConfiguration->_towerSpecifications) {
            if (tower.RelatedFragment != fragment) continue;
            for (const auto& item : _set.ItemConfiguration->_towerItemSpecifications) {
                if (item->RelatedTower == tower.BuildingId && item->UnlockAtChapterNumber == 0) return true;
            }
        }
        return false;
    }

    // ---- stats -------------------------------------------------------------------------------

    void CheckStats() {
        const StatConfiguration& stats = *_set.StatConfiguration;
        // The main stats are collected in the first loop because everything after it is tested
        // against them: descriptions, modifiers and the stats of each tower. Only known ids get
        // in.
        std::set<std::string> mains;
        for (size_t i = 0; i < stats._statSpecifications.size(); ++i) {
            const auto& record = stats._statSpecifications[i];
            const std::string path = At("_statSpecifications", i);
            if (Known(stats, path + ".StatId", record.StatId, "stat id")) mains.insert(record.StatId.ToString());
            // Negated so that NaN in either bound is reported too. Equal bounds are accepted and
            // fix the stat to one value.
            if (!(record.MinValue <= record.MaxValue)) Report(stats, path, "MinValue must not be above MaxValue");
            // A tower fires once every 1 / attack speed seconds: the clamp must keep it above 0.
            if (record.StatId == StatId::TowerAttackSpeed) Positive(stats, path + ".MinValue", record.MinValue);
        }
        // Main stats and UI descriptions must match both ways: this loop finds a stat without a
        // description, and the next one a description without a stat.
        for (const std::string& main : mains) {
            bool found = false;
            for (const auto& ui : stats._statUIDescriptions) found = found || ui.StatId.ToString() == main;
            if (!found) Report(stats, "_statUIDescriptions", "has no entry for the main stat " + main);
        }
        for (size_t i = 0; i < stats._statUIDescriptions.size(); ++i) {
            const auto& ui = stats._statUIDescriptions[i];
            if (Known(stats, At("_statUIDescriptions", i) + ".StatId", ui.StatId, "stat id") && !mains.contains(ui.StatId.ToString())) {
                Report(stats, At("_statUIDescriptions", i) + ".StatId", ui.StatId.ToString() + " is not a main stat of _statSpecifications");
            }
        }
        // A tower's final stats are read for these four.
        const StatId towerStats[] = {StatId::TowerAttackDamage, StatId::TowerAttackSpeed, StatId::TowerAttackRange, StatId::TowerBlastRadius};
        for (const StatId& id : towerStats) {
            if (!mains.contains(id.ToString())) Report(stats, "_statSpecifications", "has no range for " + id.ToString());
        }
        // Filled while the towers' stats are checked and read at the end, where each tower of the
        // building configuration must be found in it.
        std::set<std::string> towersWithStats;
        for (const auto& tower : stats._towerStats) {
            const TowerStatSpecification& t = *tower;
            if (Known(t, "TowerId", t.TowerId, "building id")) {
                if (!_set.BuildingConfiguration->IsTower(t.TowerId)) Report(t, "TowerId", Quoted(t.TowerId.ToString()) + " is not a tower");
                if (!towersWithStats.insert(t.TowerId.ToString()).second) Report(t, "TowerId", "the tower has stats twice; the second is never read");
            }
            // Starts as a copy of the main stats and gets the sub-stats of this tower's own
            // modifiers, so a sub-stat declared by one tower is not accepted for another. It must
            // be complete before the stat lists are checked.
            std::set<std::string> own(mains);
            for (size_t m = 0; m < t.AdditionalStatModifiers.size(); ++m) {
                const auto& modifier = t.AdditionalStatModifiers[m];
                const std::string path = At("AdditionalStatModifiers", m);
                if (Known(t, path + ".MainStatId", modifier.MainStatId, "stat id") && !mains.contains(modifier.MainStatId.ToString())) {
                    Report(t, path + ".MainStatId", modifier.MainStatId.ToString() + " is not a main stat of _statSpecifications");
                }
                for (size_t k = 0; k < modifier.ModifiersExceptMainStat.size(); ++k) {
                    if (Known(t, At(path + ".ModifiersExceptMainStat", k), modifier.ModifiersExceptMainStat[k], "stat id")) {
                        own.insert(modifier.ModifiersExceptMainStat[k].ToString());
                    }
                }
            }
            // Used for base values, level bonuses and tier bonuses. With absolute set, a stat must
            // be of the type Base and not below 0; bonuses may be of other types and may be
            // negative.
            auto statList = [&](const std::string& member, const std::vector<Stat>& list, bool absolute) {
                for (size_t s = 0; s < list.size(); ++s) {
                    const std::string path = At(member, s);
                    if (Known(t, path + ".StatId", list[s].StatId, "stat id") && !own.contains(list[s].StatId.ToString())) {
                        Report(t, path + ".StatId", list[s].StatId.ToString() + " is neither a main stat nor one of this tower's sub-stats");
                    }
                    if (absolute && list[s].Type != StatType::Base) Report(t, path + ".Type", "base values must be of the type Base");
                    if (absolute ? list[s].Value < 0.0f : !std::isfinite(list[s].Value)) {
                        Report(t, path + ".Value", "must not be below 0");
                    }
                }
            };
            statList("BaseStats", t.BaseStats, true);
            statList("BonusStatPerLevel", t.BonusStatPerLevel, false);
            for (size_t b = 0; b < t.TierStatBonuses.size(); ++b) {
                if (!HasTier(t.TierStatBonuses[b].Tier)) Report(t, At("TierStatBonuses", b) + ".Tier", "is not a tier of _tierSpecifications");
                statList(At("TierStatBonuses", b) + ".Bonus", t.TierStatBonuses[b].Bonus, false);
            }
            for (const StatId& id : towerStats) {
                // A null StatId in the result means that the list has no such stat. The blast
                // radius may be missing, so a tower can do without one, but damage, speed and
                // range need a base value.
                if (StatArrayExtensions::GetStatOrDefault(t.BaseStats, id).StatId.IsNull() && id != StatId::TowerBlastRadius) {
                    Report(t, "BaseStats", "has no base value for " + id.ToString());
                }
            }
        }
        // Closes the circle between the two assets: the loop above refuses stats for something
        // that is not a tower, and this one finds towers that have no stats.
        for (const auto& tower : _set.BuildingConfiguration->_towerSpecifications) {
            if (!towersWithStats.contains(tower.BuildingId.ToString())) {
                Report(stats, "_towerStats", "has no stats for the tower " + tower.BuildingId.ToString());
            }
        }
    }

    // Only a reference, so the set must outlive the Checker.
    const ConfigurationSet& _set;
    std::vector<std::string> _problems;
    // Keyed by the text of the item id. Empty until AllItems is first called, and not refreshed
    // afterwards, so the items must not change during a run.
    std::map<std::string, const ItemSpecification*> _allItems;
};

} // namespace

// A temporary Checker for each call, so nothing is carried over from one check to the next. An
// empty result means that no rule was broken.
std::vector<std::string> ConfigurationValidator::Check(const ConfigurationSet& set) { return Checker(set).Run(); }

// Throws once with all problems, so that they can be mended together instead of one for each
// start. The message has the heading on its first line and then one indented line for each
// problem; without problems it returns quietly.
void ConfigurationValidator::Validate(const ConfigurationSet& set) {
    const std::vector<std::string> problems = Check(set);
    if (problems.empty()) return;
    std::string message = "The configuration cannot be used:";
    for (const std::string& problem : problems) message += "\n  " + problem;
    throw ConfigurationError(message);
}

} // namespace varnok
