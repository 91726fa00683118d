// Every kind of data file the game reads complains about a broken field in the same form:
// <file>: field "<field>": <what is wrong>.

#include "battle/enemies/EnemyTemplates.h"
#include "battle/level/LevelTemplates.h"
#include "core/gamesystem/GameSystemConfiguration.h"
#include "core/pool/TvkPoolController.h"
#include "core/ui/UiSprites.h"
#include "data/config/ConfigurationLoader.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/DataNode.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ParticleSettings.h"
#include "engine/ui/UITheme.h"
#include "platform/StandInAdMediation.h"
#include "platform/StandInStore.h"
#include "progression/loading/LoadingPanelLayout.h"
#include "services/ads/TvkAdController.h"
#include "services/startup/ServiceSettings.h"

#include "AssetsCopyTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Each test here puts a broken JSON file into the fixture's asset folder, hands it to the reader
// the game itself uses and checks the text of the engine::ResourceError that comes back. Write and
// the readers meet only through the resource name, so a file has to be written before its reader
// runs and a later case may overwrite an earlier one. The first test checks only how a message
// begins, over many kinds of file. The other two cover trouble found before a reader looks at its
// fields: bad numbers, repeated members, deep nesting, broken text and a wrong root.
class DataFileErrorsTest : public testsupport::AssetsCopyTest {
protected:
    DataFileErrorsTest() : AssetsCopyTest("data-errors") {}
    // The stream is a temporary, so the file is flushed and closed at the semicolon and complete
    // when a reader opens it. A resource such as "Levels/Broken" needs its folder to exist
    // already, since ofstream creates files but no folders.
    void Write(const std::string& resource, const std::string& text) const { std::ofstream(_root / (resource + ".json")) << text; }
};

