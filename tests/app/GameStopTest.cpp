// A launch that cannot keep the player's progress (no data folder, a save store it cannot read
// or write, no configuration) says what failed and where, on the screen and in the log, and
// ends with a failure status instead of playing on.

#include "GameRun.h"

#include "engine/SqlitePreferenceStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using gamerun::Result;
using gamerun::RunGame;
using gamerun::TempDataDir;

// Read in binary, so the text compares byte for byte with what was written. A file that cannot be
// opened gives an empty string, not an error.
std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes a file again with its first `from` replaced by `to`, as a careless edit would.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = Text(file);
    const size_t at = text.find(from);
    // An asset reworded since would leave the copy unbroken, and the case would then test nothing,
    // so a missing `from` is a failure. ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(at, std::string::npos) << file << " holds no " << from;
    // The whole file is already in `text` before it is opened for truncation. The unnamed stream
    // closes at the end of this statement, so the edit is on disk before a game is launched.
    std::ofstream(file, std::ios::trunc) << text.replace(at, from.size(), to);
}

// A copy of the shipped assets that a case may break.
fs::path AssetsCopy(const std::string& name) {
    const fs::path copy = TempDataDir(name.c_str()) + "-assets";
    // A copy left by a run that broke off must go first: fs::copy without an overwrite option
    // throws on a file that already exists.
    fs::remove_all(copy);
    fs::copy(VARNOK_SOURCE_ASSETS_DIR, copy, fs::copy_options::recursive);
    return copy;
}

