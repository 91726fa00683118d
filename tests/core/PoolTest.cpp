/*
 * Exercises object pools from order to shutdown. The controller turns orders, each a key with a
 * template and an amount, into queues of inactive copies; tests take copies out and give them back
 * under the same key. Orders have to be placed before Start, which builds the pools. The pools are
 * reached through static functions and shared by all tests, so the fixture clears them before and
 * after each one. The last test stands apart and reads orders from a data file.
 */
#include "core/gamesystem/GameSystemManager.h"
#include "core/pool/TvkPoolController.h"
#include "core/pool/TvkPoolForTemplates.h"
#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/World.h"

#include "support/Allocations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace varnok;

namespace pooltest {

// Counts its pool hooks: spawned is a total over all copies and is reset in SetUp, while disposed
// belongs to one copy.
class Coin : public engine::Component, public ITvkPoolable {
public:
    static inline int spawned = 0;
    int disposed = 0;
    void DoOnInitialSpawnIntoPool() override { ++spawned; }
    void DoOnDisposeToPool() override { ++disposed; }
};

// Registered by a namespace-scope object, so the template is known before the first test runs.
const engine::TemplateRegistration coin("PoolTestCoin", [](engine::Object* parent) {
    engine::Object* o = engine::Object::Create("Coin", parent);
    o->AddComponent<Coin>();
    return o;
});
// Builds an object without a poolable component, for the test of a failing start.
const engine::TemplateRegistration plain("PoolTestPlain", [](engine::Object* parent) {
    return engine::Object::Create("Plain", parent);
});

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        TvkPoolForTemplates::ClearPools();
        Coin::spawned = 0;
        host = engine::Object::Create("host");
        controller = host->AddComponent<TvkPoolController>();
    }
    void TearDown() override {
        engine::World::Reset();
        TvkPoolForTemplates::ClearPools();
        engine::Debug::RemoveSink(sink);
    }
    void Order(const std::string& key, const std::string& templ, int amount) {
        // Writes the order straight into the controller, so these tests need no data file.
        controller->_templatePoolOrders.Set(key, PoolElementData{templ, amount});
    }
    // Goes through the system manager and not the controller itself. A failing initialisation is
    // then logged and Start still returns, which the test of a template without a poolable
    // component relies on.
    void Start() { GameSystemManager::InitializeSystem(*controller); }
    Coin* Take(const std::string& key = "coin", engine::Object* parent = nullptr, bool active = true) {
        return controller->TakeFromPoolByKey<Coin>(key, parent, active);
    }

    engine::Object* host = nullptr;
    TvkPoolController* controller = nullptr;
    int sink = -1;
};

TEST_F(PoolTest, PoolsAreBuiltInOrderWithCopiesResting) {
    Order("coin", "PoolTestCoin", 3);
    Order("other", "PoolTestCoin", 1);
    Start();
    // Two keys may use the same template: 3 + 1 copies are made, and the spawn hook runs once for
    // each.
    EXPECT_EQ(Coin::spawned, 4);
    EXPECT_EQ(TvkPoolForTemplates::PoolDictionary().Keys(), (std::vector<std::string>{"coin", "other"}));
    engine::Object* parent = TvkPoolForTemplates::PoolParentsDictionary().At("coin").Get();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->Name(), "coin");
    EXPECT_EQ(parent->Parent(), TvkPoolForTemplates::PoolParentObject());
    // The tree is host, then the common pool parent, then one parent for each key, then the
    // copies.
    EXPECT_EQ(TvkPoolForTemplates::PoolParentObject()->Parent(), host);
    ASSERT_EQ(parent->transform().ChildCount(), 3);
    for (auto* t : parent->transform().Children()) {
        EXPECT_FALSE(t->gameObject()->ActiveSelf());
        EXPECT_EQ(t->Position(), TvkPoolForTemplates::RestingPosition);
    }
    EXPECT_EQ(TvkPoolForTemplates::CountOf("coin"), 3);
}

TEST_F(PoolTest, TakesAreOldestFirstAndGivenBackObjectsQueueAtTheEnd) {
    Order("coin", "PoolTestCoin", 2);
    Start();
    engine::Object* parent = TvkPoolForTemplates::PoolParentsDictionary().At("coin").Get();
    // The first child is the first copy made, which lets the test recognise the oldest one when it
    // is taken.
    engine::Object* firstMade = parent->transform().GetChild(0)->gameObject();
    engine::Object* place = engine::Object::Create("battlefield");
    Coin* a = Take("coin", place);
    EXPECT_EQ(a->gameObject(), firstMade);
    EXPECT_EQ(a->gameObject()->Parent(), place);
    EXPECT_TRUE(a->gameObject()->ActiveSelf());
    // Without a parent asked for, it stays where it rested: takes move nothing around.
    Coin* b = Take();
    EXPECT_EQ(b->gameObject()->Parent(), parent);
    EXPECT_TRUE(b->gameObject()->ActiveInHierarchy());
    // Given back in the opposite order to the takes. The queue becomes b, a, so the next takes
    // return b first although a was made earlier.
    TvkPoolForTemplates::DisposeToPool(b, "coin");
    TvkPoolForTemplates::DisposeToPool(a, "coin");
    EXPECT_EQ(a->disposed, 1);
    EXPECT_FALSE(a->gameObject()->ActiveSelf());
    // Giving back undoes the move to the battlefield: the copy returns under its pool's parent, at
    // the resting position.
    EXPECT_EQ(a->gameObject()->Parent(), parent);
    EXPECT_EQ(a->transform().LocalPosition(), TvkPoolForTemplates::RestingPosition);
    EXPECT_EQ(Take(), b);
    EXPECT_EQ(Take(), a);
}

