/*
 * Checks the arithmetic, lookups, notifications, copying and JSON form of ResourceContainer, which
 * keeps currency amounts in the order they were first added. Entries copies that order out for
 * comparison, and Recorder logs currency callbacks and Updated in one list, so their sequence can
 * be checked too. Adding or subtracting creates a missing entry, while indexing or comparing
 * against one throws, and many cases turn on that difference.
 */
#include "data/json/JsonFormatError.h"
#include "data/json/JsonReader.h"
#include "data/json/JsonText.h"
#include "data/resource/ResourceContainer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace varnok;

namespace {

// References and not copies: binding one does not read the constant, so it does not matter whether
// ResourceType's own statics are built before these.
const ResourceType& Coin = ResourceType::Coin;
const ResourceType& Gem = ResourceType::Gem;
const ResourceType& Energy = ResourceType::Energy;

std::vector<ResourceContainer::Entry> Entries(const ResourceContainer& c) { return {c.begin(), c.end()}; }

// Records what the listeners and Updated see, in order.
struct Recorder {
    std::vector<std::string> calls;
    engine::ConnectionList connections;
    void Listen(ResourceContainer& c, std::vector<ResourceType> types) {
        for (const ResourceType& t : types) {
            // Captures this, so a Recorder must stay where it is once Listen has run. The type is
            // captured by value because the list it comes from ends with the call.
            connections += c.RegisterForUpdate(t, [this, t](int amount) { calls.push_back(t.ToString() + "=" + std::to_string(amount)); });
        }
        connections += c.Updated.Subscribe([this] { calls.push_back("Updated"); });
    }
};

TEST(ResourceContainerTest, AddingACurrencyCreatesItsEntryAndTellsItsListenersBeforeUpdated) {
    ResourceContainer c{{Coin, 10}};
    Recorder r;
    r.Listen(c, {Coin, Gem});
    c.Add(Resource(Gem, 5));
    EXPECT_EQ(c[Gem], 5);
    // Coin's listener stays silent because its amount did not change. The first add logs two
    // calls, so index 2 below is the start of the second.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"Gem=5", "Updated"}));
    c.Add(Resource(Gem, 2));
    EXPECT_EQ(r.calls.back(), "Updated");
    EXPECT_EQ(r.calls[2], "Gem=7");
    EXPECT_EQ(Entries(c), (std::vector<ResourceContainer::Entry>{{Coin, 10}, {Gem, 7}}));
}

TEST(ResourceContainerTest, SubtractingNeverRefusesAndMayGoBelowZero) {
    ResourceContainer c;
    // A missing entry starts from 0, so the result is -3. The container overload then takes 2
    // more, giving -5, and creates Gem at -1.
    c.SubtractUnsafe(Resource(Coin, 3));
    EXPECT_EQ(c[Coin], -3);
    c.SubtractUnsafe(ResourceContainer{{Coin, 2}, {Gem, 1}});
    EXPECT_EQ(Entries(c), (std::vector<ResourceContainer::Entry>{{Coin, -5}, {Gem, -1}}));
}

TEST(ResourceContainerTest, MultiplyAndRoundFloorRoundsDownEvenBelowZero) {
    struct Case {
        int amount;
        double multiplier;
        int expected;
    };
    // Rounds towards negative infinity, not towards zero: -3 x 0.5 is -1.5 and becomes -2, where a
    // cast to int would give -1. Products outside the range of int, as with 1e12, end at its
    // limits.
    const std::vector<Case> cases = {
        {3, 0.5, 1}, {-3, 0.5, -2}, {3, 1.5, 4}, {0, 0.5, 0}, {7, -0.5, -4}, {10, 0.1, 1}, {1, 1e12, INT_MAX}, {-1, 1e12, INT_MIN},
    };
    for (const Case& k : cases) {
        ResourceContainer c{{Coin, k.amount}};
        c.MultiplyAndRoundFloor(k.multiplier);
        EXPECT_EQ(c[Coin], k.expected) << k.amount << " x " << k.multiplier;
    }
}

TEST(ResourceContainerTest, MultiplyingTwoCurrenciesTellsEachOnceAndRaisesUpdatedTwice) {
    for (bool floor : {false, true}) {
        ResourceContainer c{{Coin, 3}, {Gem, -2}};
        Recorder r;
        r.Listen(c, {Coin, Gem, Energy});
        if (floor) {
            c.MultiplyAndRoundFloor(2.0);
        } else {
            c.Multiply(2);
        }
        // Updated follows each changed currency and does not wait for the end of the operation, so
        // its listeners must not take it as a sign that the whole multiplication is done. Energy
        // has a listener but no entry and hears nothing.
        EXPECT_EQ(r.calls, (std::vector<std::string>{"Coin=6", "Updated", "Gem=-4", "Updated"})) << floor;
    }
}

TEST(ResourceContainerTest, AmountsSaturateInsteadOfWrapping) {
    ResourceContainer c{{Coin, INT_MAX - 1}, {Gem, INT_MIN + 1}};
    c.Add(Resource(Coin, 5));
    c.SubtractUnsafe(Resource(Gem, 5));
    EXPECT_EQ(c[Coin], INT_MAX);
    EXPECT_EQ(c[Gem], INT_MIN);
    // Negating INT_MIN would give one more than INT_MAX, so Gem stops at INT_MAX. Coin fits
    // exactly, as -INT_MAX is one above INT_MIN.
    c.Multiply(-1);
    EXPECT_EQ(c[Coin], -INT_MAX);
    EXPECT_EQ(c[Gem], INT_MAX);
}

TEST(ResourceContainerTest, ReadingAndTestingAMissingCurrencyIsAKeyError) {
    const ResourceContainer c{{Coin, 5}};
    // Starts at 42 to show that a failed TryGetAmount still writes its output, setting it to 0.
    int amount = 42;
    EXPECT_FALSE(c.TryGetAmount(Energy, amount));
    EXPECT_EQ(amount, 0);
    EXPECT_TRUE(c.TryGetAmount(Coin, amount));
    EXPECT_EQ(amount, 5);
    EXPECT_THROW(c[Energy], std::out_of_range);
    EXPECT_THROW(c.GetAmountUnsafe(Energy), std::out_of_range);
    // A currency the wallet has no entry for is an error, not a plain "no", so callers cannot use
    // HasEnough to find out whether an entry exists.
    EXPECT_THROW(c.HasEnough(Resource(Energy, 1)), std::out_of_range);
    EXPECT_THROW(c.HasEnough(ResourceContainer{{Energy, 1}}), std::out_of_range);
}

TEST(ResourceContainerTest, HasEnoughComparesEveryEntryAndStopsAtTheFirstShortfall) {
    const ResourceContainer wallet{{Coin, 10}, {Gem, 0}};
    // An empty price is covered by any wallet, even an empty one, since there is nothing to
    // compare.
    EXPECT_TRUE(wallet.HasEnough(ResourceContainer()));
    EXPECT_TRUE(ResourceContainer().HasEnough(ResourceContainer::Empty()));
    EXPECT_TRUE(wallet.HasEnough(Resource(Coin, 10)));
    EXPECT_FALSE(wallet.HasEnough(Resource(Coin, 11)));
    EXPECT_TRUE(wallet.HasEnough(ResourceContainer{{Coin, 10}, {Gem, 0}}));
    EXPECT_TRUE(wallet.HasEnough(Resource(Coin, -5)));
    // The missing Energy is never looked at once Coin falls short.
    EXPECT_FALSE(wallet.HasEnough(ResourceContainer{{Coin, 11}, {Energy, 1}}));
}

TEST(ResourceContainerTest, ClonesShareNothingWithTheirSource) {
    // Empty() gives out a shared container, so it must be cloned before it is changed; the check
    // below would otherwise see the Coin in it.
    ResourceContainer clone = ResourceContainer::Empty().Clone();
    clone.Add(Resource(Coin, 1));
    EXPECT_TRUE(ResourceContainer::Empty().IsEmpty());
    EXPECT_TRUE(ResourceContainer().IsEmpty());

    ResourceContainer source{{Gem, 3}, {Coin, 1}};
    Recorder r;
    r.Listen(source, {Gem});
    ResourceContainer copy = source.Clone();
    // Gem's listener belongs to the source, so the copy changes unheard. The order Gem, Coin is
    // kept.
    copy.Add(Resource(Gem, 10));
    EXPECT_TRUE(r.calls.empty());
    EXPECT_EQ(source[Gem], 3);
    EXPECT_EQ(Entries(copy), (std::vector<ResourceContainer::Entry>{{Gem, 13}, {Coin, 1}}));
}

TEST(ResourceContainerTest, AZeroEntryIsStillAnEntry) {
    ResourceContainer c{{Coin, 0}};
    EXPECT_FALSE(c.IsEmpty());
    EXPECT_EQ(c.Count(), 1u);
    c.Add(c);
    EXPECT_EQ(c[Coin], 0);
    ResourceContainer d{{Coin, 4}};
    // Source and target are the same object, so the amounts are read while they are being changed.
    // Each entry must still be counted once: 4 + 4 gives 8.
    d.Add(d);
    EXPECT_EQ(d[Coin], 8);
}

TEST(ResourceContainerTest, AnUnregisteredListenerHearsNothingMore) {
    ResourceContainer c;
    int heard = 0;
    engine::Connection coin = c.RegisterForUpdate(Coin, [&](int) { ++heard; });
    engine::ScopedConnection gem = c.RegisterForUpdate(Gem, [&](int) { heard += 100; });
    c.Add(Resource(Coin, 1));
    c.UnRegister(Coin, coin);
    c.Add(Resource(Coin, 1));
    // A connection that was never made, for a currency without listeners, can be unregistered
    // without effect. The total of 101 is one Coin call plus one Gem call.
    engine::Connection never;
    c.UnRegister(Energy, never);
    c.Add(Resource(Gem, 1));
    EXPECT_EQ(heard, 101);
}

TEST(ResourceContainerTest, JsonFormIsOneObjectInEntryOrderAndRepeatedMembersAddUp) {
    const ResourceContainer c{{Gem, 5}, {Coin, 120}};
    EXPECT_EQ(JsonText::Dump(nlohmann::ordered_json(c)), R"({"Gem":5,"Coin":120})");

    struct Case {
        const char* text;
        std::vector<ResourceContainer::Entry> expected;
    };
    // A null amount becomes an entry of 0, and an unknown name such as Ruby is kept as a currency
    // of its own, not dropped.
    const std::vector<Case> cases = {
        {R"({"Coin":100})", {{Coin, 100}}},
        {R"({"Coin":1,"Gem":2,"Coin":3})", {{Coin, 4}, {Gem, 2}}},
        {R"({"Energy":null,"Gem":7})", {{Energy, 0}, {Gem, 7}}},
        {R"({})", {}},
        {R"({"Ruby":3})", {{ResourceType("Ruby"), 3}}},
    };
    for (const Case& k : cases) {
        auto json = JsonText::Parse(k.text);
        ResourceContainer read;
        ReadFrom(JsonReader(json, "c"), read);
        EXPECT_EQ(Entries(read), k.expected) << k.text;
    }
    // Null is fine as an amount but not as the container itself; an inventory without a wallet
    // deals with that null on its own level. 2147483648 is INT_MAX + 1 and is refused, whereas
    // arithmetic on amounts stops at the limit.
    for (const char* bad : {"null", "[]", "5", R"({"Coin":"5"})", R"({"Coin":2147483648})", R"({"Coin":1.5})", R"({"Coin":{}})"}) {
        auto json = JsonText::Parse(bad);
        ResourceContainer read;
        EXPECT_THROW(ReadFrom(JsonReader(json, "c"), read), JsonFormatError) << bad;
    }
}

} // namespace