TEST(GameStopTest, ALaunchThatCannotKeepItsSaveSaysWhyAndFails) {
    // One way to break a launch. `environment` points the game at a broken copy of the assets and
    // is empty for the shipped ones; `shellSetup` holds shell commands, each closed by a
    // semicolon, that limit the run.
    struct Case {
        std::string name;
        std::string dataDir;
        std::string environment;
        std::string shellSetup;
        std::string expected; // in the message of the standard error and the log
    };
    // Only a prefix: the cases add their own suffix to it, so no case starts from the save or log
    // of another.
    const std::string plain = TempDataDir("stop-plain");
    const fs::path noConfiguration = AssetsCopy("stop-configuration");
    fs::remove(noConfiguration / "Configurations" / "EnergyConfiguration.json");
    const fs::path emptySystems = AssetsCopy("stop-systems");
    std::ofstream(emptySystems / "GameSystemsConfig.json") << R"({"_alwaysOnSystems": [], "_mainSceneSystems": [], "_gameSceneSystems": []})";
    // The engine's own files, cut short as a full disk or a kill would leave them.
    const fs::path shortPalette = AssetsCopy("stop-palette");
    // Half a JSON file lacks its closing bracket, so it cannot be parsed, whatever its size. Both
    // arguments are worked out before the file is cut.
    fs::resize_file(shortPalette / "Palette.json", fs::file_size(shortPalette / "Palette.json") / 2);
    const fs::path shortPhysics = AssetsCopy("stop-physics");
    fs::resize_file(shortPhysics / "PhysicsSettings.json", fs::file_size(shortPhysics / "PhysicsSettings.json") / 2);
    // The files the screens and the battle draw from, broken as a bad copy or an edit would leave them.
    const fs::path shortModel = AssetsCopy("stop-model");
    fs::resize_file(shortModel / "models" / "Coin.json", fs::file_size(shortModel / "models" / "Coin.json") / 2);
    const fs::path badParticles = AssetsCopy("stop-particles");
    // Well-formed JSON this time: the fault is in the value, so the message has to name the field
    // and not only the file.
    std::ofstream(badParticles / "particles" / "EnemyDeath.json", std::ios::trunc) << R"({"startColor": "reddish"})";
    const fs::path badSky = AssetsCopy("stop-sky");
    std::ofstream(badSky / "skies" / "ForestSky.json", std::ios::trunc) << R"({"top": "#4f8fd6", "bottom": "#5e8f55"})";
    const fs::path shortSprites = AssetsCopy("stop-sprites");
    fs::resize_file(shortSprites / "UISprites.json", fs::file_size(shortSprites / "UISprites.json") / 2);
    // The files the battle builds from, which it would otherwise read only when a battle starts.
    const fs::path badLevel = AssetsCopy("stop-level");
    // Replace matches text, not JSON, so the spacing after the colon has to be that of the shipped
    // file.
    Replace(badLevel / "Levels" / "Forest.json", R"("behaviour": "Campaign")", R"("behaviour": "Siege")");
    const fs::path badBuilding = AssetsCopy("stop-building");
    Replace(badBuilding / "Buildings" / "RocketTower.json", R"("DoubleRocketTower")", R"("Howitzer")");
    const fs::path badEnemies = AssetsCopy("stop-enemies");
    // The closing quote is part of the pattern, so a longer model name that starts the same way is
    // not hit. The case expects `enemies[0].model`, so the first match has to lie in the first
    // enemy of the file; reordering the enemies means changing the expected index.
    Replace(badEnemies / "EnemyTemplates.json", R"("model": "Bloom")", R"("model": "Blooom")");
    const fs::path badTemplate = AssetsCopy("stop-template");
    // Tied to the order of the template in the same way: the first "SilverKey" has to be in the
    // fourth item, which the message calls `_items[3]`.
    Replace(badTemplate / "NewPlayerDataTemplate.json", R"("SilverKey")", R"("RubyKey")");
    // An expected text that ends in ": " stops where the reason begins, so the wording of the
    // system, the parser or SQLite is not pinned. The first two cases differ in that one folder
    // cannot be made, while the other exists but takes no new file. The disk cases ignore XFSZ
    // because that signal would by default kill the process at the size limit; ignored, the write
    // fails with an error that the game can report.
    const std::vector<Case> cases = {
        // A folder in which nothing can be made, even by the superuser.
        {"no data folder", "/proc/varnok-save", "", "", "The data folder /proc/varnok-save, where the game keeps its save, cannot be made: "},
        {"a folder that takes no files", "/proc/self/fdinfo", "", "",
         "The saved game cannot be kept: The preference store /proc/self/fdinfo/preferences.sqlite3 cannot be opened: "},
        {"no configuration", plain + "-configuration", "VARNOK_ASSETS=" + noConfiguration.string(), "",
         "The game configuration could not be loaded: "},
        {"an empty system list", plain + "-systems", "VARNOK_ASSETS=" + emptySystems.string(), "",
         (emptySystems / "GameSystemsConfig.json").string() + ": field \"_alwaysOnSystems\": must name at least one system"},
        {"a palette cut short", plain + "-palette", "VARNOK_ASSETS=" + shortPalette.string(), "",
         "The game could not start: " + (shortPalette / "Palette.json").string() + ": "},
        {"physics settings cut short", plain + "-physics", "VARNOK_ASSETS=" + shortPhysics.string(), "",
         "The game could not start: " + (shortPhysics / "PhysicsSettings.json").string() + ": "},
        {"a model cut short", plain + "-model", "VARNOK_ASSETS=" + shortModel.string(), "",
         "The game could not start: " + (shortModel / "models" / "Coin.json").string() + ": "},
        {"a particle effect with a wrong field", plain + "-particles", "VARNOK_ASSETS=" + badParticles.string(), "",
         "The game could not start: " + (badParticles / "particles" / "EnemyDeath.json").string() + ": field \"startColor\""},
        {"a sky without its horizon", plain + "-sky", "VARNOK_ASSETS=" + badSky.string(), "",
         "The game could not start: " + (badSky / "skies" / "ForestSky.json").string() + ": field \"horizon\""},
        {"UI sprites cut short", plain + "-sprites", "VARNOK_ASSETS=" + shortSprites.string(), "",
         "The game could not start: " + (shortSprites / "UISprites.json").string() + ": "},
        {"a level of an unknown kind", plain + "-level", "VARNOK_ASSETS=" + badLevel.string(), "",
         "The game could not start: " + (badLevel / "Levels" / "Forest.json").string() +
             ": field \"behaviour\": expected \"Campaign\" or \"DailyChallenge\", not \"Siege\""},
        {"a tower of no tower class", plain + "-building", "VARNOK_ASSETS=" + badBuilding.string(), "",
         "The game could not start: " + (badBuilding / "Buildings" / "RocketTower.json").string() +
             ": field \"towerClass\": \"Howitzer\" is no tower class"},
        {"an enemy of a missing model", plain + "-enemies", "VARNOK_ASSETS=" + badEnemies.string(), "",
         "The game could not start: " + (badEnemies / "EnemyTemplates.json").string() +
             ": field \"enemies[0].model\": there is no model \"Blooom\""},
        {"a starting record with an unknown item", plain + "-template", "VARNOK_ASSETS=" + badTemplate.string(), "",
         "The saved game could not be started: " + (badTemplate / "NewPlayerDataTemplate.json").string() +
             ": field \"inventory._items[3]\": the game has no item \"RubyKey\""},
        // Files may not grow past a few kilobytes: the disk is full before the first save is written.
        {"a full disk", plain + "-full", "", "trap '' XFSZ; ulimit -f 12; ", "The saved game cannot be kept: The preference store "},
        // Room for the store, not for the first save written into it.
        {"a disk that fills with the first save", plain + "-filling", "", "trap '' XFSZ; ulimit -f 24; ",
         "The saved game cannot be kept: The preference store " + plain + "-filling/preferences.sqlite3 could not keep a step of writes: "},
    };
    for (const Case& c : cases) {
        // The checks below are EXPECTs and all cases share them, so a failure needs the case's
        // name to be told apart.
        SCOPED_TRACE(c.name);
        // Thirty frames of 0.02 s bound the run to 0.6 s of game time: a launch that wrongly
        // played on would still end, and fail on its exit code.
        const Result r = RunGame("--headless --frames 30 --fixed-dt 0.02 --data-dir " + c.dataDir, false, c.environment, c.shellSetup);
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("The game stops here."), std::string::npos) << r.output;
        // `rfind(x, 0) == 0` asks whether the text starts with x. The log is compared only where
        // one was written, since a run without a usable folder or disk may have none.
        if (fs::exists(fs::path(c.dataDir) / "varnok.log") && c.dataDir.rfind("/proc", 0) != 0) {
            const std::string log = Text(fs::path(c.dataDir) / "varnok.log");
            EXPECT_NE(log.find(c.expected), std::string::npos) << log;
        }
        // Nothing under /proc can be deleted, and remove_all would throw on trying.
        if (c.dataDir.rfind("/proc", 0) != 0) fs::remove_all(c.dataDir);
    }
    // A new case with its own AssetsCopy has to be added to this list, or its copy stays behind in
    // the temporary folder.
    for (const fs::path& copy : {noConfiguration, emptySystems, shortPalette, shortPhysics, shortModel, badParticles, badSky, shortSprites,
                                 badLevel, badBuilding, badEnemies, badTemplate}) {
        fs::remove_all(copy);
    }
}

