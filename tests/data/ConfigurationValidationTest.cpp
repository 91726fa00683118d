/*
 * Breaks the shipped configuration in one place at a time and checks that loading or validation
 * reports the file, the field and the reason. Each case works on its own temporary copy: Edit or
 * Write changes a file, then Problem loads the whole set, validates it and returns the error text.
 * An untouched copy must yield no error, and that baseline is what ties a reported problem to the
 * edit. The paths and expected texts use positions in the shipped files, so reordering that data
 * means updating the cases.
 */
#include "data/config/ConfigurationLoader.h"
#include "data/config/ConfigurationValidator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

using namespace varnok;
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// A copy of the shipped configuration in a folder of its own, for breaking one file at a time.
class ConfigurationCopy {
public:
    // The random number in the name keeps copies apart, so test processes running side by side do
    // not share a folder. The copy is recursive because some assets lie in subfolders such as
    // Cards and TowerStats.
    ConfigurationCopy() {
        _folder = fs::temp_directory_path() / ("varnok-config-" + std::to_string(std::random_device{}()));
        fs::create_directories(_folder);
        fs::copy(fs::path(VARNOK_SOURCE_ASSETS_DIR) / "Configurations", _folder, fs::copy_options::recursive);
    }
    // The overload with an error code does not throw when a file cannot be removed; an exception
    // leaving a destructor would end the test program.
    ~ConfigurationCopy() {
        std::error_code ec;
        fs::remove_all(_folder, ec);
    }
    const fs::path& Folder() const { return _folder; }

    // The asset is named relative to the folder and without ".json", so "Cards/BuildIceTower"
    // reaches into a subfolder. The JSON type keeps the order of keys, so rewriting a file changes
    // nothing but the edit.
    void Edit(const std::string& asset, const std::function<void(Json&)>& change) const {
        const fs::path path = _folder / (asset + ".json");
        Json json;
        {
            // The inner scope closes the reader before the same file is opened again for writing,
            // which truncates it.
            std::ifstream in(path);
            json = Json::parse(in);
        }
        change(json);
        // The stream is a temporary, so it is flushed and closed at the end of this statement, and
        // a following Problem call reads the complete file.
        std::ofstream(path) << json.dump(2);
    }
    // Writes raw text, for content that is not valid JSON and so cannot come out of Edit.
    void Write(const std::string& asset, const std::string& text) const { std::ofstream(_folder / (asset + ".json")) << text; }

    // What loading and checking the copy says, or "" when it is fine.
    std::string Problem() const {
        // Only resource errors become text. Any other exception leaves this method and fails the
        // test, so a loader that lets a foreign error type through is noticed.
        try {
            // Validation needs the loaded set, so an error thrown while loading ends the run
            // before any validation message can appear.
            auto set = ConfigurationLoader(_folder).LoadAll();
            ConfigurationValidator::Validate(*set);
        } catch (const engine::ResourceError& e) {
            return e.what();
        }
        return "";
    }

private:
    fs::path _folder;
};

// Reaches a nested value by a path such as "/_perks/5/PreRequisite". On a JSON value that is not
// const, a missing member is created and not reported, so a misspelled path adds a stray field and
// leaves the intended one untouched.
Json& At(Json& json, const std::string& pointer) { return json[Json::json_pointer(pointer)]; }

} // namespace

// The temporary copy lives until the end of the statement, so its folder still exists while
// Problem reads it.
TEST(ConfigurationValidationTest, AnUntouchedCopyIsFine) { EXPECT_EQ(ConfigurationCopy().Problem(), ""); }