// A pool taken from and given back to over and over, as the battle's shots and coins are
// every frame, allocates nothing: its queue is a ring that only grows. A pool that grew to a
// new peak allocated when it made its copies and not when they all come back.
TEST_F(PoolTest, CyclingAPoolAllocatesNothing) {
    const struct {
        const char* name;
        int initial;
        int peak; // taken at once
    } cases[] = {{"peak within the start", 40, 25}, {"grown past the start", 2, 25}, {"started empty", 0, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one test body, so each rebuilds the fixture by hand to start with fresh
        // pools and a spawn count of 0.
        TearDown();
        SetUp();
        Order("coin", "PoolTestCoin", c.initial);
        Start();
        std::vector<Coin*> taken;
        // Room is reserved up front so that the test's own list does not allocate inside the
        // measured calls.
        taken.reserve(static_cast<std::size_t>(c.peak));
        auto takeAll = [&] {
            for (int i = 0; i < c.peak; ++i) taken.push_back(Take());
        };
        auto giveAllBack = [&] {
            for (Coin* coin : taken) TvkPoolForTemplates::DisposeToPool(coin, "coin");
            taken.clear();
        };
        // Left out of the measurement, since a pool smaller than the peak makes its missing copies
        // here. The first return after that growth is measured on its own, then 200 full rounds.
        takeAll();
        EXPECT_EQ(allocations::During(giveAllBack), 0);
        EXPECT_EQ(allocations::During([&] {
                      for (int r = 0; r < 200; ++r) {
                          takeAll();
                          giveAllBack();
                      }
                  }),
                  0);
        // A pool makes copies only when it runs out, so the total is the larger number: 40 for a
        // start of 40 and a peak of 25, 25 for a start of 2, and 9 for an empty start. With
        // everything given back, the queue holds them all.
        const int made = std::max(c.initial, c.peak);
        EXPECT_EQ(Coin::spawned, made);
        EXPECT_EQ(TvkPoolForTemplates::CountOf("coin"), made);
    }
}

TEST_F(PoolTest, AnEmptyPoolGrowsByOneForATake) {
    Order("coin", "PoolTestCoin", 0);
    Start();
    EXPECT_EQ(Coin::spawned, 0);
    Coin* c = Take("coin", nullptr, false);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Coin::spawned, 1);
    EXPECT_FALSE(c->gameObject()->ActiveSelf());
    // The new copy went straight to the caller, so the queue is still empty and the next take has
    // to make another.
    EXPECT_EQ(TvkPoolForTemplates::CountOf("coin"), 0);
    Coin* d = Take();
    EXPECT_NE(d, c);
    EXPECT_EQ(Coin::spawned, 2);
}

TEST_F(PoolTest, GivingBackTwiceQueuesOnce) {
    Order("coin", "PoolTestCoin", 1);
    Start();
    Coin* c = Take();
    TvkPoolForTemplates::DisposeToPool(c, "coin");
    // The second call must change nothing: neither the queue nor the count of the dispose hook
    // grows.
    TvkPoolForTemplates::DisposeToPool(c, "coin");
    EXPECT_EQ(TvkPoolForTemplates::CountOf("coin"), 1);
    EXPECT_EQ(c->disposed, 1);
    Coin* again = Take();
    // Had the copy been queued twice, this take would hand out the object that the line before
    // already gave away.
    Coin* fresh = Take();
    EXPECT_EQ(again, c);
    EXPECT_NE(fresh, c);
}

