/*
 * Turns a resource name into a path under one process-wide root, reads the file and parses it as
 * JSON. A name must pass IsValidName before the disk is touched: PathOf throws on a bad one, while
 * Exists, TryLoadText and List answer as if nothing were there. LoadJson and LoadOrderedJson both
 * go through LoadText and ParseDataText, which follows the parser event by event so that an error
 * can name the field.
 */
#include "engine/Resources.h"

#include "engine/DataNode.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace engine {

namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = VARNOK_SOURCE_ASSETS_DIR;
    return root;
}
} // namespace

// Values already held by a ResourceCache stay until its Clear is called.
void Resources::SetRoot(const std::filesystem::path& root) { RootPath() = root; }
const std::filesystem::path& Resources::Root() { return RootPath(); }

std::filesystem::path Resources::FindDefaultRoot(const std::filesystem::path& executable) {
    // A set, non-empty variable wins outright; the folder it names is not probed.
    if (const char* env = std::getenv("VARNOK_ASSETS"); env && *env) return env;
    std::error_code ec;
    auto exeDir = std::filesystem::weakly_canonical(executable, ec).parent_path();
    // For /opt/game/bin/app this tries /opt/game/bin/assets, /opt/game/assets and
    // /opt/game/share/varnok/assets, in that order.
    for (auto candidate : {exeDir / "assets", exeDir.parent_path() / "assets", exeDir / "../share/varnok/assets"}) {
        // The config file marks the right folder; another one called assets is passed over. With
        // ec given, a failed lookup counts as no match instead of throwing.
        if (std::filesystem::is_regular_file(candidate / "GameSystemsConfig.json", ec)) return candidate;
    }
    return VARNOK_SOURCE_ASSETS_DIR;
}

bool Resources::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 200) return false;
    if (name.front() == '/' || name.back() == '/') return false;
    for (char ch : name) {
        // Backslash and colon are not on the list, so Windows separators and drive letters do not
        // pass.
        bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                  ch == '-' || ch == '.' || ch == ' ' || ch == '/';
        if (!ok) return false;
    }
    // Each segment must be a plain name: not empty, not "." or "..".
    std::stringstream ss(name);
    std::string seg;
    while (std::getline(ss, seg, '/')) {
        if (seg.empty() || seg == "." || seg == ".." || seg.front() == '.') return false;
    }
    return true;
}

std::filesystem::path Resources::PathOf(const std::string& name, const std::string& extension) {
    if (!IsValidName(name)) throw ResourceError("Invalid resource name \"" + name + "\".");
    return Root() / (name + extension);
}

bool Resources::Exists(const std::string& name, const std::string& extension) {
    if (!IsValidName(name)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(PathOf(name, extension), ec);
}

std::optional<std::string> Resources::TryLoadText(const std::string& name, const std::string& extension) {
    if (!Exists(name, extension)) return std::nullopt;
    std::ifstream in(PathOf(name, extension), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Resources::LoadText(const std::string& name, const std::string& extension) {
    // Called first so that an invalid name throws its own error; TryLoadText would only report it
    // as absent.
    auto path = PathOf(name, extension);
    auto text = TryLoadText(name, extension);
    if (!text) throw ResourceError("Missing resource \"" + name + "\" (" + path.string() + ").");
    return *text;
}

nlohmann::ordered_json Resources::ParseDataText(const std::string& text, const std::string& file) {
    using Json = nlohmann::ordered_json;
    using Event = Json::parse_event_t;
    // The parser's way through the document, so that a complaint can name the field.
    struct Open {
        bool object;
        std::set<std::string> names;
        std::string key;
        // Elements already finished, hence the zero-based position of the one being read.
        size_t index = 0;
    };
    std::vector<Open> open;
    auto path = [&] {
        std::string p;
        // In {"a":[1,{"b":2}]} the path at b reads a[1].b.
        for (const Open& o : open) p += o.object ? (p.empty() ? "" : ".") + o.key : "[" + std::to_string(o.index) + "]";
        return p;
    };
    auto valueDone = [&] {
        // Only array elements move an index; at the top level nothing is open.
        if (!open.empty() && !open.back().object) ++open.back().index;
    };
    Json::parser_callback_t follow = [&](int, Event event, Json& parsed) {
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            // With 100 containers open, the next one throws before it is entered.
            if (open.size() >= static_cast<size_t>(MaxJsonDepth)) {
                throw ResourceError(DescribeField(file, path(), "is nested deeper than " + std::to_string(MaxJsonDepth) + " levels"));
            }
            open.push_back({event == Event::object_start, {}, {}, 0});
            break;
        case Event::key:
            open.back().key = parsed.get<std::string>();
            if (!open.back().names.insert(open.back().key).second) throw ResourceError(DescribeField(file, path(), "is written twice"));
            break;
        case Event::object_end:
        case Event::array_end:
            open.pop_back();
            // After the pop, back() is the enclosing container, in which the one just closed
            // counts as one value.
            valueDone();
            break;
        case Event::value:
            valueDone();
            break;
        }
        // True keeps the value; false would drop it from the result.
        return true;
    };
    try {
        return Json::parse(text, follow);
    } catch (const nlohmann::json::out_of_range& e) {
        // A number too large for a double ("1e999"): the parser stopped at its field.
        const std::string what = e.what();
        // Cuts off the library's bracketed prefix, leaving its plain words.
        const size_t end = what.find("] ");
        throw ResourceError(DescribeField(file, path(), "is a number out of range (" + (end == std::string::npos ? what : what.substr(end + 2)) + ")"));
    } catch (const nlohmann::json::exception& e) {
        throw ResourceError(file + ": " + e.what());
    }
}

// Parsed in ordered form for the same checks, then converted, which sorts the members by key.
nlohmann::json Resources::LoadJson(const std::string& name) { return nlohmann::json(LoadOrderedJson(name)); }

nlohmann::ordered_json Resources::LoadOrderedJson(const std::string& name) { return ParseDataText(LoadText(name), PathOf(name).string()); }

std::vector<std::string> Resources::List(const std::string& folder, const std::string& extension) {
    std::vector<std::string> out;
    if (!IsValidName(folder)) return out;
    std::error_code ec;
    auto dir = Root() / folder;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            out.push_back(folder + "/" + entry.path().stem().string());
        }
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace engine
