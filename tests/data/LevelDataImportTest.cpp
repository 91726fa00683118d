/*
 * Follows level data from a CSV sheet to the game's level configuration, and player saves through
 * the editor class and the command line tool. CsvExporter turns the sheet into waves per world,
 * LevelConfiguration merges these into its existing worlds, and LevelDataImport does both on files
 * and writes the result if the game's own checks pass. Marking boss waves is a separate step that
 * has to follow an import, because the import clears those flags. Tests that write files work on
 * copies in a temporary folder.
 */
#include "data/config/ConfigurationLoader.h"
#include "data/config/levels/CsvExporter.h"
#include "data/config/levels/LevelConfiguration.h"
#include "data/json/JsonFormatError.h"
#include "data/tools/ExistingPlayerDataModifier.h"
#include "data/tools/LevelDataImport.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/SqlitePreferenceStore.h"
#include "support/LogCapture.h"

#include "support/ErrorMessage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

using namespace varnok;
using testsupport::MessageOf;
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// x, y, then Forest owning three columns and Desert two.
const char* const Header = "x,y,Forest,,,Desert,";
// The second line numbers the waves within each world, starting again at 1 where Desert begins.
const char* const Numbers = ",,1,2,3,1,2";
// The totals do not match the counts used in the tests, and the sheets still import, so the sums
// are not compared with the enemy lines.
const char* const Totals = "Total,,9,9,9,9,9";

std::string Sheet(std::initializer_list<const char*> enemyLines) {
    std::string text = std::string(Header) + "\n" + Numbers + "\n";
    for (const char* line : enemyLines) text += std::string(line) + "\n";
    return text + Totals + "\n";
}

// Reduces a wave to pairs of name and count in their stored order, so that a test compares content
// and order in one step.
std::vector<std::pair<std::string, int>> Enemies(const CsvExporter::WaveData& wave) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& e : wave.EnemyData) out.emplace_back(e.EnemyId, e.Count);
    return out;
}

// A folder with a random number in its name, so that test runs at the same time do not share
// files. It is deleted with its content when the object goes out of scope, including after a
// failed assertion.
class TemporaryFolder {
public:
    TemporaryFolder() : _path(fs::temp_directory_path() / ("varnok-leveldata-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(_path);
    }
    ~TemporaryFolder() {
        // Passing an error code keeps a failed removal from throwing out of the destructor, which
        // would end the whole test program.
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    const fs::path& Path() const { return _path; }
    fs::path Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned.
        std::ofstream(_path / name) << text;
        return _path / name;
    }

private:
    fs::path _path;
};

Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return Json::parse(in);
}

} // namespace

TEST(LevelDataImportTest, TheHeaderGivesEachWorldItsOwnColumnAndTheEmptyOnesAfterIt) {
    testsupport::LogCapture log;
    const auto worlds = CsvExporter::ParseWorldNameAndWaveCountOfWaves(Header);
    ASSERT_EQ(worlds.size(), 2u);
    EXPECT_EQ(worlds[0].WorldName, "Forest");
    EXPECT_EQ(worlds[0].WaveCount, 3);
    // Cells count from 0, with x and y in cells 0 and 1. Forest thus owns its own cell 2 and the
    // two empty ones after it, and Desert starts at cell 5.
    EXPECT_EQ(worlds[0].OwnedCells, (std::vector<int>{2, 3, 4}));
    // Maps a cell to a wave number, which starts at 1 for each world: cell 4 is Forest's third
    // wave, and cell 5 is Desert's first.
    EXPECT_EQ(worlds[0].OwnedCellWaveNumberMap, (std::map<int, int>{{2, 1}, {3, 2}, {4, 3}}));
    EXPECT_EQ(worlds[1].WorldName, "Desert");
    EXPECT_EQ(worlds[1].OwnedCellWaveNumberMap, (std::map<int, int>{{5, 1}, {6, 2}}));
    EXPECT_EQ(log.gameLines, (std::vector<std::string>{"Forest has 3 waves", "Desert has 2 waves"}));
    // An empty heading cell belongs to the world on its left. Here the third cell has none, so the
    // header is refused.
    EXPECT_NE(MessageOf([] { CsvExporter::ParseWorldNameAndWaveCountOfWaves("x,y,,Forest"); }).find("no world before"), std::string::npos);
}

