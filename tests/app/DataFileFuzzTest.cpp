// Every data file the game reads, damaged many ways (cut short, bytes changed, values of the
// wrong kind, nesting far deeper than any file has), is either still good or refused with
// its file named, and the field named whenever the file is still JSON. Nothing crashes and
// nothing but a data-file error comes out.

#include "battle/enemies/EnemyTemplates.h"
#include "battle/level/LevelTemplates.h"
#include "core/gamesystem/GameSystemConfiguration.h"
#include "core/pool/TvkPoolController.h"
#include "core/ui/UiSprites.h"
#include "data/config/ConfigurationLoader.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/DataNode.h"
#include "engine/Object.h"
#include "engine/ResourceCache.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Model.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/Palette.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UITheme.h"
#include "platform/StandInAdMediation.h"
#include "platform/StandInStore.h"
#include "progression/loading/LoadingPanelLayout.h"
#include "services/ads/TvkAdController.h"
#include "services/startup/ServiceSettings.h"

#include "AssetsCopyTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// How the game reads each data file at launch or on first use, by resource name.
std::function<void()> ReaderOf(const std::string& resource, const fs::path& root) {
    // The slash is part of the match, so "models/Coin" is in "models" while a root file whose name
    // merely starts with that word is not. The lambda captures by reference and is used only
    // inside this function, whereas the returned readers hold copies because they outlive the
    // call.
    auto in = [&](const char* folder) { return resource.rfind(std::string(folder) + "/", 0) == 0; };
    // Cuts off the first folder: "models/Coin" becomes "Coin". Without a slash, find gives npos,
    // adding 1 wraps it to 0, and the whole name is kept.
    auto name = resource.substr(resource.find('/') + 1);
    auto viaFile = [resource](auto fromJson) {
        return [resource, fromJson] {
            const engine::DataFile file = engine::DataFile::Load(resource);
            fromJson(file.Root().Json(), file.File());
        };
    };
    // Whichever configuration file was damaged, the whole set is loaded and then prepared, so a
    // copy counts as good only if it passes both steps.
    if (in("Configurations")) {
        return [root] {
            auto set = varnok::ConfigurationLoader(root / "Configurations").LoadAll();
            varnok::GameConfiguration::Prepare(*set);
        };
    }
    // A level or building is built out of sight, as the launch checks it.
    auto built = [resource](engine::Object* (*build)(const std::string&, engine::Object*)) {
        return [resource, build] {
            engine::Object* scratch = engine::Object::Create("TemplateCheck");
            scratch->SetActive(false);
            build(resource, scratch);
            engine::Object::DestroyImmediate(scratch);
        };
    };
    if (in("Levels")) return built(&varnok::BattleTemplates::BuildLevel);
    if (in("Buildings")) return built(&varnok::BattleTemplates::BuildBuilding);
    if (resource == "EnemyTemplates") return [resource] { varnok::EnemyTemplates::Read(resource); };
    if (resource == "NewPlayerDataTemplate") return [resource] { varnok::PlayerDataController::ReadStartingRecord(resource); };
    if (in("models")) return [name] { engine::ModelLibrary::Load(name); };
    if (in("animations")) return [name] { engine::AnimatorController::Load(name); };
    if (in("particles")) return [name] { engine::ParticleSettings::Load(name); };
    if (in("skies")) return [name] { engine::RenderSettings::LoadSky(name); };
    // Reload replaces the palette shared by the whole program, which is why TearDown reloads it
    // once more.
    if (resource == "Palette") return [] { engine::Palette::Reload(); };
    if (resource == "PhysicsSettings") return [] { engine::LayerMask::LoadSettings(); };
    if (resource == "GameSystemsConfig") return [resource] { varnok::GameSystemConfiguration::Load(resource); };
    if (resource == "PoolOrders") return [resource] { varnok::TvkPoolController::LoadOrders(resource); };
    if (resource == "ServiceSettings") return [resource] { varnok::ServiceSettings::Load(resource); };
    if (resource == "LoadingPanels") return [resource] { varnok::LoadingPanelLayout::LoadTexts(resource); };
    if (resource == "UITheme") return viaFile(&engine::ui::UITheme::FromJson);
    if (resource == "UISprites") return viaFile(&varnok::UiSprites::FromJson);
    if (resource == "services/StoreCatalogue") return viaFile(&platform::StandInStore::Script::FromJson);
    if (resource == "services/AdNetworkStandIn") return viaFile(&platform::StandInAdMediation::Script::FromJson);
    if (resource == "services/TvkAdController") {
        return [resource] {
            const engine::DataFile file = engine::DataFile::Load(resource);
            engine::Object::Create("Ads")->AddComponent<varnok::TvkAdController>()->LoadEditorData(file.Root().Json(), file.File());
        };
    }
    // An empty function tells the caller that this file has no reader here, and the caller skips
    // it.
    return nullptr;
}

