/*
 * Keeps one process-wide table of named colours, filled by the first lookup and answered from
 * memory afterwards. Each public method locks the table's mutex before it reads or fills the
 * table. The helpers beneath rely on that lock being held already and must not take it themselves,
 * since one thread can't lock a std::mutex twice.
 */
#include "engine/render/Palette.h"

#include "engine/DataNode.h"

#include <map>
#include <mutex>
#include <stdexcept>

namespace engine {

namespace {
struct Table {
    std::mutex mutex;
    std::map<std::string, Color> colors;
    bool loaded = false;
};

Table& T() {
    static Table t;
    return t;
}

void LoadLocked(Table& t) {
    t.colors.clear();
    const DataFile file = DataFile::Load("Palette");
    const DataNode doc = file.Root().ExpectObject();
    if (!doc.Has("colors") || !doc["colors"].IsObject()) doc.FailAt("colors", "must be an object of name to \"#rrggbb\"");
    // Gathered in a local map first, so a bad colour leaves the table empty rather than half
    // filled; loaded is still false then, and the next lookup tries the resource again.
    std::map<std::string, Color> colors;
    for (const auto& [key, value] : doc["colors"].Members()) colors[key] = Color::FromField(value);
    t.colors = std::move(colors);
    t.loaded = true;
}

Table& Loaded() {
    Table& t = T();
    if (!t.loaded) LoadLocked(t);
    return t;
}
} // namespace

Color Palette::Get(const std::string& key) {
    std::lock_guard<std::mutex> lock(T().mutex);
    const auto& colors = Loaded().colors;
    auto it = colors.find(key);
    if (it == colors.end()) throw std::invalid_argument("No palette colour \"" + key + "\"");
    return it->second;
}

bool Palette::Has(const std::string& key) {
    std::lock_guard<std::mutex> lock(T().mutex);
    return Loaded().colors.count(key) > 0;
}

std::vector<std::string> Palette::Keys() {
    std::lock_guard<std::mutex> lock(T().mutex);
    std::vector<std::string> out;
    for (const auto& [k, v] : Loaded().colors) out.push_back(k);
    return out;
}

void Palette::Reload() {
    std::lock_guard<std::mutex> lock(T().mutex);
    T().loaded = false;
    LoadLocked(T());
}

} // namespace engine
