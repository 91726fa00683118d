#include "engine/physics/CollisionGrid.h"
#include "support/Allocations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The grid on its own against a plain list of every entry: whatever the entries do (walk,
// jump far, grow over many columns, leave the grid's reach, change layer, go and come back),
// a query reports each entry on its layers that it must, never one it must not, and none twice.
struct Kept {
    bool live = false;
    Bounds bounds;
    int layer = 0;
};

bool Finite(const Bounds& b) {
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(b.min[i]) || !std::isfinite(b.max[i])) return false;
    }
    return true;
}

// Whether the entry shares a column with the query: what the grid may report beside the ones
// it must (those that truly overlap).
bool SharesAColumn(const Bounds& e, const Bounds& q, float cell) {
    // Undefined, or far beyond the rest: kept apart, and reported to every query.
    if (!Finite(e) || std::max({std::abs(e.min.x), std::abs(e.max.x), std::abs(e.min.z), std::abs(e.max.z)}) > 1000.0f)
        return true;
    auto columns = [cell](float lo, float hi) {
        return std::pair(std::floor(lo / cell), std::floor(hi / cell));
    };
    const auto [ex0, ex1] = columns(e.min.x, e.max.x);
    const auto [ez0, ez1] = columns(e.min.z, e.max.z);
    const auto [qx0, qx1] = columns(q.min.x, q.max.x);
    const auto [qz0, qz1] = columns(q.min.z, q.max.z);
    const bool huge = (ex1 - ex0 + 1) * (ez1 - ez0 + 1) > 256; // kept apart too
    return huge || (ex0 <= qx1 && qx0 <= ex1 && ez0 <= qz1 && qz0 <= ez1);
}

// A query of the grid against every entry kept: each slot at most once, none live elsewhere
// or on other layers, and every one whose bounds meet the query's.
void ExpectAnswersAsEveryEntry(CollisionGrid& grid, const std::vector<Kept>& kept, const Bounds& q, uint32_t mask, float cell,
                               const std::string& what, std::vector<int>& got) {
    grid.Query(q, mask, got);
    std::vector<int> sorted = got;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << what << ": a slot twice";
    const int slots = static_cast<int>(kept.size());
    for (int slot : sorted) {
        ASSERT_TRUE(slot >= 0 && slot < slots && kept[static_cast<size_t>(slot)].live) << what << ": slot " << slot;
        const Kept& k = kept[static_cast<size_t>(slot)];
        EXPECT_TRUE((mask >> k.layer) & 1u) << what << ": slot " << slot << " on layer " << k.layer;
        EXPECT_TRUE(SharesAColumn(k.bounds, q, cell)) << what << ": slot " << slot << " far from the query";
    }
    for (int slot = 0; slot < slots; ++slot) {
        const Kept& k = kept[static_cast<size_t>(slot)];
        if (!k.live || !((mask >> k.layer) & 1u) || !Finite(k.bounds) || !k.bounds.Intersects(q)) continue;
        EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), slot)) << what << ": slot " << slot << " missed";
    }
}

class CollisionGridTest : public ::testing::TestWithParam<float> {};