TEST(ConfigurationValidationTest, ABrokenFileFailsWithItsPathAndTheField) {
    struct Case {
        // The asset that is edited, without its extension. It may differ from the file that gets
        // the blame.
        std::string asset;
        std::function<void(Json&)> change;
        // The file the message must name. Removing a boost record is reported at the card that
        // refers to it, and removing a store product at the shop item that sells it, since that is
        // where the broken reference stands.
        std::string file;
        std::string message;
    };
    // The rows cover values of the wrong type or missing, numbers out of range, ids that are
    // unknown or given twice, references to assets or records that are not there, and rules that
    // span several entries or files. A message may be cut short, as in "must be from", because it
    // is matched as a part of the whole text.
    const Case cases[] = {
        {"EnemyConfiguration", [](Json& j) { At(j, "/_enemySpecifications/0/BaseHealth") = "lots"; }, "EnemyConfiguration.json",
         "field \"_enemySpecifications[0].BaseHealth\": must be a number"},
        {"EnemyConfiguration", [](Json& j) { At(j, "/_enemySpecifications/4/BaseAttackSpeed") = 0; }, "EnemyConfiguration.json",
         "field \"_enemySpecifications[4].BaseAttackSpeed\": must be above 0"},
        {"StatConfiguration", [](Json& j) { At(j, "/_statSpecifications/1/MinValue") = 0; }, "StatConfiguration.json",
         "field \"_statSpecifications[1].MinValue\": must be above 0"},
        {"SkillConfiguration", [](Json& j) { At(j, "/_skillSpecifications/0/DamageStep") = 0; }, "SkillConfiguration.json",
         "field \"_skillSpecifications[0].DamageStep\": must be above 0"},
        {"SkillConfiguration", [](Json& j) { At(j, "/_skillSpecifications/1/CooldownInSeconds") = -1; }, "SkillConfiguration.json",
         "field \"_skillSpecifications[1].CooldownInSeconds\": must be above 0"},
        {"SkillConfiguration", [](Json& j) { At(j, "/_skillSpecifications/1/Duration") = 0; }, "SkillConfiguration.json",
         "field \"_skillSpecifications[1].Duration\": must be above 0"},
        {"EnemyConfiguration", [](Json& j) { At(j, "/_enemySpecifications/2").erase("EnemyId"); }, "EnemyConfiguration.json",
         "field \"_enemySpecifications[2].EnemyId\": is missing"},
        {"Cards/BuildIceTower", [](Json& j) { j["BuildingToPlace"] = "IceCastle"; }, "Cards/BuildIceTower.json",
         "field \"BuildingToPlace\": \"IceCastle\" is not a known building id"},
        {"BoostConfiguration", [](Json& j) { At(j, "/_boostSpecifications").erase(6); }, "Cards/BoostIceTowersDamageBy1.json",
         "field \"BoostId\": the boost \"BoostIceTowersDamageBy1\" has no record in the boost configuration"},
        {"ItemConfiguration", [](Json& j) { At(j, "/_miscItems").push_back(At(j, "/_miscItems/1")); }, "ItemConfiguration.json",
         "field \"_miscItems[2].Id\": the item id \"GoldKey\" is given twice (first at _miscItems[1].Id)"},
        {"ItemConfiguration", [](Json& j) { At(j, "/_towerItemSpecifications/0/RelatedTower") = "Straight1X1Path"; }, "ItemConfiguration.json",
         "field \"_towerItemSpecifications[0].RelatedTower\": \"Straight1X1Path\" is not a tower"},
        {"ItemConfiguration", [](Json& j) { At(j, "/_containers/0/ItemContents/0/ItemId") = "BronzeKey"; }, "ItemConfiguration.json",
         "field \"_containers[0].ItemContents[0].ItemId\": \"BronzeKey\" is not a known item id"},
        {"ItemConfiguration", [](Json& j) { At(j, "/_tierSpecifications/1") = "Tiers/Legendary"; }, "ItemConfiguration.json",
         "field \"_tierSpecifications[1]\": names the asset \"Tiers/Legendary\", which is missing"},
        {"ItemConfiguration", [](Json& j) { At(j, "/_upgradeSpecifications/LevelSpecifications").erase(6); }, "ItemConfiguration.json",
         "field \"_upgradeSpecifications.LevelSpecifications\": has no price for level 7"},
        {"LevelConfiguration", [](Json& j) { At(j, "/_worldSpecifications/2/WaveSpecifications/3/SpawnOrder") = Json::array(); },
         "LevelConfiguration.json", "field \"_worldSpecifications[2].WaveSpecifications[3].SpawnOrder\": wave 4 of Forest has no enemy"},
        {"LevelConfiguration", [](Json& j) { At(j, "/_worldSpecifications/3/WaveSpecifications/0/SpawnOrder/0/0") = "Goblin"; },
         "LevelConfiguration.json",
         "field \"_worldSpecifications[3].WaveSpecifications[0].SpawnOrder[0].EnemyId\": \"Goblin\" is not a known enemy id"},
        {"LevelConfiguration", [](Json& j) { At(j, "/_worldSpecifications/2/EnemyDifficultyCurves/0/HealthCurve") = Json::array(); },
         "LevelConfiguration.json",
         "field \"_worldSpecifications[2].EnemyDifficultyCurves[0].HealthCurve\": is not defined (a curve needs at least one key)"},
        {"LevelConfiguration", [](Json& j) { At(j, "/_worldSpecifications/2/EnemyDifficultyCurves/1/HealthCurve/2/1") = -3; },
         "LevelConfiguration.json", "field \"_worldSpecifications[2].EnemyDifficultyCurves[1].HealthCurve[2].value\": must be from"},
        {"LevelConfiguration", [](Json& j) { At(j, "/_worldSpecifications/2/EnemyDifficultyCurves/1/HealthCurve/2/0") = 0.25; },
         "LevelConfiguration.json",
         "field \"_worldSpecifications[2].EnemyDifficultyCurves[1].HealthCurve[2]\": keys must be in increasing time order"},
        {"LevelConfiguration",
         [](Json& j) {
             // Taken as a copy, since a reference into the array would no longer point at this
             // world after the erase below.
             Json daily = At(j, "/_worldSpecifications/0");
             At(j, "/_worldSpecifications").erase(0);
             // The first world moves to the end, so the count stays the same and the world now
             // stands at index 5, right after Dungeon.
             At(j, "/_worldSpecifications").push_back(daily);
         },
         "LevelConfiguration.json",
         "field \"_worldSpecifications[5].LevelType\": a daily-challenge world must not follow Dungeon, or clearing it would unlock the daily challenge"},
        {"QuestConfiguration", [](Json& j) { At(j, "/_waveReachRewards/3/Reward") = "SilverKey"; }, "QuestConfiguration.json",
         "field \"_waveReachRewards[3].Reward\": a wave reward must be a container item"},
        {"QuestConfiguration", [](Json& j) { At(j, "/_waveReachRewards/1/TargetWave") = 25; }, "QuestConfiguration.json",
         "field \"_waveReachRewards[1].TargetWave\": wave 25 is not one of the 20 waves of Forest"},
        {"PerkConfiguration", [](Json& j) { At(j, "/_perks/5/PreRequisite") = "TowerAttackDamage12"; }, "PerkConfiguration.json",
         "field \"_perks[5].PreRequisite\": \"TowerAttackDamage12\" is not a known perk id"},
        {"ShopConfiguration", [](Json& j) { At(j, "/DailyShopSpecification/MustHaves/0/ShopItem/ItemId") = "SupplyChest"; },
         "ShopConfiguration.json",
         "field \"DailyShopSpecification.MustHaves[0].ShopItem.ItemId\": a daily deal must be an item bought with currency"},
        {"ShopConfiguration",
         [](Json& j) {
             // Every weight is set to 0 because the rule is about their sum; the expected message
             // sits on the list and not on one entry.
             for (Json& discount : At(j, "/DailyShopSpecification/PossibleDiscounts")) discount["Weight"] = 0;
         },
         "ShopConfiguration.json",
         "field \"DailyShopSpecification.PossibleDiscounts\": the weights add up to 0: no entry can be drawn by its chance"},
        {"ShopConfiguration", [](Json& j) { At(j, "/DailyShopSpecification/RandomContent/ItemData") = Json::array(); },
         "ShopConfiguration.json",
         "field \"DailyShopSpecification\": needs random deals and discounts to fill more slots than the must-haves"},
        {"ShopConfiguration", [](Json& j) { At(j, "/DailyShopSpecification/MustHaves/1/Stock") = 0; }, "ShopConfiguration.json",
         "field \"DailyShopSpecification.MustHaves[1].Stock\": must be above 0"},
        {"ItemConfiguration", [](Json& j) { At(j, "/_shopItems/2/ItemContents/1/Count") = 3; }, "ItemConfiguration.json",
         "field \"_shopItems[2].ItemContents[1].Count\": a drop table is drawn once for each entry: list it again for more draws (Count 1)"},
        {"EnergyConfiguration", [](Json& j) { j["EnergyRegenIntervalInMinutes"] = 0; }, "EnergyConfiguration.json",
         "field \"EnergyRegenIntervalInMinutes\": must be above 0 (is 0)"},
        {"PerkConfiguration",
         [](Json& j) {
             // Every perk leaves the right column. Without this check such data would surface
             // later, as the error GetFirstRightColumnPerk throws when it finds none.
             for (Json& ui : At(j, "/_perkUISpecifications")) ui["PlaceRightColumn"] = false;
         },
         "PerkConfiguration.json",
         "field \"_perkUISpecifications\": the perk tab needs a perk in the right column (PlaceRightColumn true)"},
        {"StatConfiguration", [](Json& j) { j["_towerStats"].erase(2); }, "StatConfiguration.json",
         "field \"_towerStats\": has no stats for the tower RocketTower"},
        {"TowerStats/LaserTower", [](Json& j) { At(j, "/BaseStats/0/StatId") = "IceTowerAttackDamage"; }, "TowerStats/LaserTower.json",
         "field \"BaseStats[0].StatId\": IceTowerAttackDamage is neither a main stat nor one of this tower's sub-stats"},
        {"ItemConfiguration",
         [](Json& j) {
             Json& chances = At(j, "/_dropTables/0/ItemChances");
             // Copied out before the next line replaces the array that holds it.
             Json tesla = chances[8];
             // The drop table keeps a single entry, one that a new player cannot be given. The
             // table is not empty, so the message concerns who can receive the items and not a
             // missing list.
             chances = Json::array({tesla});
         },
         "ItemConfiguration.json", "field \"_dropTables[0].ItemChances\": holds nothing a new player can be given"},
        {"ItemConfiguration",
         [](Json& j) {
             for (Json& item : At(j, "/_shopItems")) {
                 // The item is found by its id here, but the expected message names index 13, so
                 // moving it in the shipped file still breaks this case.
                 if (item["Id"] == "GemPack3") item["ProductId"] = "gem_pack_9";
             }
         },
         "ItemConfiguration.json", "field \"_shopItems[13].ProductId\": \"gem_pack_9\" is not a known store product id"},
        {"InAppPurchaseConfiguration", [](Json& j) { At(j, "/DefinedProducts/8/ProductType") = "Consumable"; }, "ShopConfiguration.json",
         "field \"_shopGroupSpecifications[0].ShopItems[2].ItemId\": a chapter pack is bought once: its product must be NonConsumable"},
        {"InAppPurchaseConfiguration", [](Json& j) { At(j, "/DefinedProducts").erase(3); }, "ItemConfiguration.json",
         "field \"_shopItems[13].ProductId\": \"gem_pack_3\" is not one of the defined products of the purchase configuration"},
        {"InAppPurchaseConfiguration", [](Json& j) { At(j, "/DefinedProducts/0/ProductType") = "Forever"; }, "InAppPurchaseConfiguration.json",
         "field \"DefinedProducts[0].ProductType\": \"Forever\" is not one of Consumable, NonConsumable, Subscription"},
        {"SkillConfiguration", [](Json& j) { j["_skillSpecifications"] = Json::array(); }, "SkillConfiguration.json",
         "field \"_skillSpecifications\": must hold at least one skill"},
        {"TowerStats/CatapultTower", [](Json& j) { At(j, "/TierStatBonuses/1/Bonus") = nullptr; }, "TowerStats/CatapultTower.json",
         "field \"TierStatBonuses[1].Bonus\": must be an array"},
        {"GameConfiguration", [](Json& j) { j["StatConfiguration"] = "Stats"; }, "GameConfiguration.json",
         "field \"StatConfiguration\": names the asset \"Stats\", which is missing"},
        {"GameConfiguration", [](Json& j) { j["SkillConfiguration"] = "../SkillConfiguration"; }, "GameConfiguration.json",
         "field \"SkillConfiguration\": \"../SkillConfiguration\" is not a valid asset name"},
    };
    for (const Case& c : cases) {
        // A fresh copy for every case keeps one edit from showing up in the next; its folder is
        // removed at the end of the pass.
        ConfigurationCopy copy;
        copy.Edit(c.asset, c.change);
        const std::string problem = copy.Problem();
        // Searches for "path: message" as one piece, so the right text reported against the wrong
        // file does not pass. Other problems may stand around it, since one edit can break more
        // than one rule.
        EXPECT_NE(problem.find((copy.Folder() / c.file).string() + ": " + c.message), std::string::npos)
            << c.asset << " says:\n" << problem;
    }
}