TEST(LevelDataImportTest, CountsGoToTheWaveOfTheirColumnAndAddUpPerEnemy) {
    // Wolf Pup appears on two lines, and its counts for the first Forest wave, 2 and 5, add up to
    // 7. A 0 or an empty cell adds no entry, and the first line may end before the last column.
    const auto worlds = CsvExporter::ImportText(Sheet({
        "x,Wolf Pup,2,0,,1",
        "x,Wolf,1,3,4,,2",
        "x,Wolf Pup,5,,,,",
        "x,Bud,,,1,2,",
    }));
    ASSERT_EQ(worlds.size(), 2u);
    const auto& forest = worlds[0].WaveData;
    ASSERT_EQ(forest.size(), 3u);
    EXPECT_EQ(forest[0].WaveNumber, 1);
    // Enemies keep the order in which they first appear, so the later Wolf Pup line raises the
    // existing entry and does not move it behind Wolf.
    EXPECT_EQ(Enemies(forest[0]), (std::vector<std::pair<std::string, int>>{{"Wolf Pup", 7}, {"Wolf", 1}}));
    EXPECT_EQ(Enemies(forest[1]), (std::vector<std::pair<std::string, int>>{{"Wolf", 3}}));
    EXPECT_EQ(Enemies(forest[2]), (std::vector<std::pair<std::string, int>>{{"Wolf", 4}, {"Bud", 1}}));
    const auto& desert = worlds[1].WaveData;
    ASSERT_EQ(desert.size(), 2u);
    EXPECT_EQ(Enemies(desert[0]), (std::vector<std::pair<std::string, int>>{{"Wolf Pup", 1}, {"Bud", 2}}));
    EXPECT_EQ(Enemies(desert[1]), (std::vector<std::pair<std::string, int>>{{"Wolf", 2}}));
}

TEST(LevelDataImportTest, ABrokenSheetStopsTheImportWithWhereItIsBroken) {
    struct Case {
        std::string sheet;
        std::string message;
    };
    // Lines and columns in the messages count from 1, as a spreadsheet shows them: the 2x in cell
    // 2 is reported as column 3. The cases check both cells that cannot be read and sheets whose
    // cells are fine but leave a wave without enemies.
    const Case cases[] = {
        {Sheet({"x,Wolf,2x,1,1,1,1"}), "\"2x\" at line 3, column 3 is not a whole number"},
        // A blank is not an empty cell.
        {Sheet({"x,Wolf,1, ,1,1,1"}), "\" \" at line 3, column 4 is not a whole number"},
        {Sheet({"x,Wolf,1,1,1,1,1,4"}), "No world owns the count at line 3, column 8"},
        {Sheet({"x,Wolf,1,1,1,1,-2"}), "The count at line 3, column 7 is below 0"},
        // An empty wave column would shift every later wave of the world up by one.
        {Sheet({"x,Wolf,1,0,1,1,1", "x,Bud,2,,3,,"}), "Forest wave 2 (column 4) has no enemy"},
        {Sheet({"x,Wolf,1,1,1,1,"}), "Desert wave 2 (column 7) has no enemy"},
        {"", "The level sheet is empty"},
    };
    // Compares complete messages, because the position they name is what lets someone find the
    // faulty cell.
    for (const Case& c : cases) EXPECT_EQ(MessageOf([&] { CsvExporter::ImportText(c.sheet); }), c.message);
}

