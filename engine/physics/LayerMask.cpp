#include "engine/physics/LayerMask.h"

#include "engine/Resources.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {
struct LayerTable {
    std::array<std::string, LayerMask::LayerCount> names;
    std::array<uint32_t, LayerMask::LayerCount> collides{};
    bool loaded = false;
};

LayerTable& Table() {
    static LayerTable t;
    return t;
}

void SetBuiltIns(LayerTable& t) {
    t.names = {};
    t.names[0] = "Default";
    t.names[1] = "TransparentFX";
    t.names[2] = "Ignore Raycast";
    t.names[4] = "Water";
    t.names[5] = "UI";
    t.collides.fill(0xFFFFFFFFu);
}

void Apply(LayerTable& t, const nlohmann::json& doc, const std::string& file) {
    auto fail = [&](const std::string& what) { throw ResourceError(file + ": " + what); };
    if (!doc.is_object()) fail("expected an object");
    if (auto it = doc.find("layers"); it != doc.end()) {
        if (!it->is_object()) fail("layers: expected an object of index to name");
        for (auto& [key, value] : it->items()) {
            int index = -1;
            try {
                index = std::stoi(key);
            } catch (const std::exception&) {
                fail("layers." + key + ": not a layer index");
            }
            if (index < 0 || index >= LayerMask::LayerCount) fail("layers." + key + ": index out of range");
            if (!value.is_string()) fail("layers." + key + ": expected a name");
            t.names[static_cast<size_t>(index)] = value.get<std::string>();
        }
    }
    if (auto it = doc.find("ignoredPairs"); it != doc.end()) {
        if (!it->is_array()) fail("ignoredPairs: expected an array");
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& pair = (*it)[i];
            const std::string where = "ignoredPairs[" + std::to_string(i) + "]";
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                fail(where + ": expected two layer names");
            int a = -1, b = -1;
            for (int l = 0; l < LayerMask::LayerCount; ++l) {
                if (t.names[static_cast<size_t>(l)] == pair[0].get<std::string>()) a = l;
                if (t.names[static_cast<size_t>(l)] == pair[1].get<std::string>()) b = l;
            }
            if (a < 0 || b < 0) fail(where + ": unknown layer");
            t.collides[static_cast<size_t>(a)] &= ~(1u << b);
            t.collides[static_cast<size_t>(b)] &= ~(1u << a);
        }
    }
}

LayerTable& Loaded() {
    LayerTable& t = Table();
    if (!t.loaded) {
        t.loaded = true;
        SetBuiltIns(t);
        if (Resources::Exists("PhysicsSettings")) {
            Apply(t, Resources::LoadJson("PhysicsSettings"), Resources::PathOf("PhysicsSettings").string());
        }
    }
    return t;
}
} // namespace

int LayerMask::NameToLayer(const std::string& name) {
    if (name.empty()) return -1;
    const auto& t = Loaded();
    for (int i = 0; i < LayerCount; ++i) {
        if (t.names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LayerCount) return {};
    return Loaded().names[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    uint32_t mask = 0;
    for (const auto& n : names) {
        int l = NameToLayer(n);
        if (l >= 0) mask |= 1u << l;
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= LayerCount) return;
    Loaded().names[static_cast<size_t>(layer)] = name;
}

bool LayerMask::LayersCollide(int a, int b) {
    if (a < 0 || a >= LayerCount || b < 0 || b >= LayerCount) return false;
    return (Loaded().collides[static_cast<size_t>(a)] >> b) & 1u;
}

void LayerMask::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= LayerCount || b < 0 || b >= LayerCount) return;
    auto& t = Loaded();
    if (ignore) {
        t.collides[static_cast<size_t>(a)] &= ~(1u << b);
        t.collides[static_cast<size_t>(b)] &= ~(1u << a);
    } else {
        t.collides[static_cast<size_t>(a)] |= 1u << b;
        t.collides[static_cast<size_t>(b)] |= 1u << a;
    }
}

void LayerMask::LoadSettings(const std::string& resourceName) {
    LayerTable& t = Table();
    t.loaded = true;
    SetBuiltIns(t);
    Apply(t, Resources::LoadJson(resourceName), Resources::PathOf(resourceName).string());
}

void LayerMask::Reset() {
    LayerTable& t = Table();
    t.loaded = true;
    SetBuiltIns(t);
}

} // namespace engine
