#include "core/utils/PointerTable.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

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
            table.Put(key, step);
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

} // namespace