TEST(LevelDataImportTest, RebuildingKeepsEverythingButTheWavesAndTheWorldsTheSheetLeavesOut) {
    LevelConfiguration levels;
    WorldSpecification tutorial(0, "Tutorial", {WaveSpecification{{{EnemyId::PracticeDummy, 3}}, false}});
    tutorial.LevelType = LevelType::Tutorial;
    // Starts with a single boss wave of nine Buds, none of which may survive the import. The
    // fields set below do not come from the sheet and have to remain.
    WorldSpecification forest(1, "Forest", {WaveSpecification{{{EnemyId::Bud, 9}}, true}});
    forest.LevelType = LevelType::Campaign;
    forest.BaseBuildingHealth = 1000;
    forest.LevelImage = "Levels/ForestImage";
    forest.LevelPromotionText = "Wolves";
    forest.EnemySpawnTier = EnemySpawnTier::TierThree;
    forest.TowerRangeIndicatorMaterial = "Materials/Forest";
    EnemyDifficultyCurve curve;
    curve.EnemyId = EnemyId::Wolf;
    // Rises from 0 at the start of the world to 2 at its end, so the multiplier depends on how far
    // a wave is through the world.
    curve.HealthCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    forest.EnemyDifficultyCurves = {curve};
    levels._worldSpecifications = {tutorial, forest};

    // The second name contains a tab and still has to resolve to SunFloraPixie, just as Wolf Pup
    // with its space resolves to WolfPup.
    const auto worlds = CsvExporter::ImportText(Sheet({"x,Wolf Pup,2,1,1,1,1", "x,Sun Flora\tPixie,,,1,,"}));
    const std::vector<std::string> added = levels.FillLevelConfigurationFromCsv(worlds);
    // The result lists worlds the configuration did not have before. Forest was already there, so
    // it is rebuilt without being named.
    EXPECT_EQ(added, std::vector<std::string>{"Desert"});
    ASSERT_EQ(levels._worldSpecifications.size(), 3u);

    // The tutorial is not in the sheet: untouched.
    EXPECT_EQ(levels._worldSpecifications[0].LevelName, "Tutorial");
    EXPECT_EQ(levels._worldSpecifications[0].LevelType, LevelType::Tutorial);
    EXPECT_EQ(levels._worldSpecifications[0].WaveCount(), 1);

    const WorldSpecification& rebuilt = levels.GetWorldSpecification("Forest");
    EXPECT_EQ(rebuilt.WaveCount(), 3);
    // The sheet carries no boss information, so rebuilt waves come out with the flag false, even
    // though Forest's old wave had it set.
    EXPECT_EQ(rebuilt.WaveSpecifications[0], (WaveSpecification{{{EnemyId::WolfPup, 2}}, false}));
    EXPECT_EQ(rebuilt.WaveSpecifications[2], (WaveSpecification{{{EnemyId::WolfPup, 1}, {EnemyId::SunFloraPixie, 1}}, false}));
    EXPECT_EQ(rebuilt.ChapterNumber, 1);
    EXPECT_EQ(rebuilt.LevelType, LevelType::Campaign);
    EXPECT_EQ(rebuilt.BaseBuildingHealth, 1000);
    EXPECT_EQ(rebuilt.LevelImage, "Levels/ForestImage");
    EXPECT_EQ(rebuilt.LevelPromotionText, "Wolves");
    EXPECT_EQ(rebuilt.EnemySpawnTier, EnemySpawnTier::TierThree);
    EXPECT_EQ(rebuilt.TowerRangeIndicatorMaterial, "Materials/Forest");
    ASSERT_EQ(rebuilt.EnemyDifficultyCurves.size(), 1u);
    // Wave 3 is now the last of three, so the curve is read at its end, where it gives 2. This
    // also shows that the curve follows the new wave count and not the old single wave.
    EXPECT_FLOAT_EQ(rebuilt.GetHealthMultiplierAt(3, EnemyId::Wolf), 2.0f);

    // A world new to the configuration is a campaign chapter numbered by its place in the sheet.
    const WorldSpecification& desert = levels.GetWorldSpecification("Desert");
    // Desert is the second world in the sheet, hence chapter 2.
    EXPECT_EQ(desert.ChapterNumber, 2);
    EXPECT_EQ(desert.LevelType, LevelType::Campaign);
    EXPECT_EQ(desert.EnemySpawnTier, EnemySpawnTier::TierOne);
    EXPECT_EQ(desert.BaseBuildingHealth, 0);
    EXPECT_EQ(desert.WaveCount(), 2);
}

