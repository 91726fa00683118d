/*
 * Keeps one process-wide table of layer names and, for each layer, a 32-bit row saying which
 * layers it collides with. Lookups and edits reach the table through Loaded(), which fills it on
 * first use: built-in values first, then the settings resource over them if it exists.
 * LoadSettings and Reset go to the table directly and start again from the built-ins, so edits
 * made at run time are lost.
 */
#include "engine/physics/LayerMask.h"

#include "engine/DataNode.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {
struct LayerTable {
    std::array<std::string, LayerMask::LayerCount> names;
    // Bit b of row a says whether a and b collide. Writers change both rows, so the answer is the
    // same in either order.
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

void Apply(LayerTable& t, const DataFile& file) {
    const DataNode doc = file.Root().ExpectObject();
    if (auto layers = doc.Find("layers")) {
        if (!layers->IsObject()) layers->Fail("must be an object of index to name");
        for (const auto& [key, value] : layers->Members()) {
            int index = -1;
            try {
                size_t used = 0;
                // stoi stops at the first character it can't use: "8x" gives 8 with used at 1, not
                // 2, and is turned away.
                index = std::stoi(key, &used);
                if (used != key.size()) index = -1;
            } catch (const std::exception&) {
                value.Fail("is not a layer index");
            }
            if (index < 0 || index >= LayerMask::LayerCount) value.Fail("is not a layer index from 0 to " + std::to_string(LayerMask::LayerCount - 1));
            t.names[static_cast<size_t>(index)] = value.String();
        }
    }
    // Read after the names, so a pair can use a name given in the same file.
    for (const DataNode& pair : doc.ElementsOf("ignoredPairs")) {
        if (!pair.Json().is_array() || pair.Json().size() != 2) pair.Fail("must be two layer names");
        const std::vector<DataNode> ends = pair.Elements();
        const std::string first = ends[0].String();
        const std::string second = ends[1].String();
        int a = -1, b = -1;
        for (int l = 0; l < LayerMask::LayerCount; ++l) {
            if (t.names[static_cast<size_t>(l)] == first) a = l;
            if (t.names[static_cast<size_t>(l)] == second) b = l;
        }
        if (a < 0) ends[0].Fail("is not a layer");
        if (b < 0) ends[1].Fail("is not a layer");
        // With the built-in names, "Water" and "UI" clear bit 5 of row 4 and bit 4 of row 5.
        t.collides[static_cast<size_t>(a)] &= ~(1u << b);
        t.collides[static_cast<size_t>(b)] &= ~(1u << a);
    }
}

LayerTable& Loaded() {
    LayerTable& t = Table();
    if (!t.loaded) {
        // Set before reading, so if Apply throws, the next call doesn't read the file again.
        t.loaded = true;
        SetBuiltIns(t);
        if (Resources::Exists("PhysicsSettings")) {
            Apply(t, DataFile::Load("PhysicsSettings"));
        }
    }
    return t;
}
} // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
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
        // "Default" and "UI" at their built-in places give 1 | 32 = 33.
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

int LayerMask::CollidingMask(int layer) {
    if (layer < 0 || layer >= LayerCount) return 0;
    // A full row comes out as -1, which equals Everything.
    return static_cast<int>(Loaded().collides[static_cast<size_t>(layer)]);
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
    Apply(t, DataFile::Load(resourceName));
}

void LayerMask::Reset() {
    LayerTable& t = Table();
    // Keeps the next lookup from reading the resource over the built-ins.
    t.loaded = true;
    SetBuiltIns(t);
}

} // namespace engine