// Unlike the stops above, a store that is not a database does not end the launch: the run must
// succeed, keep the old bytes under another name and leave a working store in their place.
TEST(GameStopTest, AStoreThatIsNoDatabaseIsKeptAsideAndANewSaveBegins) {
    const std::string dir = TempDataDir("stop-notadb");
    fs::create_directories(dir);
    const std::string garbage = "these bytes were a save once, before the disk went bad\n";
    std::ofstream(dir + "/preferences.sqlite3") << garbage;
    const Result r = RunGame("--headless --frames 30 --fixed-dt 0.02 --data-dir " + dir, false);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    fs::path aside;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // Only the start of the name is fixed, so the file is searched for by prefix and its full
        // path is taken from the folder.
        if (entry.path().filename().string().rfind("preferences.sqlite3.unreadable-", 0) == 0) aside = entry.path();
    }
    // The checks below need the path found, so the test ends here without one.
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(Text(aside), garbage);
    EXPECT_NE(r.output.find("The preference store " + dir + "/preferences.sqlite3 could not be read. It has been kept as " + aside.string() +
                            " and the game goes on from a new save."),
              std::string::npos)
        << r.output;
    // Opened only after the game has exited, at the original path. The default "" stands for a
    // missing key, so a non-empty answer proves that a new record was written.
    engine::SqlitePreferenceStore store(dir + "/preferences.sqlite3");
    EXPECT_FALSE(store.GetString("PlayerData", "").empty());
    fs::remove_all(dir);
}

TEST(GameStopTest, TheStopIsShownOnTheScreenUntilThePlayerClosesTheGame) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    const fs::path assets = AssetsCopy("stop-shot");
    // Parses well and has its fields; only the negative amount is out of range, so this stop comes
    // from checking values, not from a missing or cut file.
    std::ofstream(assets / "Configurations" / "EnergyConfiguration.json") << R"({"MaxEnergyAmount": -5, "EnergyRegenIntervalInMinutes": 5})";
    const std::string dir = TempDataDir("stop-shot");
    // Beside the data folder, not inside it, so it needs its own removal at the end.
    const std::string png = dir + "-frame.png";
    const Result r = RunGame("--frames 20 --fixed-dt 0.02 --screenshot " + png + " --data-dir " + dir, true, "VARNOK_ASSETS=" + assets.string());
    // Nobody closes the window here; the run ends with its twenty frames, and still has to report
    // failure.
    EXPECT_EQ(r.exitCode, 1) << r.output;
    const gamerun::Picture pic = gamerun::LoadPicture(png);
    // The points below are laid out for a picture 540 pixels wide.
    ASSERT_EQ(pic.width, 540);
    // The dark backdrop covers the game from edge to edge, and the red mark stands over the card.
    for (int y : {10, 480, 950}) {
        // Column 8 is close to the left edge, and the rows are near the top, the middle and the
        // bottom. A sum under 150 means an average below 50 of 255 for each channel.
        const unsigned char* p = pic.At(8, y);
        EXPECT_LT(p[0] + p[1] + p[2], 150) << y;
    }
    int red = 0;
    for (int y = 150; y < 400; ++y) {
        for (int x = 200; x < 340; ++x) {
            const unsigned char* p = pic.At(x, y);
            // Low green and blue are required as well, since white or yellow pixels also have a
            // high red.
            if (p[0] > 180 && p[1] < 120 && p[2] < 120) ++red;
        }
    }
    // The box searched is 140 by 250 pixels, centred on the width, so 500 is under 2 percent of
    // its 35000: enough to rule out stray pixels without fixing the mark's exact shape.
    EXPECT_GT(red, 500);
    fs::remove_all(assets);
    fs::remove_all(dir);
    fs::remove(png);
}

} // namespace