// Reads in binary mode, so that the comparisons of a file before and after an import are exact to
// the byte.
std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LevelDataImportTest, TheToolWritesOnlyTheWavesOfAChangeThatPassesTheGamesCheck) {
    TemporaryFolder folder;
    // The import writes into the folder it is given, so it gets a copy and the shipped
    // configuration stays as it is.
    fs::copy(fs::path(VARNOK_SOURCE_ASSETS_DIR) / "Configurations", folder.Path() / "Configurations", fs::copy_options::recursive);
    const fs::path config = folder.Path() / "Configurations";
    const fs::path levelFile = config / "LevelConfiguration.json";
    const std::string shippedText = FileText(levelFile);
    const Json before = ReadJson(levelFile);

    // Forest cut to three waves: its wave rewards would name waves it no longer has, so the
    // game could not start with it and nothing is written.
    const fs::path small = folder.Write("small.csv", "x,y,Forest,,\n,,1,2,3\nx,Wolf Pup,2,3,4\nx,Bloom,,1,2\nTotal,,2,4,6\n");
    // The sheet itself is well formed, so the import returns a result with problems instead of
    // throwing. Exceptions are left for sheets that cannot be read, as tested further down.
    const LevelDataImport::Result refused = LevelDataImport::ImportSheet(small, config);
    EXPECT_EQ(refused.Log, std::vector<std::string>{"Forest has 3 waves"});
    EXPECT_FALSE(refused.Written);
    bool rewardProblem = false;
    for (const std::string& problem : refused.Problems) {
        // Other problems may be reported too, so the test looks for this one among them and does
        // not expect a fixed list.
        rewardProblem = rewardProblem || problem.find("wave 10 is not one of the 3 waves of Forest") != std::string::npos;
    }
    EXPECT_TRUE(rewardProblem);
    EXPECT_EQ(FileText(levelFile), shippedText);

    // The shipped sheet with one more practice dummy in the tutorial's first wave passes.
    std::string sheet = FileText(fs::path(VARNOK_SOURCE_ASSETS_DIR) / "WorldData.csv");
    const std::string dummies = "Training,Practice Dummy,,,,,,,,,,,,,,,,,,,,,3,4,2,";
    // Without this check, an edited sheet in which the row no longer occurs would make replace
    // throw an error about positions that says little about the cause.
    ASSERT_NE(sheet.find(dummies), std::string::npos);
    // Changes the first count from 3 to 5, which is the 5 expected in the tutorial's first wave
    // below. The other cells stay the same.
    sheet.replace(sheet.find(dummies), dummies.size(), "Training,Practice Dummy,,,,,,,,,,,,,,,,,,,,,5,4,2,");
    const LevelDataImport::Result passed = LevelDataImport::ImportSheet(folder.Write("more.csv", sheet), config);
    // The message is built just when the check fails, so front() is not called on the empty list
    // of a passing run.
    EXPECT_TRUE(passed.Problems.empty()) << passed.Problems.front();
    EXPECT_TRUE(passed.Written);
    // The import clears the boss flags; marking them again passes and writes too.
    const LevelDataImport::Result marked = LevelDataImport::MarkBossWaves(config);
    EXPECT_TRUE(marked.Problems.empty());
    EXPECT_TRUE(marked.Written);
    const Json after = ReadJson(levelFile);
    const auto& worlds = after["_worldSpecifications"];
    ASSERT_EQ(worlds.size(), before["_worldSpecifications"].size());
    // Compares the file world by world with its state before the import. In the tutorial the
    // changed first wave is checked on its own and then removed from both sides, so that the
    // remaining waves and fields must be equal.
    for (size_t i = 0; i < worlds.size(); ++i) {
        Json left = worlds[i];
        Json right = before["_worldSpecifications"][i];
        if (left["LevelName"] == "Tutorial") {
            EXPECT_EQ(left["WaveSpecifications"][0], Json::parse(R"({"SpawnOrder": [["PracticeDummy", 5]], "IsABossWave": false})"));
            left["WaveSpecifications"].erase(0);
            right["WaveSpecifications"].erase(0);
        }
        EXPECT_TRUE(left == right) << left["LevelName"];
    }
    EXPECT_EQ(after["_defaultDailyChallengeWaveSpecifications"], before["_defaultDailyChallengeWaveSpecifications"]);

    // A broken sheet, and a wave column without any enemy, change nothing.
    const std::string written = FileText(levelFile);
    // Has an x where a count belongs, so reading the sheet throws before there is anything to
    // write.
    const fs::path broken = folder.Write("broken.csv", "x,y,Forest,,\n,,1,2,3\nx,Wolf Pup,2,x,4\nTotal,,2,0,4\n");
    EXPECT_THROW(LevelDataImport::ImportSheet(broken, config), std::runtime_error);
    const fs::path emptyWave = folder.Write("empty.csv", "x,y,Forest,,\n,,1,2,3\nx,Wolf Pup,2,,4\nTotal,,2,0,4\n");
    EXPECT_EQ(MessageOf([&] { LevelDataImport::ImportSheet(emptyWave, config); }), "Forest wave 2 (column 4) has no enemy");
    // Compared with the text after the successful import, not with the shipped one, since the file
    // was changed in between.
    EXPECT_EQ(FileText(levelFile), written);
}

