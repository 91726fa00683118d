// The developer's level data tool:
//   leveldata import SHEET.csv [--config FOLDER]     the sheet's waves into the level configuration
//   leveldata mark-bosses [--config FOLDER]          boss flags of every wave from the enemies
//   leveldata save show (--data-dir DIR | --preferences FILE)
//   leveldata save write FILE.json (--data-dir DIR | --preferences FILE)
// FOLDER defaults to the game's own configuration folder; the save is the game's preference
// file in DIR ("preferences.sqlite3") or the file given.
#include "data/playerdata/PlayerDataController.h"
#include "data/tools/ExistingPlayerDataModifier.h"
#include "data/tools/LevelDataImport.h"
#include "data/tools/ReadableJson.h"
#include "engine/Resources.h"
#include "engine/SqlitePreferenceStore.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace varnok;

namespace {

// Returns 64 so that a script can tell a malformed command line from a missing file (66), a
// refused level change (2) or an exception (1).
int Usage() {
    std::cerr << "usage:\n"
                 "  leveldata import SHEET.csv [--config FOLDER]\n"
                 "  leveldata mark-bosses [--config FOLDER]\n"
                 "  leveldata save show (--data-dir DIR | --preferences FILE)\n"
                 "  leveldata save write FILE.json (--data-dir DIR | --preferences FILE)\n";
    return 64;
}

// An unset optional means the option was not given. The other arguments keep their order in words,
// so options may stand anywhere: "save --data-dir D show" gives the words "save", "show".
struct Arguments {
    std::vector<std::string> words;
    std::optional<fs::path> config;
    std::optional<fs::path> dataDir;
    std::optional<fs::path> preferences;
};

std::optional<Arguments> Parse(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // Takes the argument after the option and moves the loop's own i past it, so the value is
        // not read again as a word. Call it once per option; it yields nullopt when the option is
        // the last argument.
        auto value = [&]() -> std::optional<fs::path> {
            if (i + 1 >= argc) return std::nullopt;
            return fs::path(argv[++i]);
        };
        if (word == "--config") {
            // The test asks whether a value was present, not whether the path is empty. A repeated
            // option overwrites the earlier one.
            if (!(a.config = value())) return std::nullopt;
        } else if (word == "--data-dir") {
            if (!(a.dataDir = value())) return std::nullopt;
        } else if (word == "--preferences") {
            if (!(a.preferences = value())) return std::nullopt;
        } else {
            // An unknown option lands here too and counts as a word: "import a.csv --foo" makes
            // three words, which main answers with the usage text.
            a.words.push_back(word);
        }
    }
    return a;
}

// Turns the result into the exit code, 0 if written and 2 if not. The log is printed before
// Written is checked, so it also appears for a refused change.
int Report(const LevelDataImport::Result& result) {
    for (const std::string& line : result.Log) std::cout << line << "\n";
    for (const std::string& world : result.AddedWorlds) {
        std::cout << world << " is a new world: give it its base health, curves and pictures in the level configuration\n";
    }
    if (result.Written) return 0;
    std::cerr << "The level configuration was not changed: with the change the game could not start, because\n";
    for (const std::string& problem : result.Problems) std::cerr << "  " << problem << "\n";
    return 2;
}

// Exactly one of the two options must be given; both or neither yields nullopt, which Save answers
// with the usage text.
std::optional<fs::path> SaveFile(const Arguments& a) {
    if (a.preferences && a.dataDir) return std::nullopt;
    if (a.preferences) return *a.preferences;
    if (a.dataDir) return *a.dataDir / "preferences.sqlite3";
    return std::nullopt;
}

int Save(const Arguments& a) {
    const auto file = SaveFile(a);
    // The size check must come before words[1] is read below.
    if (!file || a.words.size() < 2) return Usage();
    // Never create a store: a mistyped folder must not look like an empty save.
    if (!fs::is_regular_file(*file)) {
        std::cerr << "There is no preference file at " << file->string() << "\n";
        return 66;
    }
    // Declared before the modifier built on it, so it is destroyed after it.
    engine::SqlitePreferenceStore store(*file);
    ExistingPlayerDataModifier modifier(store);
    if (a.words[1] == "show" && a.words.size() == 2) {
        modifier.Load();
        // ordered_json keeps the keys in the order of the text, where plain json would sort them.
        std::cout << ReadableJson::Dump(nlohmann::ordered_json::parse(modifier.Data().ToJsonText()));
        modifier.Clear();
        return 0;
    }
    if (a.words[1] == "write" && a.words.size() == 3) {
        std::ifstream in(a.words[2], std::ios::binary);
        if (!in) {
            std::cerr << "Cannot read " << a.words[2] << "\n";
            return 66;
        }
        std::ostringstream text;
        text << in.rdbuf();
        // Only a text that reads as a save is written.
        modifier.SetData(PlayerData::FromJsonText(text.str()));
        modifier.SaveAndClear();
        // The default of 1 makes a store without this key count as fresh. This only adds a note:
        // the save is already written and the exit code stays 0.
        if (store.GetInt(PlayerDataController::IsFreshSaveKey, 1) != 0) {
            std::cerr << "Note: this store has never been played (\"IsFreshSave\" is set), so the game will start a new save.\n";
        }
        std::cout << "Wrote the save to " << file->string() << "\n";
        return 0;
    }
    return Usage();
}

} // namespace

int main(int argc, char** argv) {
    const auto arguments = Parse(argc, argv);
    if (!arguments || arguments->words.empty()) return Usage();
    const Arguments& a = *arguments;
    // A given folder is used as it is; "Configurations" is appended only to the default root.
    const fs::path config = a.config ? *a.config : engine::Resources::FindDefaultRoot(argv[0]) / "Configurations";
    try {
        // Word counts must match exactly, so "import" without a sheet falls through to the usage
        // text at the end.
        if (a.words[0] == "import" && a.words.size() == 2) return Report(LevelDataImport::ImportSheet(a.words[1], config));
        if (a.words[0] == "mark-bosses" && a.words.size() == 1) return Report(LevelDataImport::MarkBossWaves(config));
        if (a.words[0] == "save") return Save(a);
    } catch (const std::exception& e) {
        // An exception from any of the commands ends here as its message and exit code 1.
        std::cerr << e.what() << "\n";
        return 1;
    }
    return Usage();
}
