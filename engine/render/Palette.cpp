#include "engine/render/Palette.h"

#include "engine/JsonFields.h"
#include "engine/Resources.h"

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
    const std::string file = Resources::PathOf("Palette").string();
    const nlohmann::json doc = Resources::LoadJson("Palette");
    JsonFields f(file);
    f.Object(doc, "");
    auto it = doc.find("colors");
    if (it == doc.end() || !it->is_object()) f.Fail("colors", "expected an object of name to \"#rrggbb\"");
    for (auto& [key, value] : it->items()) {
        if (!value.is_string()) f.Fail("colors." + key, "expected \"#rrggbb\"");
        try {
            t.colors[key] = Color::FromHex(value.get<std::string>());
        } catch (const std::invalid_argument& e) {
            t.colors.clear();
            f.Fail("colors." + key, e.what());
        }
    }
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