TEST_F(DataFileErrorsTest, EachKindOfDataFileNamesTheFileAndTheFieldTheSameWay) {
    // One broken file and the reader that must refuse it. The resource has no ".json", and the
    // field is the path expected in the message, with dots between members and zero-based indexes
    // in brackets.
    struct Case {
        const char* resource;
        const char* text;
        const char* field;
        std::function<void(const std::string& resource)> read;
    };
    // Adapts readers that take parsed JSON and a file name instead of a resource name. The
    // DataFile stays a local until the reader returns, so the JSON it hands over remains alive
    // during the call.
    auto viaFile = [](auto fromJson) {
        return [fromJson](const std::string& resource) {
            const engine::DataFile file = engine::DataFile::Load(resource);
            fromJson(file.Root().Json(), file.File());
        };
    };
    // Adapts the level and building builders, which need an object to build on. The scratch object
    // is switched off before the builder puts anything on it.
    auto built = [](engine::Object* (*build)(const std::string&, engine::Object*)) {
        return [build](const std::string& r) {
            engine::Object* scratch = engine::Object::Create("TemplateCheck");
            scratch->SetActive(false);
            build(r, scratch);
        };
    };
    // Each text is meant to fail at the one named field. In the first, rows holds ".." and then
    // the number 5, so the path ends in rows[1], the second entry. Several cases share the name
    // BrokenStart, which works because each is written just before it is read.
    const std::vector<Case> cases = {
        {"Levels/Broken", R"({"name": "Broken", "behaviour": "Campaign", "map": {"origin": [0, 0, 0], "rows": ["..", 5]}})", "map.rows[1]",
         built(&varnok::BattleTemplates::BuildLevel)},
        {"Levels/BrokenSky", R"({"name": "Broken", "behaviour": "Campaign", "sky": "PurpleSky"})", "sky", built(&varnok::BattleTemplates::BuildLevel)},
        {"Buildings/Broken", R"({"type": "Tower", "buildingId": "RocketTower", "sideBuildPoints": [[1, 0, "up"]]})", "sideBuildPoints[0]",
         built(&varnok::BattleTemplates::BuildBuilding)},
        {"BrokenEnemies", R"({"projectile": {"model": "EnemyProjectile"}, "enemies": [{"EnemyId": "Wolf", "throwPoints": [[0, "up", 1]]}]})",
         "enemies[0].throwPoints[0]", [](const std::string& r) { varnok::EnemyTemplates::Read(r); }},
        {"BrokenStart", R"({"inventory": {"_currencies": {"Coin": 1, "Gem": 1, "Energy": 1}, "_items": [], "_currentInstanceId": -4}})",
         "inventory._currentInstanceId", [](const std::string& r) { varnok::PlayerDataController::ReadStartingRecord(r); }},
        {"BrokenStart", R"({"inventory": {"_currencies": {"Coin": -300, "Gem": 1, "Energy": 1}}})", "inventory._currencies.Coin",
         [](const std::string& r) { varnok::PlayerDataController::ReadStartingRecord(r); }},
        {"BrokenStart", R"({"inventory": {"_currencies": {"Coin": 1}}, "unfinishedLevelData": {"isValid": true}})", "unfinishedLevelData.isValid",
         [](const std::string& r) { varnok::PlayerDataController::ReadStartingRecord(r); }},
        {"models/Broken", R"({"parts": [{"name": "A", "primitive": "box", "color": "white", "slot": "two"}]})", "parts[0].slot",
         [](const std::string& r) { engine::ModelLibrary::Load(r.substr(r.find('/') + 1)); }},
        {"animations/Broken", R"({"states": [{"name": "A", "length": "long"}]})", "states[0].length",
         [](const std::string& r) { engine::AnimatorController::Load(r.substr(r.find('/') + 1)); }},
        {"particles/Broken", R"({"startColor": "reddish"})", "startColor",
         [](const std::string& r) { engine::ParticleSettings::Load(r.substr(r.find('/') + 1)); }},
        {"BrokenPhysics", R"({"layers": {"3": 7}})", "layers.3", [](const std::string& r) { engine::LayerMask::LoadSettings(r); }},
        {"BrokenTheme", R"({"fontSize": "big"})", "fontSize", viaFile(&engine::ui::UITheme::FromJson)},
        {"BrokenSprites", R"({"sprites": {"Coin": {"scale": 0}}})", "sprites.Coin.scale", viaFile(&varnok::UiSprites::FromJson)},
        {"BrokenSystems", R"({"_alwaysOnSystems": ["TvkUIController", 3]})", "_alwaysOnSystems[1]",
         [](const std::string& r) { varnok::GameSystemConfiguration::Load(r); }},
        {"BrokenPools", R"({"keyData": ["Wolf"], "valueData": [{"PoolElementTemplate": "Wolf", "InitialAmountInPool": -2}]})",
         "valueData[0].InitialAmountInPool", [](const std::string& r) { varnok::TvkPoolController::LoadOrders(r); }},
        {"BrokenServices", R"({"notification": {"pushServiceProductId": false}})", "notification.pushServiceProductId",
         [](const std::string& r) { varnok::ServiceSettings::Load(r); }},
        {"BrokenPanels", R"({"title": "VARNOK", "subtitle": ["TOWER"]})", "subtitle",
         [](const std::string& r) { varnok::LoadingPanelLayout::LoadTexts(r); }},
        {"services/BrokenStore", R"({"products": [{"id": "gem_pack_1", "title": "Gems", "price": "cheap", "currency": "USD"}]})",
         "products[0].price", viaFile(&platform::StandInStore::Script::FromJson)},
        {"services/BrokenNetwork", R"({"fillRate": 2})", "fillRate", viaFile(&platform::StandInAdMediation::Script::FromJson)},
        {"BrokenAds", R"({"_rewardedAdControllerInitializationData": {"EditorSimulationMode": "Sometimes"}})",
         "_rewardedAdControllerInitializationData.EditorSimulationMode", [](const std::string& r) {
             const engine::DataFile file = engine::DataFile::Load(r);
             // This reader is a method of a component, so an object has to be made to carry it
             // before the data can be handed over.
             engine::Object::Create("Ads")->AddComponent<varnok::TvkAdController>()->LoadEditorData(file.Root().Json(), file.File());
         }},
        {"Configurations/EnergyConfiguration", R"({"MaxEnergyAmount": "full", "EnergyRegenIntervalInMinutes": 5})",
         "MaxEnergyAmount", [this](const std::string&) { varnok::ConfigurationLoader(_root / "Configurations").LoadAll(); }},
    };
    for (const Case& c : cases) {
        // The cases share the same assertions, so a failure needs the resource name beside it to
        // tell which one broke.
        SCOPED_TRACE(c.resource);
        Write(c.resource, c.text);
        // The full path is asked of the engine and not put together here, because the message has
        // to name the file as the engine resolves it.
        const std::string file = engine::Resources::PathOf(c.resource).string();
        try {
            c.read(c.resource);
            // Reached only when the reader returned without throwing. ADD_FAILURE does not end the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const engine::ResourceError& e) {
            // rfind with position 0 matches only at the very start, so this is a starts-with
            // check. The empty description leaves just the shared beginning with file and field,
            // and each reader stays free to word the problem in its own way.
            EXPECT_EQ(std::string(e.what()).rfind(engine::DescribeField(file, c.field, ""), 0), 0u) << e.what();
        }
    }
}

