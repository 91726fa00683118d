#include "engine/render/Mesh.h"

#include <array>
#include <atomic>
#include <cmath>
#include <mutex>

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;
// Round parts by level of detail, finest first: sides around, and rings of spheres and capsule
// caps from pole to pole. Each coarser level serves parts small enough on the screen that their
// outline stays within about half a pixel of the round one.
constexpr std::array<int, 4> kSidesAt = {12, 8, 6, 4};
constexpr std::array<int, 4> kRingsAt = {6, 4, 3, 2};

std::atomic<uint64_t> gNextMeshId{1};

struct Builder {
    std::vector<glm::vec3> p;
    std::vector<uint32_t> i;
    uint32_t Add(glm::vec3 v) {
        p.push_back(v);
        return static_cast<uint32_t>(p.size() - 1);
    }
    // Counter-clockwise seen from outside.
    void Tri(uint32_t a, uint32_t b, uint32_t c) { i.insert(i.end(), {a, b, c}); }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
};

glm::vec3 Ring(int k, int sides, float radius, float y) {
    const float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(sides);
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

Mesh MakeBox() {
    Builder b;
    const float h = 0.5f;
    const glm::vec3 c[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}};
    for (const auto& v : c) b.Add(v);
    b.Quad(0, 3, 2, 1); // -z
    b.Quad(4, 5, 6, 7); // +z
    b.Quad(0, 4, 7, 3); // -x
    b.Quad(1, 2, 6, 5); // +x
    b.Quad(3, 7, 6, 2); // +y
    b.Quad(0, 1, 5, 4); // -y
    return Mesh("Box", b.p, b.i);
}

// A round solid from bottom to top: the radius at each of the given heights. A radius of
// nothing is a pole, one vertex that the next ring fans around; flat ends are fans across their
// ring. Every triangle has area, so the driver sets up none that draws nothing.
Mesh MakeLathe(const std::string& name, const std::vector<std::pair<float, float>>& profile, int sides) {
    Builder b;
    const auto isPole = [&](size_t ring) { return profile[ring].second <= 1e-6f; };
    std::vector<std::vector<uint32_t>> rings;
    for (size_t s = 0; s < profile.size(); ++s) {
        const auto [y, r] = profile[s];
        std::vector<uint32_t> ring(isPole(s) ? 1 : static_cast<size_t>(sides));
        for (size_t k = 0; k < ring.size(); ++k) ring[k] = b.Add(Ring(static_cast<int>(k), sides, r, y));
        rings.push_back(std::move(ring));
    }
    const auto at = [&](size_t ring, int k) { return rings[ring][rings[ring].size() == 1 ? 0 : static_cast<size_t>(k % sides)]; };
    for (size_t s = 0; s + 1 < rings.size(); ++s) {
        for (int k = 0; k < sides; ++k) {
            const uint32_t lo0 = at(s, k), hi0 = at(s + 1, k), hi1 = at(s + 1, k + 1), lo1 = at(s, k + 1);
            if (!isPole(s + 1)) b.Tri(lo0, hi0, hi1);
            if (!isPole(s)) b.Tri(lo0, hi1, lo1);
        }
    }
    auto cap = [&](size_t ring, bool up) {
        if (isPole(ring)) return;
        for (int k = 1; k + 1 < sides; ++k) {
            if (up) b.Tri(at(ring, 0), at(ring, k + 1), at(ring, k));
            else b.Tri(at(ring, 0), at(ring, k), at(ring, k + 1));
        }
    };
    cap(0, false);
    cap(rings.size() - 1, true);
    return Mesh(name, b.p, b.i);
}

