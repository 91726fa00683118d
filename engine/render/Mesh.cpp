#include "engine/render/Mesh.h"

#include <array>
#include <atomic>
#include <cmath>
#include <mutex>

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSides = 12; // low-poly round parts
constexpr int kRings = 6;  // rings of spheres and capsule caps, pole to pole
// The same shapes for parts seen small, and smaller still: a few pixels across show no
// difference.
constexpr int kCoarseSides = 8;
constexpr int kCoarseRings = 4;
constexpr int kCoarsestSides = 6;
constexpr int kCoarsestRings = 3;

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

// A round solid from bottom to top: the radius at each of the given heights.
Mesh MakeLathe(const std::string& name, const std::vector<std::pair<float, float>>& profile, int sides = kSides) {
    Builder b;
    std::vector<std::vector<uint32_t>> rings;
    for (auto [y, r] : profile) {
        std::vector<uint32_t> ring(static_cast<size_t>(sides));
        for (int k = 0; k < sides; ++k) ring[static_cast<size_t>(k)] = b.Add(Ring(k, sides, r, y));
        rings.push_back(std::move(ring));
    }
    for (size_t s = 0; s + 1 < rings.size(); ++s) {
        for (int k = 0; k < sides; ++k) {
            const size_t k0 = static_cast<size_t>(k), k1 = static_cast<size_t>((k + 1) % sides);
            b.Quad(rings[s][k0], rings[s + 1][k0], rings[s + 1][k1], rings[s][k1]);
        }
    }
    // Caps where the profile does not close to a point.
    auto cap = [&](size_t ringIndex, float y, bool up) {
        if (profile[ringIndex].second <= 1e-6f) return;
        uint32_t centre = b.Add({0, y, 0});
        for (int k = 0; k < sides; ++k) {
            const size_t k0 = static_cast<size_t>(k), k1 = static_cast<size_t>((k + 1) % sides);
            if (up) b.Tri(centre, rings[ringIndex][k1], rings[ringIndex][k0]);
            else b.Tri(centre, rings[ringIndex][k0], rings[ringIndex][k1]);
        }
    };
    cap(0, profile.front().first, false);
    cap(rings.size() - 1, profile.back().first, true);
    return Mesh(name, b.p, b.i);
}

Mesh MakeSphereLike(const std::string& name, float halfStraight, int sides = kSides, int ringCount = kRings) {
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

// A primitive in full detail (0), coarse (1) or coarsest (2).
Mesh MakePrimitive(PrimitiveType type, int coarseness) {
    const int sides = coarseness == 0 ? kSides : (coarseness == 1 ? kCoarseSides : kCoarsestSides);
    const int rings = coarseness == 0 ? kRings : (coarseness == 1 ? kCoarseRings : kCoarsestRings);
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
            auto coarse = std::make_shared<Mesh>(MakePrimitive(type, 1));
            coarse->_coarse = std::make_shared<const Mesh>(MakePrimitive(type, 2));
            mesh->_coarse = std::move(coarse);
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
