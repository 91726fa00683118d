#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A data file that is missing, unreadable or malformed; the message names file and field.
class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Named data files under the assets folder. A name is a relative path without extension,
// such as "GameSystemsConfig" or "Levels/Forest"; it is checked before any file is opened.
class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    // Finds the assets folder: $VARNOK_ASSETS, next to the executable, or the source tree.
    static std::filesystem::path FindDefaultRoot(const std::filesystem::path& executable);

    // Letters, digits, '_', '-', '.', ' ' and '/' separators; no "..", no absolute paths.
    static bool IsValidName(const std::string& name);
    // The file of a name, or ResourceError when the name is invalid.
    static std::filesystem::path PathOf(const std::string& name, const std::string& extension = ".json");
    static bool Exists(const std::string& name, const std::string& extension = ".json");
    static std::optional<std::string> TryLoadText(const std::string& name, const std::string& extension = ".json");
    static std::string LoadText(const std::string& name, const std::string& extension = ".json");
    // Parses the file; ResourceError names the file and the position of a syntax error.
    static nlohmann::json LoadJson(const std::string& name);
    static nlohmann::ordered_json LoadOrderedJson(const std::string& name);

    // The deepest nesting a data file may have. No file of the game comes near it; a deeper one
    // is damaged, and reading it on would exhaust the stack of whatever walks it.
    static constexpr int MaxJsonDepth = 100;
    // Parses the text of a data file. ResourceError names the file for a syntax error or a
    // number out of range, and the file and the field for nesting deeper than MaxJsonDepth or a
    // member written twice in one object (one of the two would be lost without a word).
    static nlohmann::ordered_json ParseDataText(const std::string& text, const std::string& file);
    // Names (without extension) of the files in a folder of the assets.
    static std::vector<std::string> List(const std::string& folder, const std::string& extension = ".json");
};

} // namespace engine
