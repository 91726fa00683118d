#include "core/utils/PointerTable.h"
#include "support/Allocations.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

using varnok::PointerSet;
using varnok::PointerTable;

namespace {

// Keys put, replaced and erased at random, many of them sharing their first place in the
// table: every look-up answers as an ordered map would, also after erasing has pulled keys
// back into the holes it left.
TEST(PointerTableTest, PutsReplacesAndErasesAsAMapWould) {
    static char space[16 * 512];
    std::vector<const void*> keys;
    for (int i = 0; i < 512; ++i) keys.push_back(space + 16 * i);
    PointerTable<int> table;
    std::map<const void*, int> model;
    std::mt19937 rng(5);
    for (int step = 0; step < 40000; ++step) {
        // Few keys at first, so the table stays small and crowded; all of them later.
        const std::size_t reach = step < 20000 ? 40 : keys.size();
        const void* key = keys[std::uniform_int_distribution<std::size_t>(0, reach - 1)(rng)];
        if (std::uniform_int_distribution<int>(0, 2)(rng) == 0) {
            table.Erase(key);
            model.erase(key);
        } else {
            ASSERT_EQ(table.Put(key, step), model.count(key) == 0) << "step " << step;
            model[key] = step;
        }
        ASSERT_EQ(table.Count(), model.size()) << "step " << step;
        for (std::size_t k = 0; k < reach; ++k) {
            const int* found = table.Find(keys[k]);
            const auto it = model.find(keys[k]);
            ASSERT_EQ(found != nullptr, it != model.end()) << "step " << step << " key " << k;
            if (found) ASSERT_EQ(*found, it->second) << "step " << step << " key " << k;
        }
    }
    EXPECT_FALSE(table.Contains(nullptr));
}

// As a set: an address is added once, and a set given room for its most addresses adds and
// erases them over and over without allocating.
TEST(PointerTableTest, AsASetAnAddressIsAddedOnceAndReservedRoomAllocatesNothing) {
    static char space[16 * 300];
    auto key = [](int i) { return static_cast<const void*>(space + 16 * i); };
    PointerSet set;
    set.Reserve(300);
    int wrong = 0;
    const int made = allocations::During([&] {
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 300; ++i) wrong += set.Insert(key(i)) ? 0 : 1;
            for (int i = 0; i < 300; ++i) wrong += set.Insert(key(i)) ? 1 : 0;
            for (int i = 0; i < 300; i += 2) set.Erase(key(i));
            for (int i = 0; i < 300; ++i) wrong += set.Contains(key(i)) == (i % 2 == 1) ? 0 : 1;
            for (int i = 1; i < 300; i += 2) set.Erase(key(i));
            wrong += set.Count() == 0 ? 0 : 1;
        }
    });
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(set.Insert(nullptr));
}

} // namespace