TEST(LevelDataImportTest, TheShippedSheetAndBossMarksGiveTheShippedWaves) {
    TemporaryFolder folder;
    fs::copy(fs::path(VARNOK_SOURCE_ASSETS_DIR) / "Configurations", folder.Path(), fs::copy_options::recursive);
    const Json shipped = ReadJson(folder.Path() / "LevelConfiguration.json");
    const auto imported = LevelDataImport::ImportSheet(fs::path(VARNOK_SOURCE_ASSETS_DIR) / "WorldData.csv", folder.Path());
    // Has to follow the import: run the other way round, the import would clear the marks again
    // and the comparison below would fail on the boss waves.
    const auto marked = LevelDataImport::MarkBossWaves(folder.Path());
    EXPECT_TRUE(marked.Problems.empty());
    EXPECT_EQ(ReadJson(folder.Path() / "LevelConfiguration.json"), shipped);
    // The import logs one line per world it finds, so equal numbers mean the sheet covers as many
    // worlds as the configuration holds.
    EXPECT_EQ(imported.Log.size(), shipped["_worldSpecifications"].size());
}

TEST(LevelDataImportTest, TheSaveEditorLoadsChangesAndWritesTheStoredSave) {
    engine::MemoryPreferenceStore store;
    ExistingPlayerDataModifier modifier(store);
    // Nothing is stored yet, and the editor reports that instead of starting with an empty save.
    EXPECT_THROW(modifier.Load(), std::runtime_error);
    std::ifstream in(std::string(VARNOK_SOURCE_ASSETS_DIR) + "/NewPlayerDataTemplate.json");
    std::ostringstream text;
    text << in.rdbuf();
    // Passes the template through PlayerData first, so the store holds a save in the form the game
    // itself writes.
    store.SetString("PlayerData", PlayerData::FromJsonText(text.str())->ToJsonText());

    modifier.Load();
    ASSERT_TRUE(modifier.HasPlayerData());
    modifier.Data().PlayerLevel = 7;
    modifier.Data().Inventory.Currencies().Add(Resource(ResourceType::Gem, 1000));
    // Writes the edited data to the store and drops it from the editor. A second call without a
    // new Load has nothing to write and throws, as checked below.
    modifier.SaveAndClear();
    EXPECT_FALSE(modifier.HasPlayerData());
    const auto saved = PlayerData::FromJsonText(store.GetString("PlayerData", ""));
    EXPECT_EQ(saved->PlayerLevel, 7);
    // At least 1000 rather than exactly 1000, because the starting record may already contain
    // gems.
    EXPECT_GE(saved->Inventory.Currencies()[ResourceType::Gem], 1000);
    EXPECT_THROW(modifier.SaveAndClear(), std::runtime_error);

    modifier.Load();
    modifier.Clear();
    EXPECT_FALSE(modifier.HasPlayerData());
    // The text breaks off before its closing brace, so loading fails with the JSON error and not
    // with the one for an empty store.
    store.SetString("PlayerData", "{\"inventory\": 5");
    EXPECT_THROW(modifier.Load(), JsonFormatError);
}

