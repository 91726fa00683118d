/*
 * Pins down the behaviour of the weighted bags, the random list helpers and the two dictionaries
 * that are stored as lists. The bag tests draw from seeded sources or pass a fixed draw value, so
 * their results repeat. The dictionary tests fill the stored lists directly, run the hook that
 * follows loading, and then check that lookups and lists agree. The two dictionaries treat bad
 * data differently: on a repeated key one takes the last value and the other the first, and on a
 * null key one throws and the other skips it.
 */
#include "core/utils/CollectionExtensions.h"
#include "core/utils/GenericDictionary.h"
#include "core/utils/SerializableDictionary.h"
#include "core/utils/WeightedRandomBag.h"
#include "core/utils/WeightedRandomBagRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace varnok;

namespace {

using Bag = WeightedRandomBag<std::string>;

// Weights are passed on as given and need not add up to 1: a draw depends on their share of the
// total.
Bag MakeBag(std::vector<std::pair<std::string, float>> entries) {
    std::vector<Bag::WeightedRandomEntry> e;
    for (auto& [name, w] : entries) e.push_back({name, w, ""});
    return Bag(std::move(e));
}

TEST(WeightedRandomBagTest, DrawsFollowTheWeights) {
    engine::RandomSource random(1234);
    Bag bag = MakeBag({{"A", 1.0f}, {"B", 3.0f}, {"never", 0.0f}});
    std::map<std::string, int> counts;
    const int draws = 40000;
    for (int i = 0; i < draws; ++i) ++counts[bag.GetOne(random)];
    // With 40000 draws the standard deviation of a share is about 0.002, so 0.01 leaves room for
    // chance yet still catches a wrong weighting.
    EXPECT_NEAR(counts["A"] / static_cast<double>(draws), 0.25, 0.01);
    EXPECT_NEAR(counts["B"] / static_cast<double>(draws), 0.75, 0.01);
    // Uses count because operator[] would insert the missing key.
    EXPECT_EQ(counts.count("never"), 0u);
}

TEST(WeightedRandomBagTest, ZeroWeightsAndTheEdgesOfTheDraw) {
    engine::RandomSource random(5);
    // With a total of 0 the draw can only be 0, which picks the first entry instead of failing.
    EXPECT_EQ(MakeBag({{"only", 0.0f}}).GetOne(random), "only");
    EXPECT_EQ(MakeBag({{"first", 0.0f}, {"second", 0.0f}}).GetOne(random), "first");
    // r = 0 lands on the first entry whatever its weight.
    Bag bag = MakeBag({{"zero", 0.0f}, {"heavy", 10.0f}});
    auto weight = [](const Bag::WeightedRandomEntry& e) { return e.Weight; };
    EXPECT_EQ(WeightedDrawIndexAt(bag.Entries(), 2, weight, 0.0f), 0u);
    // Taking off the first weight, 0, leaves 0.001, still above 0; taking off 10 ends the walk at
    // index 1.
    EXPECT_EQ(WeightedDrawIndexAt(bag.Entries(), 2, weight, 0.001f), 1u);
}

TEST(WeightedRandomBagTest, RoundingAtTheTopFallsThroughToTheLastEntry) {
    // 0.1 + 0.1 + 33.3 sums in single precision to a hair more than the three subtracted one
    // by one, so a draw of r = total is left above 0 after the last entry.
    Bag bag = MakeBag({{"a", 0.1f}, {"b", 0.1f}, {"c", 33.3f}});
    auto weight = [](const Bag::WeightedRandomEntry& e) { return e.Weight; };
    const float total = WeightedTotal(bag.Entries(), 3, weight);
    // Repeats the subtractions in entry order and in single precision, since another order or type
    // could round differently.
    float left = total;
    left -= 0.1f;
    left -= 0.1f;
    left -= 33.3f;
    // Without a remainder the draw would end on the last entry in the ordinary way, and the check
    // below would pass without testing the fall-through.
    ASSERT_GT(left, 0.0f) << "the weights no longer show the rounding";
    EXPECT_EQ(WeightedDrawIndexAt(bag.Entries(), 3, weight, total), 2u);
}

TEST(WeightedRandomBagTest, EmptyBagsFailAndListNothing) {
    Bag empty;
    EXPECT_FALSE(empty.HasEntry());
    EXPECT_TRUE(empty.GetAllEntries().empty());
    try {
        empty.GetOne();
        FAIL() << "an empty bag drew";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Weighted random bag has no entry.");
    }
    std::vector<std::string> out(2);
    // The array has room for both draws, so the error comes from the bag being empty.
    EXPECT_THROW(empty.GetMany(2, out), std::invalid_argument);
}

TEST(WeightedRandomBagTest, GetManyFillsTheCallersArrayAndChancesAreShares) {
    engine::RandomSource random(9);
    Bag bag = MakeBag({{"x", 1.0f}, {"y", 3.0f}});
    // The filler text shows which slots were written. Three draws from two entries must repeat
    // one, so drawing does not use entries up.
    std::vector<std::string> out(5, "untouched");
    bag.GetMany(3, out, random);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(out[i] == "x" || out[i] == "y");
    EXPECT_EQ(out[3], "untouched");
    std::vector<std::string> small(2);
    // An array that is too short is refused, not grown.
    EXPECT_THROW(bag.GetMany(3, small, random), std::out_of_range);
    EXPECT_EQ(bag.GetAllEntries(), (std::vector<std::string>{"x", "y"}));
    // Chance texts are worked out on this call from the share of the total: 1 / (1 + 3) gives 25%.
    bag.RefreshChances();
    EXPECT_EQ(bag.Entries()[0].Chance, "25%");
    EXPECT_EQ(bag.Entries()[1].Chance, "75%");
}

TEST(WeightedRandomBagTest, RuntimeBagDrawsOverWhatWasAdded) {
    engine::RandomSource random(3);
    // The capacity is fixed at 2 here; a third entry throws, whatever the name AddEntryUnsafe
    // suggests.
    WeightedRandomBagRuntime<int> bag(2);
    EXPECT_FALSE(bag.HasEntry());
    EXPECT_THROW(bag.GetOne(random), std::invalid_argument);
    bag.AddEntryUnsafe(7, 0.0f);
    bag.AddEntryUnsafe(8, 5.0f);
    EXPECT_EQ(bag.Count(), 2);
    EXPECT_THROW(bag.AddEntryUnsafe(9, 1.0f), std::out_of_range);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(bag.GetOne(random), 8);
    EXPECT_EQ(bag.GetAllEntries(), (std::vector<int>{7, 8}));
    bag.Dispose();
    EXPECT_EQ(bag.Count(), 0);
}

TEST(CollectionExtensionsTest, RandomPicksAndShuffles) {
    // This source is shared by all users of the helpers, so the test takes it out again at its end
    // to keep the seed from reaching other tests.
    CollectionExtensions::SetRandomSource(std::make_shared<engine::RandomSource>(42));
    std::vector<int> none;
    // An empty list yields the element type's zero value, 0 or a null pointer, and does not throw.
    EXPECT_EQ(CollectionExtensions::GetRandomElement(none), 0);
    std::vector<const char*> noPointers;
    EXPECT_EQ(CollectionExtensions::GetRandomElement(noPointers), nullptr);
    std::vector<int> list{10, 20, 30, 40};
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 400; ++i) {
        int index = CollectionExtensions::GetRandomIndex(list);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 4);
        ++seen[static_cast<size_t>(index)];
    }
    // About 100 hits are expected for each index, with a deviation near 9, so 60 is a loose lower
    // bound.
    for (int c : seen) EXPECT_GT(c, 60);

    engine::RandomSource a(7), b(7);
    std::vector<int> x{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> y = x;
    // Shuffles in place and returns the same list, not a copy.
    EXPECT_EQ(&CollectionExtensions::Shuffle(x, &a), &x);
    CollectionExtensions::Shuffle(y, &b);
    EXPECT_EQ(x, y);
    // Sorting a copy shows that the shuffle only reordered the values and neither lost nor doubled
    // one.
    std::vector<int> sorted = x;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<int> one{5};
    EXPECT_EQ(CollectionExtensions::Shuffle(one), (std::vector<int>{5}));
    CollectionExtensions::SetRandomSource(nullptr);
}