TEST_P(CollisionGridTest, QueriesAnswerAsTestingEveryEntryThroughRandomMovesSizesAndLayers) {
    const float cell = GetParam();
    CollisionGrid grid(cell);
    std::mt19937 rng(20261228);
    std::uniform_real_distribution<float> along(-40.0f, 40.0f), unit(0.0f, 1.0f);
    std::uniform_int_distribution<int> layerOf(0, 31), slotOf(0, 399);
    constexpr int kSlots = 400;
    std::vector<Kept> kept(kSlots);
    const float nan = std::numeric_limits<float>::quiet_NaN();

    auto randomBounds = [&] {
        const float r = unit(rng);
        glm::vec3 c(along(rng), along(rng) * 0.1f, along(rng));
        glm::vec3 half(0.05f + unit(rng) * cell * 0.7f);
        if (r < 0.05f) half = glm::vec3(unit(rng) * 30.0f * cell, 1.0f, unit(rng) * 30.0f * cell); // many columns
        else if (r < 0.08f) c *= 5000.0f;                                                            // far out
        else if (r < 0.10f) c.x = nan;                                                               // undefined
        else if (r < 0.13f) half = glm::vec3(0.2f * cell, 1.0f, unit(rng) * 130.0f * cell);         // a long thin wall
        else if (r < 0.40f) half *= 3.0f;                                                            // a few columns
        return Bounds(c - half, c + half);
    };
    std::vector<int> got;
    int checked = 0;
    auto query = [&](const Bounds& q, uint32_t mask, const std::string& what) {
        ExpectAnswersAsEveryEntry(grid, kept, q, mask, cell, what, got);
        ++checked;
    };

    for (int round = 0; round < 60; ++round) {
        // A share of the entries moves, a few a long way; some go, some come back, some change
        // layer where they stand or as they move.
        for (int k = 0; k < 150; ++k) {
            const int slot = slotOf(rng);
            Kept& e = kept[static_cast<size_t>(slot)];
            const float r = unit(rng);
            if (e.live && r < 0.1f) {
                grid.Remove(slot);
                e.live = false;
                continue;
            }
            if (e.live && r >= 0.6f && r < 0.7f) {
                // Another layer where it stands.
                e.layer = layerOf(rng);
                grid.Place(slot, e.bounds, e.layer);
                continue;
            }
            if (e.live && r < 0.6f && Finite(e.bounds)) {
                const glm::vec3 step(along(rng) * 0.02f, 0.0f, along(rng) * 0.02f); // a walk
                e.bounds = Bounds(e.bounds.min + step, e.bounds.max + step);
            } else {
                e.bounds = randomBounds();
            }
            if (r > 0.9f) e.layer = layerOf(rng);
            grid.Place(slot, e.bounds, e.layer);
            e.live = true;
        }
        for (int q = 0; q < 20; ++q) {
            const glm::vec3 c(along(rng), 0.0f, along(rng));
            const glm::vec3 half(unit(rng) * 4.0f * cell, 2.0f, unit(rng) * 4.0f * cell);
            const uint32_t mask = q % 4 == 0 ? ~0u : static_cast<uint32_t>(rng()) & static_cast<uint32_t>(rng());
            query(Bounds(c - half, c + half), mask, "round " + std::to_string(round) + " query " + std::to_string(q));
            if (HasFatalFailure()) return;
        }
    }
    EXPECT_EQ(checked, 60 * 20);
}