Mesh MakeSphereLike(const std::string& name, float halfStraight, int sides, int ringCount) {
    // Rings from the bottom pole to the top; a capsule stretches the middle.
    std::vector<std::pair<float, float>> profile;
    const int half = ringCount / 2;
    for (int r = 0; r <= ringCount; ++r) {
        const float a = -kPi / 2 + kPi * static_cast<float>(r) / static_cast<float>(ringCount);
        float y = 0.5f * std::sin(a);
        const float rad = 0.5f * std::cos(a);
        if (halfStraight > 0.0f) {
            y += r < half ? -halfStraight : (r > half ? halfStraight : 0.0f);
            if (r == half) {
                profile.push_back({-halfStraight, rad});
                profile.push_back({halfStraight, rad});
                continue;
            }
        }
        profile.push_back({y, std::abs(rad) < 1e-6f ? 0.0f : rad});
    }
    return MakeLathe(name, profile, sides);
}

Mesh MakePlane();

// A primitive at a level of detail, 0 the finest.
Mesh MakePrimitive(PrimitiveType type, size_t level) {
    const int sides = kSidesAt[level], rings = kRingsAt[level];
    switch (type) {
    case PrimitiveType::Box: return MakeBox();
    case PrimitiveType::Cylinder: return MakeLathe("Cylinder", {{-0.5f, 0.5f}, {0.5f, 0.5f}}, sides);
    case PrimitiveType::Cone: return MakeLathe("Cone", {{-0.5f, 0.5f}, {0.5f, 0.0f}}, sides);
    case PrimitiveType::Sphere: return MakeSphereLike("Sphere", 0.0f, sides, rings);
    case PrimitiveType::Capsule: return MakeSphereLike("Capsule", 0.5f, sides, rings);
    case PrimitiveType::Plane: break;
    }
    return MakePlane();
}

Mesh MakePlane() {
    Builder b;
    const float h = 0.5f;
    b.Quad(b.Add({-h, 0, -h}), b.Add({-h, 0, h}), b.Add({h, 0, h}), b.Add({h, 0, -h}));
    return Mesh("Plane", b.p, b.i);
}

} // namespace

Mesh::Mesh(std::string name, std::vector<glm::vec3> positions, std::vector<uint32_t> indices)
    : _name(std::move(name)), _id(gNextMeshId++), _positions(std::move(positions)), _indices(std::move(indices)) {
    if (!_positions.empty()) {
        _bounds = Bounds(_positions[0], _positions[0]);
        for (const auto& p : _positions) _bounds.Encapsulate(p);
    }
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    static std::mutex mutex;
    static std::array<std::shared_ptr<const Mesh>, 6> cache;
    std::lock_guard<std::mutex> lock(mutex);
    auto& slot = cache[static_cast<size_t>(type)];
    if (!slot) {
        auto mesh = std::make_shared<Mesh>(MakePrimitive(type, 0));
        // Round shapes get coarser stand-ins; boxes and planes have nothing to spare.
        if (type != PrimitiveType::Box && type != PrimitiveType::Plane) {
            for (size_t level = kSidesAt.size() - 1; level > 0; --level) {
                auto coarse = std::make_shared<Mesh>(MakePrimitive(type, level));
                coarse->_coarse = std::move(mesh->_coarse);
                mesh->_coarse = std::move(coarse);
            }
        }
        slot = std::move(mesh);
    }
    return slot;
}

bool Mesh::ParsePrimitive(const std::string& text, PrimitiveType& out) {
    for (PrimitiveType t : {PrimitiveType::Box, PrimitiveType::Cylinder, PrimitiveType::Cone, PrimitiveType::Sphere,
                            PrimitiveType::Capsule, PrimitiveType::Plane}) {
        if (text == PrimitiveName(t)) {
            out = t;
            return true;
        }
    }
    return false;
}

const char* Mesh::PrimitiveName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Box: return "box";
    case PrimitiveType::Cylinder: return "cylinder";
    case PrimitiveType::Cone: return "cone";
    case PrimitiveType::Sphere: return "sphere";
    case PrimitiveType::Capsule: return "capsule";
    case PrimitiveType::Plane: return "plane";
    }
    return "";
}

} // namespace engine