TEST(SerializableDictionaryTest, LoadingRebuildsFromTheTwoLists) {
    struct Case {
        std::vector<std::string> keys;
        std::vector<int> values;
        std::vector<std::pair<std::string, int>> expected;
    };
    // A repeated key keeps its first place but takes its last value. When the lists differ in
    // length, pairs are made up to the shorter one and the rest is dropped.
    const Case cases[] = {
        {{"a", "b", "a"}, {1, 2, 3}, {{"a", 3}, {"b", 2}}},
        {{"a", "b", "c"}, {1, 2}, {{"a", 1}, {"b", 2}}},
        {{"a"}, {1, 2, 3}, {{"a", 1}}},
        {{}, {}, {}},
    };
    for (const auto& c : cases) {
        SerializableDictionary<std::string, int> d;
        // An entry from before the load, which must not survive the rebuild.
        d.Set("stale", 99);
        d.keyData = c.keys;
        d.valueData = c.values;
        d.OnAfterDeserialize();
        EXPECT_EQ(d.Entries(), c.expected);
    }
}

TEST(SerializableDictionaryTest, StoringWritesTheListsAndJsonRoundTrips) {
    SerializableDictionary<std::string, int> d;
    d.Set("coins", 5);
    d.Set("gems", 2);
    d.Remove("coins");
    d.Set("energy", 7);
    // The two lists are brought up to date here, so they must be read after this call; the removed
    // key leaves no gap.
    d.OnBeforeSerialize();
    EXPECT_EQ(d.keyData, (std::vector<std::string>{"gems", "energy"}));
    EXPECT_EQ(d.valueData, (std::vector<int>{2, 7}));
    nlohmann::json j = d;
    auto back = j.get<SerializableDictionary<std::string, int>>();
    EXPECT_EQ(back.Entries(), d.Entries());
    auto withNull = nlohmann::json::parse(R"({"keyData": ["a", null], "valueData": [1, 2]})");
    try {
        withNull.get<SerializableDictionary<std::string, int>>();
        FAIL() << "a null key loaded";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Value cannot be null. (Parameter 'key')");
    }
}