TEST(ConfigurationValidationTest, AFileThatIsNotJsonNamesItselfAndThePlace) {
    ConfigurationCopy copy;
    // The doubled comma makes the text invalid JSON, so it goes through Write.
    copy.Write("SkillConfiguration", "{\"_skillSpecifications\": [ {\"SkillId\": \"RainFireballOnArea\",, } ]}");
    const std::string problem = copy.Problem();
    // Searching backwards from position 0 can only match at the very start, so this requires the
    // message to begin with the path of the file.
    EXPECT_EQ(problem.rfind((copy.Folder() / "SkillConfiguration.json").string() + ": ", 0), 0u) << problem;
    // These words come from the JSON library's own error text, which also carries the position of
    // the fault.
    EXPECT_NE(problem.find("parse error"), std::string::npos) << problem;
}

TEST(ConfigurationValidationTest, EveryProblemIsListedNotOnlyTheFirst) {
    ConfigurationCopy copy;
    // Both edits leave valid numbers in place, so the file still loads and the two faults are left
    // for the validator to gather into one message.
    copy.Edit("EnemyConfiguration", [](Json& j) {
        At(j, "/_enemySpecifications/0/BaseHealth") = -5;
        At(j, "/_enemySpecifications/1/BaseMovementSpeed") = 0;
    });
    const std::string problem = copy.Problem();
    // The search text begins inside the field name and leaves out the path. It does include the
    // rejected value, so -5 and 0 must each be shown with their own field.
    EXPECT_NE(problem.find("_enemySpecifications[0].BaseHealth\": must be above 0 (is -5)"), std::string::npos) << problem;
    EXPECT_NE(problem.find("_enemySpecifications[1].BaseMovementSpeed\": must be above 0 (is 0)"), std::string::npos) << problem;
}