TEST(LevelDataImportTest, TheCommandEditsTheSaveOfAGivenDataFolder) {
    const fs::path tool = fs::path(VARNOK_BINARY_DIR) / "leveldata";
    ASSERT_TRUE(fs::exists(tool)) << tool;
    TemporaryFolder folder;
    // Runs the tool through the shell and returns its exit code with its output. Paths are quoted
    // because they may contain spaces. The output file is overwritten by each run, so its text is
    // read and returned as a copy right away.
    auto run = [&](const std::string& arguments) {
        const std::string command = "\"" + tool.string() + "\" " + arguments + " > \"" + (folder.Path() / "out.txt").string() + "\" 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(folder.Path() / "out.txt");
        std::ostringstream out;
        out << in.rdbuf();
        // std::system returns a wait status on POSIX systems, and the exit code has to be
        // extracted from it before it can be compared.
        return std::make_pair(WEXITSTATUS(status), out.str());
    };
    const std::string dataDir = "--data-dir \"" + folder.Path().string() + "\"";

    // No store in the folder: nothing is created.
    EXPECT_EQ(run("save show " + dataDir).first, 66);
    EXPECT_FALSE(fs::exists(folder.Path() / "preferences.sqlite3"));
    {
        // The enclosing block ends the store's lifetime here, so the test no longer holds the
        // database open when the tool starts in its own process.
        engine::SqlitePreferenceStore store(folder.Path() / "preferences.sqlite3");
        store.SetInt("IsFreshSave", 0);
    }
    std::ifstream templateFile(std::string(VARNOK_SOURCE_ASSETS_DIR) + "/NewPlayerDataTemplate.json");
    Json save = Json::parse(templateFile);
    save["playerLevel"] = 12;
    const fs::path edited = folder.Write("save.json", save.dump());
    const auto [writeStatus, writeText] = run("save write \"" + edited.string() + "\" " + dataDir);
    EXPECT_EQ(writeStatus, 0) << writeText;
    const auto [showStatus, shown] = run("save show " + dataDir);
    EXPECT_EQ(showStatus, 0) << shown;
    // Parses the complete output, error stream included, so this also checks that show prints the
    // save as JSON and nothing else around it.
    EXPECT_EQ(Json::parse(shown)["playerLevel"], 12);

    // A file that is not a save is refused and the stored one stays.
    const fs::path junk = folder.Write("junk.json", "[1, 2, 3]");
    EXPECT_EQ(run("save write \"" + junk.string() + "\" " + dataDir).first, 1);
    EXPECT_EQ(Json::parse(run("save show " + dataDir).second)["playerLevel"], 12);
    EXPECT_EQ(run("save show").first, 64);
}