using Dict = GenericDictionary<std::string, int>;

// Writes the pairs straight into the stored list, as a load would, because Add refuses the
// duplicates some tests need. The hook then builds the lookup.
Dict Loaded(std::vector<std::pair<std::string, int>> pairs) {
    Dict d;
    for (auto& [k, v] : pairs) d.list.push_back({k, v, false});
    d.OnAfterDeserialize();
    return d;
}

TEST(GenericDictionaryTest, LoadingKeepsTheFirstOfEachKeyAndFlagsTheRest) {
    Dict d = Loaded({{"a", 1}, {"a", 2}});
    EXPECT_EQ(d.Count(), 1u);
    EXPECT_EQ(d["a"], 1);
    // The skipped duplicate stays in the list though Count leaves it out, so list size and Count
    // may differ.
    EXPECT_EQ(d.list.size(), 2u);
    EXPECT_TRUE(d.keyCollision);
    auto j = nlohmann::json::parse(R"({"list": [{"Key": null, "Value": 1}, {"Key": "b", "Value": 2}]})");
    Dict fromJson = j.get<Dict>();
    EXPECT_TRUE(fromJson.keyCollision);
    EXPECT_EQ(fromJson.Keys(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(Loaded({{"x", 1}, {"y", 2}}).keyCollision, false);
    // Unlike std::map, operator[] throws for a missing key and inserts nothing.
    EXPECT_THROW(d["missing"], std::out_of_range);
}

TEST(GenericDictionaryTest, RemovingShiftsTheRecordedPositions) {
    Dict d = Loaded({{"a", 1}, {"b", 2}, {"c", 3}});
    EXPECT_TRUE(d.Remove("a"));
    EXPECT_EQ(d.IndexOf("b"), 0u);
    EXPECT_EQ(d.IndexOf("c"), 1u);
    EXPECT_FALSE(d.Remove("a"));
    d.Set("c", 30);
    // Set writes through the recorded position. Had "c" kept its old position 2, the write would
    // fall outside the two remaining pairs.
    EXPECT_EQ(d.list[1].Value, 30);
}

TEST(GenericDictionaryTest, RemovingFromDataWithDuplicatesKeepsTheIndexRight) {
    Dict d = Loaded({{"a", 1}, {"b", 2}, {"a", 3}, {"c", 4}});
    ASSERT_TRUE(d.keyCollision);
    // The list is now a, a, c: "c" moves from 3 to 2 and "a" stays at 0.
    ASSERT_TRUE(d.Remove("b"));
    // "a" still points at its own pair, not at the skipped duplicate or before the list.
    EXPECT_EQ(d.IndexOf("a"), 0u);
    EXPECT_EQ(d.IndexOf("c"), 2u);
    d.Set("a", 10);
    d.Set("c", 40);
    EXPECT_EQ(d.list[0].Value, 10);
    EXPECT_EQ(d.list[2].Value, 40);
    // Removing a duplicated key removes its skipped pairs too: it does not return on reload.
    ASSERT_TRUE(d.Remove("a"));
    // Both "a" pairs are gone from in front of "c", so it moves by two, from 2 to 0.
    EXPECT_EQ(d.IndexOf("c"), 0u);
    d.OnAfterDeserialize();
    EXPECT_FALSE(d.ContainsKey("a"));
    EXPECT_EQ(d["c"], 40);
}

TEST(GenericDictionaryTest, AddSetPairsAndClear) {
    Dict d;
    d.Add("a", 1);
    d.Set("b", 2);
    // Add never overwrites: the old value and the list size stay as they were. Set is the call
    // that replaces.
    EXPECT_THROW(d.Add("a", 5), std::invalid_argument);
    EXPECT_EQ(d["a"], 1);
    EXPECT_EQ(d.list.size(), 2u);
    EXPECT_TRUE(d.Contains({"b", 2}));
    EXPECT_FALSE(d.Contains({"b", 3}));
    // Removal by pair needs the value to match as well as the key.
    EXPECT_FALSE(d.Remove(std::pair<std::string, int>{"b", 3}));
    EXPECT_TRUE(d.Remove(std::pair<std::string, int>{"b", 2}));
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"a"}));
    int v = 0;
    EXPECT_TRUE(d.TryGetValue("a", v));
    EXPECT_EQ(v, 1);
    d.Clear();
    EXPECT_EQ(d.Count(), 0u);
    EXPECT_TRUE(d.list.empty());
    EXPECT_FALSE(d.IndexOf("a").has_value());
}

