#include "engine/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = VARNOK_SOURCE_ASSETS_DIR;
    return root;
}
} // namespace

void Resources::SetRoot(const std::filesystem::path& root) { RootPath() = root; }
const std::filesystem::path& Resources::Root() { return RootPath(); }

std::filesystem::path Resources::FindDefaultRoot(const std::filesystem::path& executable) {
    if (const char* env = std::getenv("VARNOK_ASSETS"); env && *env) return env;
    std::error_code ec;
    auto exeDir = std::filesystem::weakly_canonical(executable, ec).parent_path();
    for (auto candidate : {exeDir / "assets", exeDir.parent_path() / "assets", exeDir / "../share/varnok/assets"}) {
        if (std::filesystem::is_regular_file(candidate / "GameSystemsConfig.json", ec)) return candidate;
    }
    return VARNOK_SOURCE_ASSETS_DIR;
}

bool Resources::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 200) return false;
    if (name.front() == '/' || name.back() == '/') return false;
    for (char ch : name) {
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
    auto path = PathOf(name, extension);
    auto text = TryLoadText(name, extension);
    if (!text) throw ResourceError("Missing resource \"" + name + "\" (" + path.string() + ").");
    return *text;
}

namespace {
template <class Json>
Json ParseResource(const std::string& name) {
    std::string text = Resources::LoadText(name);
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw ResourceError(Resources::PathOf(name).string() + ": " + e.what());
    }
}
} // namespace

nlohmann::json Resources::LoadJson(const std::string& name) { return ParseResource<nlohmann::json>(name); }

nlohmann::ordered_json Resources::LoadOrderedJson(const std::string& name) {
    return ParseResource<nlohmann::ordered_json>(name);
}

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
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace engine