// Every value inside a document, as JSON pointers, the root left out.
void Pointers(const Json& value, const std::string& at, std::vector<std::string>& out) {
    // The root's own pointer is the empty string, which is how it is left out. For {"a": {"b":
    // [5]}} the list becomes "/a", "/a/b", "/a/b/0".
    if (!at.empty()) out.push_back(at);
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            std::string key = it.key();
            // JSON pointers write "~" as "~0" and "/" as "~1". The tilde has to go first, or the
            // one in a fresh "~1" would be escaped again. Stepping on by 2 passes the pair just
            // written, without which this loop would find the same tilde forever. "a/b~c" ends as
            // "a~1b~0c".
            for (size_t i = 0; (i = key.find('~', i)) != std::string::npos; i += 2) key.replace(i, 1, "~0");
            for (size_t i = 0; (i = key.find('/', i)) != std::string::npos; i += 2) key.replace(i, 1, "~1");
            Pointers(it.value(), at + "/" + key, out);
        }
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) Pointers(value[i], at + "/" + std::to_string(i), out);
    }
}

// Damaged copies of a file's text; the same seed gives the same copies on every run.
std::vector<std::string> DamagedCopies(const std::string& text, unsigned seed, int perKind) {
    std::mt19937 random(seed);
    // Gives 0 to n - 1, so n must not be 0: n - 1 would wrap to the largest size_t. How the
    // distribution maps the generator's numbers is up to the standard library, so another library
    // may produce other copies from the same seed.
    auto below = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    // Mostly characters that mean something in JSON, so a change tends to hit the structure, and a
    // few bytes that break it in other ways: a control character and bytes that are not valid
    // UTF-8 alone.
    const std::string bytes = "{}[]\",:.-+0123456789eEtfnul \\/\x01\x7f\xc3\xff";
    std::vector<std::string> copies;
    // At least the last character is lost, and a length of 0 gives an empty file.
    for (int i = 0; i < perKind; ++i) copies.push_back(text.substr(0, below(text.size())));
    for (int i = 0; i < perKind; ++i) {
        std::string s = text;
        // The new byte may equal the old one or fall where it does no harm, so such a copy can
        // still be good.
        s[below(s.size())] = bytes[below(bytes.size())];
        copies.push_back(s);
    }
    // The undamaged text must itself be JSON, or parse throws here. The ordered type keeps the
    // members in the file's order when copies are written out.
    const Json doc = Json::parse(text);
    std::vector<std::string> pointers;
    Pointers(doc, "", pointers);
    // A document with no values inside has nothing to replace, and below must not be called with
    // 0.
    if (pointers.empty()) return copies;
    const Json wrong[] = {"text", 7, -1, 1e300, true, nullptr, Json::array(), Json::object(), Json::array({"a", 2})};
    for (int i = 0; i < perKind; ++i) {
        Json damaged = doc;
        // The pointer leads to a value that exists, so this replaces it and adds no member. The
        // new value may happen to be of the right kind, and then the copy can be accepted.
        damaged[Json::json_pointer(pointers[below(pointers.size())])] = wrong[below(std::size(wrong))];
        copies.push_back(damaged.dump(1));
    }
    // A value replaced by brackets nested 100,000 deep.
    Json deep = doc;
    deep[Json::json_pointer(pointers[below(pointers.size())])] = "@deep@";
    std::string deepText = deep.dump();
    // The placeholder is 8 characters with its quotes, which must go too so that the brackets
    // stand as a value and not inside a string. Working on the text avoids dumping a value nested
    // this deep, which the library does by recursion. This is one more copy, so perKind 12 gives
    // 37 in all.
    deepText.replace(deepText.find("\"@deep@\""), 8, std::string(100000, '[') + std::string(100000, ']'));
    copies.push_back(deepText);
    return copies;
}