TEST_F(PoolTest, AGiveBackToAKeyWithoutAPoolOnlyDeactivates) {
    Order("coin", "PoolTestCoin", 1);
    Start();
    Coin* c = Take();
    engine::Object* place = engine::Object::Create("place");
    // Given a parent and a position of its own, so that the checks below can show neither is
    // touched.
    c->transform().SetParent(&place->transform());
    c->transform().SetLocalPosition({1, 2, 3});
    TvkPoolForTemplates::DisposeToPool(c, "nope");
    EXPECT_FALSE(c->gameObject()->ActiveSelf());
    EXPECT_EQ(c->gameObject()->Parent(), place);
    EXPECT_EQ(c->transform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(c->disposed, 0);
    // The copy did not slip back into the pool it came from either; that queue stays empty after
    // its only copy was taken.
    EXPECT_EQ(TvkPoolForTemplates::CountOf("coin"), 0);
    EXPECT_EQ(Take("nope"), nullptr);
}

TEST_F(PoolTest, TypeKeysAreClassNamesWithoutNamespaces) {
    EXPECT_EQ(TvkPoolForTemplates::TypeKey<Coin>(), "Coin");
    // The order's key has to equal the bare class name, or the calls by type would look for a pool
    // that does not exist.
    Order("Coin", "PoolTestCoin", 1);
    Start();
    Coin* c = controller->TakeFromPoolByType<Coin>(nullptr, true);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(controller->GetCountOfUnitsInPoolOf<Coin>(), 0);
    // Without a key, the pool is found from the type of the pointer.
    TvkPoolForTemplates::DisposeToPool(c);
    EXPECT_EQ(controller->GetCountOfUnitsInPoolOf<Coin>(), 1);
}

TEST_F(PoolTest, NoOrdersBuildNothingAndShutdownEmptiesThePools) {
    Start();
    EXPECT_EQ(host->transform().ChildCount(), 0);
    EXPECT_TRUE(TvkPoolForTemplates::FillRequiredForQueueWithKey.Empty());

    // The first controller was started without orders, so the second half begins with a new world.
    // The reset removes the old host, and both fixture pointers must be set again before use.
    engine::World::Reset();
    host = engine::Object::Create("host");
    controller = host->AddComponent<TvkPoolController>();
    Order("coin", "PoolTestCoin", 1);
    Start();
    controller->Shutdown();
    EXPECT_TRUE(TvkPoolForTemplates::PoolDictionary().Empty());
    // A missing pool gives null, unlike an existing but empty one, which grows by a copy.
    EXPECT_EQ(Take(), nullptr);
    EXPECT_TRUE(TvkPoolForTemplates::FillRequiredForQueueWithKey.Empty());
}

TEST_F(PoolTest, ATemplateWithoutAPoolableComponentFailsTheStart) {
    std::vector<std::string> errors;
    // Keeps everything above Info level. The first message names the system that failed and the
    // last one gives the cause with template and pool.
    sink = engine::Debug::AddSink([&](engine::Debug::Level l, const std::string& m) {
        if (l != engine::Debug::Level::Info) errors.push_back(m);
    });
    Order("plain", "PoolTestPlain", 2);
    Start();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), "Initialization of TvkPoolController failed");
    EXPECT_NE(errors.back().find("\"PoolTestPlain\" of the pool \"plain\" has no poolable component"), std::string::npos);
}

TEST(PoolOrdersTest, OrdersComeFromTheirDataFileAndBadOnesNameTheProblem) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "varnok_pool_orders";
    fs::create_directories(dir);
    // The resource root is global, so the old one is kept and put back at the end for the tests
    // that follow.
    fs::path before = engine::Resources::Root();
    engine::Resources::SetRoot(dir);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // orders are loaded.
    auto write = [&](const std::string& text) { std::ofstream(dir / "Orders.json") << text; };

    // The two arrays are matched by position: the second key, GoldBehaviour, gets the second
    // value, template Gold with 50 copies. A key need not equal its template's name.
    write(R"({"keyData": ["Goblin", "GoldBehaviour"],
              "valueData": [{"PoolElementTemplate": "Goblin", "InitialAmountInPool": 20},
                            {"PoolElementTemplate": "Gold", "InitialAmountInPool": 50}]})");
    TvkTemplatePoolOrders orders = TvkPoolController::LoadOrders("Orders");
    EXPECT_EQ(orders.Keys(), (std::vector<std::string>{"Goblin", "GoldBehaviour"}));
    EXPECT_EQ(orders.At("GoldBehaviour").InitialAmountInPool, 50);

    // In turn: an empty template name, a negative amount, a missing amount and a key that is null.
    const char* bad[] = {
        R"({"keyData": ["a"], "valueData": [{"PoolElementTemplate": "", "InitialAmountInPool": 1}]})",
        R"({"keyData": ["a"], "valueData": [{"PoolElementTemplate": "T", "InitialAmountInPool": -1}]})",
        R"({"keyData": ["a"], "valueData": [{"PoolElementTemplate": "T"}]})",
        R"({"keyData": [null], "valueData": [{"PoolElementTemplate": "T", "InitialAmountInPool": 1}]})",
    };
    for (const char* text : bad) {
        write(text);
        try {
            TvkPoolController::LoadOrders("Orders");
            // Reached only if loading did not throw. An exception of another type passes the
            // handler below and fails the test as well.
            ADD_FAILURE() << "accepted " << text;
        } catch (const engine::ResourceError& e) {
            // The message has to name the data file, so that whoever edits it can tell where the
            // problem is.
            EXPECT_NE(std::string(e.what()).find("Orders.json"), std::string::npos) << e.what();
        }
    }
    engine::Resources::SetRoot(before);
    fs::remove_all(dir);
}

} // namespace pooltest
