#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace varnok {

// The developer's level data import: the level sheet's waves into the level configuration file
// of a configuration folder, and the boss flags of every wave from the enemy configuration.
// Only the waves (and boss flags) of the file change; everything else in it stays as written.
// The changed configuration is checked as the game would load it first, and the file is
// written only when the check passes.
class LevelDataImport {
public:
    struct Result {
        // "Forest has 20 waves", one line per world of the sheet.
        std::vector<std::string> Log;
        std::vector<std::string> AddedWorlds;
        // What the check of the whole configuration says of the change; any problem keeps
        // the file as it was.
        std::vector<std::string> Problems;
        bool Written = false;
    };

    static Result ImportSheet(const std::filesystem::path& sheet, const std::filesystem::path& configurationFolder);
    static Result MarkBossWaves(const std::filesystem::path& configurationFolder);
};

} // namespace varnok
