// The layers of the source tree: a folder includes only from its own layer and those below.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Which top folders each folder may include from.
const std::map<std::string, std::set<std::string>>& AllowedIncludes() {
    // Each set includes the folder's own layer. `core` and `data` share one, as do `battle`,
    // `progression` and `services`, so these may include each other.
    static const std::set<std::string> engine{"engine"};
    static const std::set<std::string> platform{"engine", "platform"};
    static const std::set<std::string> coreAndData{"engine", "platform", "core", "data"};
    static const std::set<std::string> game{"engine", "platform", "core", "data", "battle", "progression", "services"};
    static const std::set<std::string> app{"engine", "platform", "core", "data", "battle", "progression", "services", "app"};
    // The keys serve twice: they are the folders searched and the names that count as layers. A
    // new top folder without an entry is neither searched nor reported when included.
    static const std::map<std::string, std::set<std::string>> allowed{
        {"engine", engine}, {"platform", platform},  {"core", coreAndData},    {"data", coreAndData},
        {"battle", game},   {"progression", game},   {"services", game},       {"app", app},
    };
    return allowed;
}

// "core/gamesystem/GameSystemManager.cpp:15 includes services/startup/X.h", one per include that
// crosses its layer upwards.
std::vector<std::string> LayerViolations(const fs::path& root) {
    // Quoted or angled, from the top of the tree or from the file's own folder ("../battle/X.h").
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<std::string> found;
    for (const auto& [folder, allowed] : AllowedIncludes()) {
        // Iterating over a missing folder would throw, and the planted tree below has no `battle`
        // or `progression`.
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::string line;
            // The count rises on every line, also those skipped by `continue`, so it is the line
            // number an editor shows.
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                // The pattern is anchored to the start of the line, so an include behind `//` does
                // not match, while spaces around the # do no harm.
                if (!std::regex_search(line, m, include)) continue;
                fs::path named = m[2].str();
                if (named.begin() != named.end() && (*named.begin() == "." || *named.begin() == "..")) {
                    // From engine/render/Sky.cpp, "../../progression/shop/S.h" becomes
                    // engine/render/../../progression/shop/S.h, which the next step reduces to
                    // progression/shop/S.h.
                    named = fs::relative(entry.path().parent_path(), root) / named;
                }
                // Works on the text of the path alone, so the included file need not exist; those
                // in the planted tree do not.
                named = named.lexically_normal();
                // The first part of the path is the layer. For `<vector>` it is "vector", which is
                // no key of the table and is passed over.
                const std::string target = named.begin() == named.end() ? std::string() : named.begin()->string();
                // A folder that is no layer (a subfolder of the file's own, a system header) is not ours to judge.
                if (!AllowedIncludes().contains(target) || allowed.contains(target)) continue;
                // Generic paths use forward slashes on every platform, which the expected strings
                // of the test rely on.
                found.push_back(fs::relative(entry.path(), root).generic_string() + ":" + std::to_string(number) + " includes " +
                                named.generic_string());
            }
        }
    }
    return found;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST(LayersTest, NoFolderOfTheGameIncludesFromALayerAboveIt) {
    const fs::path root = fs::path(VARNOK_SOURCE_ASSETS_DIR).parent_path();
    // A wrong root would otherwise pass unnoticed, since LayerViolations skips folders that do not
    // exist and would return an empty list.
    ASSERT_TRUE(fs::is_directory(root / "engine")) << root;
    const std::vector<std::string> violations = LayerViolations(root);
    EXPECT_TRUE(violations.empty()) << "Includes that reach a higher layer (move the shared record down instead):\n"
                                    << Joined(violations);
}

// Runs the search on a small planted tree with known faults, because the test above would also
// pass if the search found nothing at all.
TEST(LayersTest, EveryUpwardIncludeIsFoundAndSidewaysOnesAreNot) {
    const fs::path root = fs::temp_directory_path() / ("varnok-layers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Files left by a broken-off run under the same name would add findings of their own.
    fs::remove_all(root);
    auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    // Each planted include that breaks a rule, and the harmless ones beside it.
    write("engine/Object.cpp", "#include \"engine/Object.h\"\n#include \"core/logger/TvkLogger.h\"\n#include <vector>\n");
    // The second line tests the spacing around the #. `data` lies above `platform`, so it is
    // reported, while `engine` is not.
    write("platform/Store.h", "#include \"engine/Event.h\"\n  #  include \"data/ids/GameId.h\"\n");
    write("data/stats/Stats.h", "#include \"core/utils/X.h\"\n#include \"battle/building/RuntimeTowerData.h\"\n");
    write("core/gamesystem/Host.cpp", "#include \"progression/parameters/P.h\"\n#include \"services/startup/S.h\"\n#include \"local/Sub.h\"\n");
    // The first two stay within the layer of `services`; only `app`, on the third line, is above
    // it.
    write("services/ads/Ads.cpp", "#include \"battle/level/L.h\"\n#include \"progression/shop/S.h\"\n#include \"app/GameStartup.h\"\n");
    // The top layer may include from all the others, so nothing here is reported.
    write("app/Start.cpp", "#include \"services/startup/S.h\"\n#include \"battle/level/L.h\"\n");
    // Would be a fault in a .cpp file, but the extension keeps it out of the search.
    write("engine/notes.txt", "#include \"battle/level/L.h\"\n");
    // The same reached with angle brackets or a path from the file's own folder.
    write("engine/render/Sky.cpp", "#include <battle/level/L.h>\n#include \"../../progression/shop/S.h\"\n#include \"../Near.h\"\n#include <vector>\n");
    // "./Local.h" resolves to data/config/Local.h, inside the file's own layer, and nlohmann is no
    // layer; only the first line counts.
    write("data/config/Loader.cpp", "#include \"../../services/startup/S.h\"\n#include \"./Local.h\"\n#include <nlohmann/json.hpp>\n");

    const std::vector<std::string> violations = LayerViolations(root);
    // The order in which a folder's entries are visited is unspecified, so sets are compared. No
    // finding is lost, since each text carries its own file and line.
    const std::set<std::string> got(violations.begin(), violations.end());
    const std::set<std::string> expected{
        "engine/Object.cpp:2 includes core/logger/TvkLogger.h",
        "platform/Store.h:2 includes data/ids/GameId.h",
        "data/stats/Stats.h:2 includes battle/building/RuntimeTowerData.h",
        "core/gamesystem/Host.cpp:1 includes progression/parameters/P.h",
        "core/gamesystem/Host.cpp:2 includes services/startup/S.h",
        "services/ads/Ads.cpp:3 includes app/GameStartup.h",
        "engine/render/Sky.cpp:1 includes battle/level/L.h",
        "engine/render/Sky.cpp:2 includes progression/shop/S.h",
        "data/config/Loader.cpp:1 includes services/startup/S.h",
    };
    // Equality catches both a missed fault and a harmless include reported by mistake.
    EXPECT_EQ(got, expected) << Joined(violations);
    fs::remove_all(root);
}

} // namespace