class DataFileFuzzTest : public testsupport::AssetsCopyTest {
protected:
    DataFileFuzzTest() : AssetsCopyTest("data-fuzz") {}
    void TearDown() override {
        // The caches are emptied so that no later test gets something read from a damaged file.
        // The palette is not among them and is read again after the base has finished its own
        // teardown.
        ForgetWhatWasRead();
        AssetsCopyTest::TearDown();
        engine::Palette::Reload();
    }
    // The caches would otherwise answer from the good copy read before the damage.
    static void ForgetWhatWasRead() {
        // These four match the kinds ReaderOf loads by name: models, animations, particles and
        // skies. Another kind kept in a ResourceCache needs its own line here, or its damaged
        // copies would never be read.
        engine::ResourceCache<engine::Model>::Clear();
        engine::ResourceCache<engine::AnimatorController>::Clear();
        engine::ResourceCache<engine::ParticleSettings>::Clear();
        engine::ResourceCache<engine::SkyGradient::Colors>::Clear();
    }
};

TEST_F(DataFileFuzzTest, EveryDamagedDataFileIsRefusedWithItsFileAndField) {
    std::map<std::string, int> refused, kept;
    // Raised by one for each file that has a reader, so files get different damage. Which file
    // gets which seed follows the order of the directory walk, which the standard leaves open.
    unsigned seed = 20261228;
    for (const auto& entry : fs::recursive_directory_iterator(_root)) {
        if (entry.path().extension() != ".json") continue;
        // "models/Coin.json" under the root becomes "models/Coin", with forward slashes on every
        // platform, as ReaderOf compares them.
        std::string resource = fs::relative(entry.path(), _root).replace_extension().generic_string();
        std::function<void()> read = ReaderOf(resource, _root);
        if (!read) continue;
        const std::string file = entry.path().string();
        std::string original;
        {
            // The inner block closes this stream before the same file is opened for writing.
            std::ifstream in(entry.path());
            original.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // The configuration is read whole for every damaged file, so it gets fewer copies.
        const int perKind = resource.rfind("Configurations/", 0) == 0 ? 3 : 12;
        int index = 0;
        for (const std::string& damaged : DamagedCopies(original, ++seed, perKind)) {
            SCOPED_TRACE(resource + " copy " + std::to_string(index++));
            std::ofstream(entry.path(), std::ios::trunc) << damaged;
            // This has to come after the write and before the read, since a cached object would
            // make a damaged file look accepted.
            ForgetWhatWasRead();
            try {
                read();
                ++kept[resource];
            } catch (const engine::ResourceError& e) {
                ++refused[resource];
                const std::string message = e.what();
                // A file of the copy is named (the configuration lists every problem it found,
                // each with its file); a file that is no longer JSON names itself.
                EXPECT_NE(message.find(_root.string() + "/"), std::string::npos) << message.substr(0, 300);
                // The parser accepts the copy nested 100,000 deep as valid JSON, so a run of 200
                // brackets, well past the 100 levels the game allows, sorts it out. It then needs
                // only its file named, like text that no longer parses.
                const bool stillJson = Json::accept(damaged) && damaged.find(std::string(200, '[')) == std::string::npos;
                if (!stillJson) {
                    EXPECT_NE(message.find(file + ": "), std::string::npos) << message.substr(0, 300);
                } else if (Json::parse(damaged).is_object()) {
                    // A field can be asked for only when the root is an object; a root of another
                    // kind is refused as a whole.
                    EXPECT_NE(message.find(": field \""), std::string::npos) << message.substr(0, 300);
                }
            } catch (const std::exception& e) {
                // Any other standard exception, such as one from the JSON library, means a reader
                // let a raw error through. The failure is recorded and the remaining copies still
                // run.
                ADD_FAILURE() << "not a data-file error: " << e.what();
            }
        }
        // The good text goes back before the next file's turn. Configuration files are read
        // together, so one left damaged would be reported while another is being tested.
        std::ofstream(entry.path(), std::ios::trunc) << original;
    }
    // Each kind of file was read, and damage was found in each.
    for (const char* resource : {"Configurations/GameConfiguration", "models/Coin", "animations/Walker", "particles/EnemyDeath",
                                 "skies/ForestSky", "Palette", "PhysicsSettings", "GameSystemsConfig", "UISprites", "UITheme",
                                 "Levels/Forest", "Levels/DailyChallenge", "Buildings/RocketTower", "Buildings/Straight1X1Path",
                                 "EnemyTemplates", "NewPlayerDataTemplate"}) {
        // Looking up a name that was never counted gives 0, so a listed file that is missing or
        // has lost its reader fails here too.
        EXPECT_GT(refused[resource], 0) << resource;
    }
}

} // namespace
