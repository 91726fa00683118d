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

glm::vec3 Ring(int k, float radius, float y) {
    const float a = 2.0f * kPi * static_cast<float>(k) / kSides;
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
Mesh MakeLathe(const std::string& name, const std::vector<std::pair<float, float>>& profile) {
    Builder b;
    std::vector<std::array<uint32_t, kSides>> rings;
    for (auto [y, r] : profile) {
        std::array<uint32_t, kSides> ring{};
        for (int k = 0; k < kSides; ++k) ring[static_cast<size_t>(k)] = b.Add(Ring(k, r, y));
        rings.push_back(ring);
    }
    for (size_t s = 0; s + 1 < rings.size(); ++s) {
        for (int k = 0; k < kSides; ++k) {
            const size_t k0 = static_cast<size_t>(k), k1 = static_cast<size_t>((k + 1) % kSides);
            b.Quad(rings[s][k0], rings[s + 1][k0], rings[s + 1][k1], rings[s][k1]);
        }
    }
    // Caps where the profile does not close to a point.
    auto cap = [&](size_t ringIndex, float y, bool up) {
        if (profile[ringIndex].second <= 1e-6f) return;
        uint32_t centre = b.Add({0, y, 0});
        for (int k = 0; k < kSides; ++k) {
            const size_t k0 = static_cast<size_t>(k), k1 = static_cast<size_t>((k + 1) % kSides);
            if (up) b.Tri(centre, rings[ringIndex][k1], rings[ringIndex][k0]);
            else b.Tri(centre, rings[ringIndex][k0], rings[ringIndex][k1]);
        }
    };
    cap(0, profile.front().first, false);
    cap(rings.size() - 1, profile.back().first, true);
    return Mesh(name, b.p, b.i);
}

Mesh MakeSphereLike(const std::string& name, float halfStraight) {
    // Rings from the bottom pole to the top; a capsule stretches the middle.
    std::vector<std::pair<float, float>> profile;
    const int half = kRings / 2;
    for (int r = 0; r <= kRings; ++r) {
        const float a = -kPi / 2 + kPi * static_cast<float>(r) / kRings;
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
    return MakeLathe(name, profile);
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
        switch (type) {
        case PrimitiveType::Box: slot = std::make_shared<const Mesh>(MakeBox()); break;
        case PrimitiveType::Cylinder: slot = std::make_shared<const Mesh>(MakeLathe("Cylinder", {{-0.5f, 0.5f}, {0.5f, 0.5f}})); break;
        case PrimitiveType::Cone: slot = std::make_shared<const Mesh>(MakeLathe("Cone", {{-0.5f, 0.5f}, {0.5f, 0.0f}})); break;
        case PrimitiveType::Sphere: slot = std::make_shared<const Mesh>(MakeSphereLike("Sphere", 0.0f)); break;
        case PrimitiveType::Capsule: slot = std::make_shared<const Mesh>(MakeSphereLike("Capsule", 0.5f)); break;
        case PrimitiveType::Plane: slot = std::make_shared<const Mesh>(MakePlane()); break;
        }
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
