#pragma once

#include "engine/Bounds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class PrimitiveType { Box, Cylinder, Cone, Sphere, Capsule, Plane };

// Triangles in the object's own frame. Faces are shaded flat, so a mesh needs no normals.
// Every primitive fits the unit cube around the origin (a part's scale is its size),
// except the capsule, which is one unit wide and two tall.
class Mesh {
public:
    Mesh(std::string name, std::vector<glm::vec3> positions, std::vector<uint32_t> indices);

    const std::string& Name() const { return _name; }
    // Unique per mesh for the life of the program; renderers key their buffers by it.
    uint64_t Id() const { return _id; }
    const std::vector<glm::vec3>& Positions() const { return _positions; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    const Bounds& LocalBounds() const { return _bounds; }
    size_t TriangleCount() const { return _indices.size() / 3; }
    // The same shape with fewer faces, drawn where the mesh is only a few pixels across; null
    // when the mesh has none.
    const std::shared_ptr<const Mesh>& Coarse() const { return _coarse; }

    // One shared mesh per primitive, made on first use.
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
    // "box", "cylinder", "cone", "sphere", "capsule", "plane"; false for anything else.
    static bool ParsePrimitive(const std::string& text, PrimitiveType& out);
    static const char* PrimitiveName(PrimitiveType type);

private:
    std::string _name;
    uint64_t _id;
    std::vector<glm::vec3> _positions;
    std::vector<uint32_t> _indices;
    Bounds _bounds;
    std::shared_ptr<const Mesh> _coarse;
};

} // namespace engine