TEST(GenericDictionaryTest, CopyToChecksItsArgumentsAndCopiesInOrder) {
    Dict d = Loaded({{"a", 1}, {"b", 2}});
    struct Case {
        bool null;
        std::size_t size;
        int index;
        const char* message;
    };
    // The room left counts, not the size alone: 3 slots from index 2 leave 1 for two entries.
    // Index 5 in an array of 2 must be refused too, where an unsigned 2 - 5 would wrap to a huge
    // number.
    const Case errors[] = {
        {true, 0, 0, "The array cannot be null."},
        {false, 5, -1, "The starting array index cannot be negative."},
        {false, 3, 2, "The destination array has fewer elements than the collection."},
        {false, 1, 0, "The destination array has fewer elements than the collection."},
        {false, 2, 5, "The destination array has fewer elements than the collection."},
    };
    for (const auto& c : errors) {
        std::vector<std::pair<std::string, int>> array(c.size);
        try {
            d.CopyTo(c.null ? nullptr : &array, c.index);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), c.message);
            // Only the negative index may raise this type; the other cases raise invalid_argument.
            EXPECT_EQ(c.index, -1);
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    std::vector<std::pair<std::string, int>> array(4, {"-", 0});
    d.CopyTo(&array, 1);
    // Slots before the start index and after the last copied pair keep their old content.
    EXPECT_EQ(array, (std::vector<std::pair<std::string, int>>{{"-", 0}, {"a", 1}, {"b", 2}, {"-", 0}}));
}

} // namespace