// An entry changing layer where it stands leaves its old layer's list in every column it
// covers and joins the new one's, beside neighbours on both layers that stay; for layers with
// a group of their own and those that share the last one alike.
TEST_P(CollisionGridTest, AnEntryChangingLayerWhereItStandsIsFoundOnlyOnItsNewLayer) {
    const float cell = GetParam();
    // The first seven layers met have a group each; 20 and 21 share the last with 22.
    struct Case {
        const char* what;
        int from, to;
    };
    const Case cases[] = {
        {"own group to own group", 1, 2},  {"own group to the shared one", 3, 20},
        {"shared to shared", 20, 21},      {"shared to own group", 21, 4},
        {"to the layer of a neighbour", 5, 6}, {"and back", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CollisionGrid grid(cell);
        for (int layer : {1, 2, 3, 4, 5, 6, 7, 20, 21, 22}) {
            // A neighbour on each layer, in the moving entry's first column.
            const glm::vec3 at(0.3f * cell, 0.0f, 0.3f * cell);
            grid.Place(layer, Bounds(at - glm::vec3(0.1f * cell), at + glm::vec3(0.1f * cell)), layer);
        }
        constexpr int kMover = 40;
        // Over three columns by two.
        const Bounds wide(glm::vec3(0.2f * cell, 0.0f, 0.2f * cell), glm::vec3(2.5f * cell, 1.0f, 1.5f * cell));
        grid.Place(kMover, wide, c.from);
        grid.Place(kMover, wide, c.to);
        std::vector<int> got;
        for (int x = 0; x < 3; ++x) {
            for (int z = 0; z < 2; ++z) {
                const glm::vec3 p((static_cast<float>(x) + 0.5f) * cell, 0.5f, (static_cast<float>(z) + 0.5f) * cell);
                const Bounds q(p - glm::vec3(0.05f * cell), p + glm::vec3(0.05f * cell));
                grid.Query(q, 1u << c.from, got);
                EXPECT_EQ(std::count(got.begin(), got.end(), kMover), 0) << "column " << x << "," << z << " on the old layer";
                grid.Query(q, 1u << c.to, got);
                EXPECT_EQ(std::count(got.begin(), got.end(), kMover), 1) << "column " << x << "," << z << " on the new layer";
            }
        }
        // The neighbours are all still there, each on its own layer.
        const Bounds first(glm::vec3(0.0f), glm::vec3(0.6f * cell, 1.0f, 0.6f * cell));
        for (int layer : {1, 2, 3, 4, 5, 6, 7, 20, 21, 22}) {
            grid.Query(first, 1u << layer, got);
            std::sort(got.begin(), got.end());
            std::vector<int> expected{layer};
            if (layer == c.to) expected.push_back(kMover);
            EXPECT_EQ(got, expected) << "layer " << layer;
        }
    }
}

// A crowd in one column spills into the shared chunks and empties again: the grid keeps what
// it took, so crowds of the sizes met before, anywhere, allocate nothing.
TEST_P(CollisionGridTest, CrowdsMetBeforeAllocateNothingWherever) {
    const float cell = GetParam();
    CollisionGrid grid(cell);
    constexpr int kCrowd = 70;
    auto gather = [&](int groups, float z) {
        for (int slot = 0; slot < kCrowd; ++slot) {
            const glm::vec3 c((static_cast<float>(slot % groups) * 3.0f + 0.5f) * cell, 0.0f, z * cell);
            grid.Place(slot, Bounds(c - glm::vec3(0.1f * cell), c + glm::vec3(0.1f * cell)), slot % 3);
        }
    };
    auto scatter = [&] {
        for (int slot = 0; slot < kCrowd; ++slot) {
            const glm::vec3 c((static_cast<float>(slot) * 3.0f + 0.5f) * cell, 0.0f, 20.5f * cell);
            grid.Place(slot, Bounds(c - glm::vec3(0.1f * cell), c + glm::vec3(0.1f * cell)), slot % 3);
        }
    };
    std::vector<int> got;
    gather(1, 0.5f);
    scatter();
    grid.Query(Bounds(glm::vec3(-1000.0f), glm::vec3(1000.0f)), ~0u, got);
    got.reserve(kCrowd);
    const int allocated = allocations::During([&] {
        for (int groups : {2, 1, 5, 1, 3}) {
            gather(groups, 10.5f - static_cast<float>(groups));
            grid.Query(Bounds(glm::vec3(0.0f), glm::vec3(0.6f * cell, 1.0f, 20.0f * cell)), 0b101u, got);
            scatter();
        }
        for (int slot = 0; slot < kCrowd; slot += 2) grid.Remove(slot);
        gather(1, 0.5f);
    });
    EXPECT_EQ(allocated, 0);
    // The whole crowd in the first column again, every layer asked for.
    grid.Query(Bounds(glm::vec3(0.0f), glm::vec3(0.6f * cell, 1.0f, 0.6f * cell)), ~0u, got);
    EXPECT_EQ(got.size(), static_cast<size_t>(kCrowd));
}

// An entry in the array keeps where it starts in sixteen bits a side: entries along a row
// (and a file) as long as the array holds and beyond it, and entries moved by just 65,536
// columns (the same sixteen bits), are found where they are and not where they were.
TEST_P(CollisionGridTest, EntriesAlongTheLongestRowsAndMovedBySixteenBitsAreFoundWhereTheyAre) {
    const float cell = GetParam();
    constexpr int kBits = 1 << 16;
    for (const bool alongX : {true, false}) {
        SCOPED_TRACE(alongX ? "along a row" : "along a file");
        CollisionGrid grid(cell);
        std::vector<Kept> kept(5);
        std::vector<int> got;
        auto at = [&](int column) {
            const float c = (static_cast<float>(column) + 0.5f) * cell;
            const glm::vec3 p = alongX ? glm::vec3(c, 0.0f, 0.5f * cell) : glm::vec3(0.5f * cell, 0.0f, c);
            return Bounds(p - glm::vec3(0.1f * cell), p + glm::vec3(0.1f * cell));
        };
        auto place = [&](int slot, int column) {
            kept[static_cast<size_t>(slot)] = Kept{true, at(column), slot};
            grid.Place(slot, at(column), slot);
        };
        // With the room around the first entry the array is 17 columns across, so it holds a
        // row of about 15,400: the entry at 15,000 joins it, the one at 20,000 is kept apart.
        const std::vector<int> columns{0, 1, 15000, 20000, kBits, kBits + 1, 15000 + kBits, -9, -kBits, 2 * kBits};
        auto check = [&](const std::string& when) {
            for (int column : columns) {
                ExpectAnswersAsEveryEntry(grid, kept, at(column), ~0u, cell, when + ", column " + std::to_string(column), got);
            }
        };
        place(0, 0);
        place(1, 15000);
        place(2, 20000);
        place(3, 1);
        place(4, -kBits);
        check("placed");
        place(0, kBits);
        place(1, 15000 + kBits);
        check("moved by 65,536 columns");
        place(0, 0);
        place(1, 15000);
        place(3, -9);
        check("moved back, and one a little");
        grid.Remove(2);
        kept[2].live = false;
        place(4, 2 * kBits);
        place(3, 1 + kBits);
        check("one gone, the others far");
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(CellSizes, CollisionGridTest, ::testing::Values(0.5f, 1.0f, 3.0f));

} // namespace
