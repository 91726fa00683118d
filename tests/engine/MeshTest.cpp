#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

using namespace engine;

namespace {

// Every primitive at every level of detail is a closed shell of triangles that each have area
// and face outwards: the renderer culls back faces by winding, so a face wound the wrong way
// leaves a hole, and a triangle without area costs the driver a setup and draws nothing.
TEST(MeshTest, EveryPrimitiveIsAClosedShellOfOutwardTrianglesWithArea) {
    for (PrimitiveType type : {PrimitiveType::Box, PrimitiveType::Cylinder, PrimitiveType::Cone, PrimitiveType::Sphere,
                               PrimitiveType::Capsule}) {
        int level = 0;
        for (std::shared_ptr<const Mesh> mesh = Mesh::Primitive(type); mesh; mesh = mesh->Coarse(), ++level) {
            SCOPED_TRACE(std::string(Mesh::PrimitiveName(type)) + " level " + std::to_string(level));
            const auto& p = mesh->Positions();
            const auto& idx = mesh->Indices();
            ASSERT_EQ(idx.size() % 3, 0u);
            // Each edge, walked in its triangle's order, must be walked back by exactly one other.
            std::map<std::pair<uint32_t, uint32_t>, int> edges;
            for (size_t t = 0; t < idx.size(); t += 3) {
                const glm::vec3 a = p[idx[t]], b = p[idx[t + 1]], c = p[idx[t + 2]];
                const glm::vec3 n = glm::cross(b - a, c - a);
                EXPECT_GT(glm::length(n), 1e-5f) << "triangle " << t / 3 << " has no area";
                // Every primitive is convex around its centre, so outwards is away from it.
                EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f), 0.0f) << "triangle " << t / 3 << " faces inwards";
                for (int e = 0; e < 3; ++e) ++edges[{idx[t + e], idx[t + (e + 1) % 3]}];
            }
            for (const auto& [edge, count] : edges) {
                EXPECT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second << " is walked twice one way";
                const auto back = edges.find({edge.second, edge.first});
                EXPECT_TRUE(back != edges.end() && back->second == 1) << "edge " << edge.first << "-" << edge.second << " is open";
            }
            // No two vertices in one place: the rings share their poles.
            for (size_t i = 0; i < p.size(); ++i) {
                for (size_t j = i + 1; j < p.size(); ++j) EXPECT_GT(glm::length(p[i] - p[j]), 1e-5f) << i << " and " << j;
            }
        }
    }
}

} // namespace
