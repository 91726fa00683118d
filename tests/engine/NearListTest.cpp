#include "engine/NearList.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <numeric>
#include <vector>

using namespace engine;

namespace {

// Fills the list with count values from `from` on and reads them back every way it is read.
void FillAndRead(NearList<int, 4>& list, std::size_t count, int from) {
    list.clear();
    list.reserve(count);
    for (std::size_t i = 0; i < count; ++i) list.push_back(from + static_cast<int>(i));
    ASSERT_EQ(list.size(), count);
    EXPECT_EQ(list.empty(), count == 0);
    std::vector<int> expected(count);
    std::iota(expected.begin(), expected.end(), from);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), expected);
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(list[i], expected[i]) << i;
    EXPECT_EQ(list.span().size(), count);
}

// Across the edge between the entries kept inside and the heap, and back again after a clear,
// from long to short and from short to long.
TEST(NearListTest, KeepsEveryEntryInOrderOnEitherSideOfItsRoom) {
    for (std::size_t first : {0u, 1u, 3u, 4u, 5u, 12u}) {
        for (std::size_t second : {0u, 2u, 4u, 5u, 9u}) {
            NearList<int, 4> list;
            FillAndRead(list, first, 100);
            FillAndRead(list, second, 200);
            // Changes through the reads land in the entries.
            for (int& v : list) v = -v;
            for (std::size_t i = 0; i < second; ++i) EXPECT_EQ(list[i], -(200 + static_cast<int>(i))) << first << "," << second;
        }
    }
}

} // namespace