TEST_F(DataFileErrorsTest, ANumberTooLargeADoubledMemberAndDeepNestingNameTheFile) {
    struct Case {
        std::string text;
        std::string expected; // the whole message after "<file>: "
    };
    // The brackets are balanced, so depth is the only thing wrong with this text.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string depthPath = "_alwaysOnSystems";
    // The way to the container that opens level 101: the root object holds the list, which nests 99 more.
    for (int i = 0; i < engine::Resources::MaxJsonDepth - 1; ++i) depthPath += "[0]";
    // 1e999 is beyond the range of a double, which ends near 1.8e308. In the third case another
    // member stands between the two equal names, so comparing a name only with the one before it
    // would miss the repeat. The fourth puts the repeat inside an object in a list, where the path
    // must carry the index too.
    const std::vector<Case> cases = {
        {R"({"_alwaysOnSystems": ["TvkUIController", 1e999]})", "field \"_alwaysOnSystems[1]\": is a number out of range (number overflow parsing '1e999')"},
        {R"({"_mainSceneSystems": [], "_gameSceneSystems": {"a": -1e999}})", "field \"_gameSceneSystems.a\": is a number out of range (number overflow parsing '-1e999')"},
        {R"({"_alwaysOnSystems": ["TvkUIController"], "_mainSceneSystems": [], "_alwaysOnSystems": []})",
         "field \"_alwaysOnSystems\": is written twice"},
        {R"({"_gameSceneSystems": [{"a": 1, "a": 2}]})", "field \"_gameSceneSystems[0].a\": is written twice"},
        {R"({"_alwaysOnSystems": )" + deep + "}", "field \"" + depthPath + "\": is nested deeper than 100 levels"},
    };
    // All the cases reuse this one file name, so the path is worked out once.
    const std::string file = engine::Resources::PathOf("BrokenSystems").string();
    for (const Case& c : cases) {
        Write("BrokenSystems", c.text);
        try {
            varnok::GameSystemConfiguration::Load("BrokenSystems");
            // The nested case is over 200,000 characters long, so only the start of a text is
            // printed.
            ADD_FAILURE() << "accepted " << c.text.substr(0, 80);
        } catch (const engine::ResourceError& e) {
            // The whole message is compared here, unlike in the test above, so a change of wording
            // in the parse errors has to be made in this table as well.
            EXPECT_EQ(std::string(e.what()), file + ": " + c.expected);
        }
    }
    // The configuration's own files go through the same parse.
    Write("Configurations/EnergyConfiguration", R"({"MaxEnergyAmount": 30, "EnergyRegenIntervalInMinutes": 5, "MaxEnergyAmount": 40})");
    try {
        // LoadAll reads the other configuration files too. They are untouched copies, and the
        // exact comparison below holds only while none of them adds a problem of its own.
        varnok::ConfigurationLoader(_root / "Configurations").LoadAll();
        ADD_FAILURE();
    } catch (const engine::ResourceError& e) {
        EXPECT_EQ(std::string(e.what()),
                  (_root / "Configurations" / "EnergyConfiguration.json").string() + ": field \"MaxEnergyAmount\": is written twice");
    }
}

TEST_F(DataFileErrorsTest, AFileThatIsNoJsonOrNoObjectNamesTheFile) {
    // The text ends inside the list, so it fails as JSON before there is a field to name.
    Write("BrokenSystems", R"({"_alwaysOnSystems": [)");
    try {
        varnok::GameSystemConfiguration::Load("BrokenSystems");
        ADD_FAILURE();
    } catch (const engine::ResourceError& e) {
        // Only the file name and the colon are fixed; what follows is left open, as it describes
        // the syntax error.
        EXPECT_EQ(std::string(e.what()).rfind(engine::Resources::PathOf("BrokenSystems").string() + ": ", 0), 0u) << e.what();
    }
    // This is valid JSON, so it gets through the parse and is refused for its root, which is a
    // list. No field is involved, and the message goes straight from the file to the problem.
    Write("BrokenPanels", "[1, 2]");
    try {
        varnok::LoadingPanelLayout::LoadTexts("BrokenPanels");
        ADD_FAILURE();
    } catch (const engine::ResourceError& e) {
        EXPECT_EQ(std::string(e.what()), engine::Resources::PathOf("BrokenPanels").string() + ": must be an object");
    }
}

} // namespace
