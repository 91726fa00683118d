/*
 * Checks the overlap and ray queries of Physics in two ways. A small fixed scene is compared with
 * tables of names, distances and normals worked out by hand. Larger random scenes are compared
 * with a loop that puts each collider's world shape through ShapeTests, so the loop gives the
 * answer and the grid behind the queries has to agree with it. The random tests run once for each
 * grid cell size. Results are compared in creation order for overlaps and nearest first for rays,
 * so the lists of colliders kept here must stay in the order they were made.
 */
#include "engine/Object.h"
#include "engine/Plane.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeTests.h"
#include "engine/physics/SphereCollider.h"
#include "support/Allocations.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Layer numbers, not masks: a query wants the bit, as in 1 << kEnemy or
// LayerMask::GetMask("Enemy").
constexpr int kEnemy = 9;
constexpr int kTower = 8;

// Builds the same seven colliders before each test. Five can be found, one sits on an inactive
// object and one is disabled. The tables below depend on these positions and on the default sizes,
// so a change here shifts the expected names and distances.
class PhysicsQueryTest : public ::testing::Test {
protected:
    // The world, the physics state and the layers are cleared first, so the creation order starts
    // from C whatever test ran before.
    void SetUp() override {
        World::Reset();
        Physics::ResetForTests();
        LayerMask::Reset();
        LayerMask::SetLayerName(kEnemy, "Enemy");
        LayerMask::SetLayerName(kTower, "Tower");
        // Made in this order on purpose: queries report creation order, not position.
        Make<CapsuleCollider>("C", {-3, 0, 0}, kTower);
        Make<SphereCollider>("A", {0, 0, 0}, kEnemy);
        Make<BoxCollider>("B", {3, 0, 0}, kEnemy);
        // D and E sit at z 3 and z -3, inside the big query box of the table, so a query that
        // forgot to skip them would show their names there.
        inactive = Make<SphereCollider>("D", {0, 0, 3}, kEnemy)->gameObject();
        inactive->SetActive(false);
        Make<SphereCollider>("E", {0, 0, -3}, kEnemy)->SetEnabled(false);
        auto* f = Make<BoxCollider>("F", {6, 0, 0}, 0);
        // Its long axis is local x. A yaw of 45 degrees turns that to (0.707, 0, -0.707), so the
        // box reaches along +x and -z but not along +x and +z, which the two rotated box cases
        // tell apart. In x it covers about 5.22 to 6.78, beyond the big box that ends at 4.
        f->SetSize({2.0f, 1.0f, 0.2f});
        f->transform().SetEulerAngles({0, 45, 0});
        Make<SphereCollider>("G", {0, 0, 6}, 0)->SetIsTrigger(true);
    }
    void TearDown() override { World::Reset(); }

    // Kept so that a test can switch D on again; SetUp fills it anew for each test.
    Object* inactive = nullptr;

    // Position and layer are set before the component is added, so the collider starts out at its
    // final place. Returns the component, through which the caller can go on changing the collider
    // or reach its object.
    template <class T>
    T* Make(const std::string& name, glm::vec3 pos, int layer) {
        Object* o = Object::Create(name);
        o->transform().SetPosition(pos);
        o->SetLayer(layer);
        return o->AddComponent<T>();
    }

    // Reads just the first n entries. What lies beyond may be null, left over from an earlier
    // query or a marker that must not be dereferenced.
    static std::vector<std::string> Names(std::span<Collider*> buf, int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back(buf[static_cast<size_t>(i)]->gameObject()->Name());
        return out;
    }
    static std::vector<std::string> Names(std::span<RaycastHit> buf, int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back(buf[static_cast<size_t>(i)].collider->gameObject()->Name());
        return out;
    }
};

// One row of the overlap table. The kind decides which fields count: a sphere uses p0 and radius,
// a box p0 and p1, a capsule all three.
struct OverlapCase {
    const char* name;
    enum { Sphere, Box, Capsule } kind;
    glm::vec3 p0, p1; // centre (and half extents for boxes, second end for capsules)
    float radius;
    int mask;
    QueryTriggerInteraction triggers;
    // Names in creation order, compared as a whole list, so a wrong order fails just as a missing
    // name does.
    std::vector<std::string> expected;
};

TEST_F(PhysicsQueryTest, OverlapsAgainstATableOfColliders) {
    const int all = LayerMask::Everything;
    const int enemies = LayerMask::GetMask("Enemy");
    const auto global = QueryTriggerInteraction::UseGlobal;
    // Touching counts as overlapping: the sphere at x 1.5 with radius 1 spans 0.5 to 2.5, which is
    // exactly where A ends and B begins, and both are expected. The big box spans -4 to 4 in x and
    // z, so it takes C, A and B, while F starts near 5.22 and G at z 5.5.
    const std::vector<OverlapCase> cases = {
        {"inside one sphere", OverlapCase::Sphere, {0, 0, 0}, {}, 0.1f, all, global, {"A"}},
        {"touching a sphere and a box face", OverlapCase::Sphere, {1.5f, 0, 0}, {}, 1.0f, all, global, {"A", "B"}},
        {"big box finds all active, in creation order", OverlapCase::Box, {0, 0, 0}, {4, 1, 4}, 0, all, global,
         {"C", "A", "B"}},
        {"layer mask keeps enemies", OverlapCase::Box, {0, 0, 0}, {4, 1, 4}, 0, enemies, global, {"A", "B"}},
        {"empty mask finds nothing", OverlapCase::Box, {0, 0, 0}, {4, 1, 4}, 0, 0, global, {}},
        {"thin capsule along x", OverlapCase::Capsule, {-4, 0, 0}, {4, 0, 0}, 0.1f, all, global, {"C", "A", "B"}},
        {"capsule passing above everything", OverlapCase::Capsule, {-4, 2, 0}, {4, 2, 0}, 0.4f, all, global, {}},
        {"miss above", OverlapCase::Sphere, {0, 5, 0}, {}, 1.0f, all, global, {}},
        {"inactive object is skipped", OverlapCase::Sphere, {0, 0, 3}, {}, 0.6f, all, global, {}},
        {"disabled collider is skipped", OverlapCase::Sphere, {0, 0, -3}, {}, 0.6f, all, global, {}},
        {"trigger found by default", OverlapCase::Sphere, {0, 0, 6}, {}, 1.0f, all, global, {"G"}},
        {"trigger ignored when asked", OverlapCase::Sphere, {0, 0, 6}, {}, 1.0f, all, QueryTriggerInteraction::Ignore, {}},
        {"rotated box along its long axis", OverlapCase::Sphere, {6.7f, 0, -0.7f}, {}, 0.05f, all, global, {"F"}},
        {"rotated box: beside its thin side", OverlapCase::Sphere, {6.7f, 0, 0.7f}, {}, 0.05f, all, global, {}},
        {"rotated query box reaches a corner", OverlapCase::Box, {4.5f, 0, 1.2f}, {0.1f, 0.1f, 1.0f}, 0, all, global, {}},
    };
    // Sixteen places for seven colliders, so no case here is cut short by the buffer. It is reused
    // between cases, which is fine because Names stops at n.
    std::array<Collider*, 16> buf{};
    for (const auto& c : cases) {
        int n = 0;
        switch (c.kind) {
        case OverlapCase::Sphere: n = Physics::OverlapSphereNonAlloc(c.p0, c.radius, buf, c.mask, c.triggers); break;
        // The rotation comes between the buffer and the mask. glm takes w first, so this
        // quaternion is the identity.
        case OverlapCase::Box: n = Physics::OverlapBoxNonAlloc(c.p0, c.p1, buf, glm::quat(1, 0, 0, 0), c.mask, c.triggers); break;
        case OverlapCase::Capsule: n = Physics::OverlapCapsuleNonAlloc(c.p0, c.p1, c.radius, buf, c.mask, c.triggers); break;
        }
        EXPECT_EQ(Names(buf, n), c.expected) << c.name;
    }
}

TEST_F(PhysicsQueryTest, AFullBufferKeepsTheFirstCollidersAndLeavesTheRestUntouched) {
    std::array<Collider*, 4> buf{};
    // A marker that no query would write, compared but never dereferenced. It shows that the
    // places after the span's end were not written.
    buf[2] = buf[3] = reinterpret_cast<Collider*>(0x1);
    // The box reaches C, A, B, F and G, but the span has room for two. Those kept are the first
    // made, not the nearest to the centre: C stays although A is closer.
    int n = Physics::OverlapBoxNonAlloc({0, 0, 0}, {10, 1, 10}, std::span<Collider*>(buf.data(), 2));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(Names(buf, n), (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(buf[2], reinterpret_cast<Collider*>(0x1));
    // With an empty span there is nowhere to write, so the count is 0 even though the sphere
    // covers the scene. The return value is the number written, not the number that would match.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 100, std::span<Collider*>()), 0);
}

// A NaN or infinite position has no sensible grid cell. Both colliders must stay out of the
// results, and the others must still be found as if those two did not exist.
TEST_F(PhysicsQueryTest, AColliderAtAnUndefinedPlaceIsNeverFoundAndHarmsNothing) {
    Make<SphereCollider>("lost", {NAN, 0, 0}, kEnemy);
    Make<BoxCollider>("far", {INFINITY, 0, 0}, kEnemy);
    std::array<Collider*, 16> buf{};
    EXPECT_EQ(Names(buf, Physics::OverlapBoxNonAlloc({0, 0, 0}, {4, 1, 4}, buf)), (std::vector<std::string>{"C", "A", "B"}));
    std::array<RaycastHit, 4> hits{};
    // The ray runs along +x towards the infinite collider, so a hit on it would be the likeliest
    // mistake. The buffer has four places, exactly enough for the real hits.
    EXPECT_EQ(Names(hits, Physics::RaycastNonAlloc(Ray({-10, 0, 0}, {1, 0, 0}), hits)),
              (std::vector<std::string>{"C", "A", "B", "F"}));
}

TEST_F(PhysicsQueryTest, QueriesSeeAColliderWhereItWasJustMoved) {
    std::array<Collider*, 4> buf{};
    // Querying before the move matters: the colliders have been looked up once at the old place,
    // so the next query has to notice the change and cannot pass just by seeing A for the first
    // time.
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.1f, buf), 1);
    World::Get().FindObjectByName("A")->transform().SetPosition({0, 0, 20});
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.1f, buf), 0);
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 20}, 0.1f, buf), 1);
    EXPECT_EQ(buf[0]->gameObject()->Name(), "A");
    // Bigger on a scaled object, and found again after it comes back from inactive.
    World::Get().FindObjectByName("A")->transform().SetLocalScale(glm::vec3(4.0f));
    // Scale 4 turns the radius 0.5 into 2, so A now spans z 18 to 22 and the probe at 21.9 touches
    // it. Unscaled it would end at 20.5.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 21.9f}, 0.01f, buf), 1);
    inactive->SetActive(true);
    EXPECT_EQ(Names(buf, Physics::OverlapSphereNonAlloc({0, 0, 3}, 0.1f, buf)), (std::vector<std::string>{"D"}));
}

TEST_F(PhysicsQueryTest, AMovedColliderIsFoundAtItsNewPlaceOnlyAlsoWhenItsParentMoves) {
    std::array<Collider*, 4> buf{};
    // Probes a point with a small sphere. The query is an argument of Names, so it has filled buf
    // before Names reads it.
    auto namesAt = [&](glm::vec3 p) { return Names(buf, Physics::OverlapSphereNonAlloc(p, 0.1f, buf)); };
    using Found = std::vector<std::string>;
    // A query between two moves sees each one, as a tower's aim between projectile steps does.
    Object* a = World::Get().FindObjectByName("A");
    a->transform().SetPosition({0, 0, 10});
    EXPECT_EQ(namesAt({0, 0, 10}), Found{"A"});
    EXPECT_EQ(namesAt({0, 0, 0}), Found{});
    a->transform().SetPosition({0, 0, 11});
    EXPECT_EQ(namesAt({0, 0, 10}), Found{});
    EXPECT_EQ(namesAt({0, 0, 11}), Found{"A"});
    // Under a parent: moving or turning the parent carries the collider.
    Object* cart = Object::Create("cart");
    Object* rider = Object::Create("rider", cart);
    // With the cart at the origin, the local offset (2, 0, 0) is also the world position. From
    // here on the rider's own transform is not touched; its place changes through its ancestors.
    rider->transform().SetLocalPosition({2, 0, 0});
    rider->AddComponent<SphereCollider>()->SetRadius(0.3f);
    EXPECT_EQ(namesAt({2, 0, 0}), Found{"rider"});
    cart->transform().SetPosition({0, 0, -20});
    EXPECT_EQ(namesAt({2, 0, 0}), Found{});
    EXPECT_EQ(namesAt({2, 0, -20}), Found{"rider"});
    // A yaw of 90 degrees turns the offset (2, 0, 0) into (0, 0, -2). With the cart at z -20 the
    // rider lands at (0, 0, -22).
    cart->transform().SetEulerAngles({0, 90, 0});
    EXPECT_EQ(namesAt({2, 0, -20}), Found{});
    EXPECT_EQ(namesAt({0, 0, -22}), Found{"rider"});
    // A layer change is seen too, and a parent moved under another parent.
    Object* train = Object::Create("train");
    // The train is still at the origin, so the cart keeps its place when it is attached. Moving
    // the train by 30 in x then has to carry the collider from two levels up, to (30, 0, -22).
    cart->transform().SetParent(&train->transform(), true);
    train->transform().SetPosition({30, 0, 0});
    EXPECT_EQ(namesAt({30, 0, -22}), Found{"rider"});
    rider->SetLayer(kTower);
    // The rider has not moved, so this pair of queries shows that the layer is read as it is now:
    // the probe with the enemy bit misses, the one with the tower bit finds it.
    EXPECT_EQ(Names(buf, Physics::OverlapSphereNonAlloc({30, 0, -22}, 0.1f, buf, 1 << kEnemy)), Found{});
    EXPECT_EQ(Names(buf, Physics::OverlapSphereNonAlloc({30, 0, -22}, 0.1f, buf, 1 << kTower)), Found{"rider"});
}

TEST_F(PhysicsQueryTest, AnObjectWithSeveralCollidersMovesThemAllAndKeepsTheOnesLeft) {
    std::array<Collider*, 4> buf{};
    // Returns the count and leaves the colliders in buf, so a caller can either compare the number
    // or pass it on to Names.
    auto countAt = [&](glm::vec3 p) { return Physics::OverlapSphereNonAlloc(p, 0.1f, buf); };
    Object* o = Object::Create("twin");
    auto* near = o->AddComponent<SphereCollider>();
    near->SetRadius(0.3f);
    o->transform().SetPosition({40, 0, 0});
    EXPECT_EQ(countAt({40, 0, 0}), 1);
    // A second collider joins: a move carries both.
    auto* far = o->AddComponent<BoxCollider>();
    // The offset keeps the two apart: the box spans 2.5 to 3.5 in local z and the sphere -0.3 to
    // 0.3. A probe of radius 0.1 at z 0 or z 3 can therefore touch just one of them, and each
    // count of 1 tells which one moved.
    far->SetCenter({0, 0, 3});
    o->transform().SetPosition({50, 0, 0});
    EXPECT_EQ(countAt({40, 0, 0}), 0);
    EXPECT_EQ(countAt({50, 0, 0}), 1);
    EXPECT_EQ(countAt({50, 0, 3}), 1);
    // One goes; the other still follows every move, and a new collider elsewhere is not
    // taken for it when it reuses the slot that went.
    Object::Destroy(near);
    // Destroy only queues the component. The queue is flushed before the next collider is made, so
    // that the place of the first one is free to be reused by then.
    World::Get().FlushDestroyQueue();
    Object* other = Object::Create("other");
    other->transform().SetPosition({-40, 0, 0});
    other->AddComponent<SphereCollider>()->SetRadius(0.3f);
    // This move comes after the new collider exists. If the moved object still held on to its lost
    // collider's slot, it would drag along the new one, which the checks around x -40 would show.
    o->transform().SetPosition({60, 0, 0});
    EXPECT_EQ(countAt({60, 0, 0}), 0);
    EXPECT_EQ(countAt({60, 0, 3}), 1);
    EXPECT_EQ(countAt({50, 0, 3}), 0);
    EXPECT_EQ(Names(buf, countAt({-40, 0, 0})), (std::vector<std::string>{"other"}));
    other->transform().SetPosition({-45, 0, 0});
    EXPECT_EQ(countAt({-40, 0, 0}), 0);
    EXPECT_EQ(Names(buf, countAt({-45, 0, 0})), (std::vector<std::string>{"other"}));
}

// One row of the ray table. The first distance and normal are compared just for rows that expect a
// hit; the others fill them with zeros.
struct RayCase {
    const char* name;
    glm::vec3 origin, direction;
    float maxDistance;
    int mask;
    QueryTriggerInteraction triggers;
    // Nearest first, and at most three names, because the test's buffer has three places.
    std::vector<std::string> expected;
    float firstDistance;
    glm::vec3 firstNormal;
};

TEST_F(PhysicsQueryTest, RaycastsReturnTheNearestHitsWithPointAndNormal) {
    const int all = LayerMask::Everything;
    const auto global = QueryTriggerInteraction::UseGlobal;
    const float inf = Physics::Infinity;
    // The distances follow from the default sizes: from x -10 the ray meets C's side at x -3.5, so
    // 6.5. A limit of exactly 6.5 still hits, so the maximum is inclusive. The last row passes
    // 0.45 beside C's axis and 0.4 above the centre of its top cap, which is about 0.6 away and
    // misses the radius 0.5, though it lies within the capsule's bounding box.
    const std::vector<RayCase> cases = {
        {"along x, nearest first", {-10, 0, 0}, {1, 0, 0}, inf, all, global, {"C", "A", "B"}, 6.5f, {-1, 0, 0}},
        {"masked to enemies", {-10, 0, 0}, {1, 0, 0}, inf, LayerMask::GetMask("Enemy"), global, {"A", "B"}, 9.5f, {-1, 0, 0}},
        {"too short", {-10, 0, 0}, {1, 0, 0}, 5.0f, all, global, {}, 0, {}},
        {"exactly long enough", {-10, 0, 0}, {1, 0, 0}, 6.5f, all, global, {"C"}, 6.5f, {-1, 0, 0}},
        {"starting inside a sphere skips it", {0, 0, 0}, {1, 0, 0}, inf, all, global, {"B", "F"}, 2.5f, {-1, 0, 0}},
        {"down onto the box top", {3, 10, 0}, {0, -1, 0}, inf, all, global, {"B"}, 9.5f, {0, 1, 0}},
        {"through trigger, past inactive and disabled", {0, 0, 10}, {0, 0, -1}, inf, all, global, {"G", "A"}, 3.5f, {0, 0, 1}},
        {"triggers ignored", {0, 0, 10}, {0, 0, -1}, inf, all, QueryTriggerInteraction::Ignore, {"A"}, 9.5f, {0, 0, 1}},
        {"pointing away", {-10, 0, 0}, {-1, 0, 0}, inf, all, global, {}, 0, {}},
        {"capsule side from above", {-3, 5, 0}, {0, -1, 0}, inf, all, global, {"C"}, 4.0f, {0, 1, 0}},
        {"diagonal misses between", {-10, 0, 5}, {1, 0, 0.2f}, inf, all, global, {}, 0, {}},
        {"unlimited, past the capsule's cap in its column", {-3.45f, 0.9f, -10}, {0, 0, 1}, inf, all, global, {}, 0, {}},
    };
    // Three places on purpose: the first row's ray also meets F, so the buffer must keep the three
    // nearest hits and drop the farthest.
    std::array<RaycastHit, 3> buf{};
    for (const auto& c : cases) {
        Ray ray(c.origin, c.direction);
        int n = Physics::RaycastNonAlloc(ray, buf, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(Names(buf, n), c.expected) << c.name;
        // The single-hit call has to agree with the buffered one, both on whether there is a hit
        // and on which collider is nearest.
        RaycastHit one;
        bool hit = Physics::Raycast(ray, one, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(hit, !c.expected.empty()) << c.name;
        // Without a hit there is no first entry to compare, and buf[0] may still hold the hit of
        // an earlier row.
        if (n == 0 || !hit) continue;
        EXPECT_EQ(one.collider, buf[0].collider) << c.name;
        EXPECT_NEAR(buf[0].distance, c.firstDistance, 1e-4f) << c.name;
        EXPECT_NEAR(glm::length(buf[0].normal - c.firstNormal), 0.0f, 1e-4f) << c.name;
        EXPECT_NEAR(glm::length(buf[0].point - ray.GetPoint(c.firstDistance)), 0.0f, 1e-4f) << c.name;
        // The names already fix the order for this scene; this checks that the reported distances
        // rise with it too.
        for (int i = 1; i < n; ++i) EXPECT_LE(buf[static_cast<size_t>(i - 1)].distance, buf[static_cast<size_t>(i)].distance);
    }
    // With room for more, the rotated box far along x is reported too.
    std::array<RaycastHit, 8> wide{};
    EXPECT_EQ(Names(wide, Physics::RaycastNonAlloc(Ray({-10, 0, 0}, {1, 0, 0}), wide)),
              (std::vector<std::string>{"C", "A", "B", "F"}));
}

// Covers both what Raycast returns and what it leaves in enter, which is written even when the
// answer is false: 0 for a parallel ray, a negative distance for a plane behind the origin.
TEST(PlaneTest, RayPlaneIntersection) {
    Plane ground({0, 1, 0}, {0, 0, 0});
    float enter = -1;
    EXPECT_TRUE(ground.Raycast(Ray({2, 5, 3}, {0, -1, 1}), enter));
    // The ray drops 5 while moving 5 in z, so the length is 5 times the root of 2, about 7.07.
    // Distances are measured along the normalised direction, not in multiples of the vector passed
    // in.
    EXPECT_NEAR(enter, 5.0f * std::sqrt(2.0f), 1e-4f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {1, 0, 0}), enter)); // parallel
    EXPECT_EQ(enter, 0.0f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {0, 1, 0}), enter)); // behind
    EXPECT_LT(enter, 0.0f);
    // Starting on the plane gives distance 0, which does not count as a hit.
    EXPECT_FALSE(ground.Raycast(Ray({0, 0, 0}, {0, -1, 0}), enter)); // on the plane
    // The normal has length 2 on purpose. The point is 5 - 3 = 2 above the plane; if the normal
    // were not normalised the answer would be 4.
    Plane raised({0, 2, 0}, {0, 3, 0});
    EXPECT_NEAR(raised.GetDistanceToPoint({7, 5, 1}), 2.0f, 1e-6f);
}

// The nearest of the colliders that keep(c) which the ray hits, found by testing every one.
template <class Keep>
Collider* NearestHit(const std::vector<Collider*>& all, const Ray& ray, float& distance, Keep&& keep) {
    // Infinity stands for no hit yet, and it is what the caller gets back together with a null
    // result.
    distance = Physics::Infinity;
    Collider* best = nullptr;
    for (Collider* c : all) {
        float d;
        glm::vec3 normal;
        // The filter comes first, and d is read only after the shape test has returned true and
        // set it. The strict comparison lets the earlier collider win a tie.
        if (keep(c) && ShapeTests::Raycast(c->GetWorldShape(), ray, Physics::Infinity, d, normal) && d < distance) {
            distance = d;
            best = c;
        }
    }
    return best;
}

// The grid must never change an answer: compare with testing every collider.
class PhysicsGridTest : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override {
        World::Reset();
        Physics::ResetForTests();
        // Set after the reset and before a collider exists, so the whole scene goes into a grid of
        // this cell size.
        Physics::SetGridCellSize(GetParam());
    }
    void TearDown() override {
        World::Reset();
        Physics::ResetForTests();
    }
};

TEST_P(PhysicsGridTest, MatchesTestingEveryCollider) {
    // A fixed seed repeats the same scene and queries, so the query number in a failure message
    // can be looked up again.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(-30.0f, 30.0f), size(0.1f, 2.5f), angle(0.0f, 360.0f);
    std::vector<Collider*> all;
    for (int i = 0; i < 300; ++i) {
        Object* o = Object::Create("collider");
        // Heights are squeezed to between -3 and 3, so the colliders crowd into a flat layer and
        // differ mostly in x and z.
        o->transform().SetPosition({pos(rng), pos(rng) * 0.1f, pos(rng)});
        o->transform().SetEulerAngles({angle(rng), angle(rng), 0});
        switch (i % 3) {
        case 0: o->AddComponent<SphereCollider>()->SetRadius(size(rng)); break;
        case 1: o->AddComponent<BoxCollider>()->SetSize({size(rng), size(rng), size(rng)}); break;
        default: {
            auto* c = o->AddComponent<CapsuleCollider>();
            c->SetRadius(size(rng) * 0.5f);
            c->SetHeight(size(rng) * 3.0f);
        }
        }
        // Pushed in creation order, which is also the order overlaps report, so the lists can be
        // compared without sorting.
        all.push_back(o->GetComponent<Collider>());
    }
    // One huge floor that no grid column can hold.
    Object* floor = Object::Create("floor");
    floor->transform().SetPosition({0, -5, 0});
    floor->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
    all.push_back(floor->GetComponent<Collider>());

    // Room for more than the 301 colliders, so no result is cut short.
    std::array<Collider*, 400> buf{};
    for (int q = 0; q < 200; ++q) {
        WorldShape shape = WorldShape::Sphere({pos(rng), pos(rng) * 0.2f, pos(rng)}, size(rng) * 2.0f);
        std::vector<Collider*> expected;
        for (Collider* c : all) {
            if (ShapeTests::Overlap(shape, c->GetWorldShape())) expected.push_back(c);
        }
        int n = Physics::OverlapSphereNonAlloc(shape.center, shape.radius, buf);
        // Compares members and order at once. A collider lying in several cells but reported twice
        // would fail here as well.
        ASSERT_EQ(std::vector<Collider*>(buf.begin(), buf.begin() + n), expected) << "query " << q;

        // Rays start at y 8, above the tallest collider, and slope downwards. From y 8 to the
        // floor's top at -4.5 a ray drifts at most 37.5 in x or z, so it ends well within the
        // floor's 200: each ray has something to hit, and the floor must be considered by each.
        Ray ray({pos(rng), 8.0f, pos(rng)}, {pos(rng), -10.0f, pos(rng)});
        float bestD = 0.0f;
        Collider* best = NearestHit(all, ray, bestD, [](Collider*) { return true; });
        RaycastHit hit;
        bool got = Physics::Raycast(ray, hit);
        ASSERT_EQ(got, best != nullptr) << "ray " << q;
        if (got) {
            EXPECT_NEAR(hit.distance, bestD, 1e-4f) << "ray " << q;
        }
    }
}

// Crowds that gather in a column and scatter again, as enemies do at a choke point: every
// query still matches testing every collider, and crowds of new sizes in new places allocate
// nothing once the colliders are in the grid.
TEST_P(PhysicsGridTest, CrowdsGatheringAnywhereAreFoundRightAndAllocateNothing) {
    std::vector<Object*> crowd;
    std::vector<Collider*> all;
    for (int i = 0; i < 40; ++i) {
        Object* o = Object::Create("walker");
        o->transform().SetPosition({static_cast<float>(i) * 3.0f, 0, 0});
        auto* c = o->AddComponent<SphereCollider>();
        c->SetRadius(0.1f);
        all.push_back(c);
        crowd.push_back(o);
    }
    std::array<Collider*, 64> buf{};
    // Results are gathered in a flag so that check can run inside the allocation count, without
    // building lists or messages that would be counted too.
    bool same = true;
    // Compares the number found with the number expected, then makes sure that each reported
    // collider really touches the shape. Order is not checked here.
    auto check = [&](glm::vec3 at, float radius) {
        const WorldShape shape = WorldShape::Sphere(at, radius);
        int expected = 0;
        for (Collider* c : all) {
            if (c->IsActiveAndEnabled()) expected += ShapeTests::Overlap(shape, c->GetWorldShape()) ? 1 : 0;
        }
        const int n = Physics::OverlapSphereNonAlloc(at, radius, buf);
        same = same && n == expected;
        for (int k = 0; k < n; ++k) same = same && ShapeTests::Overlap(shape, buf[k]->GetWorldShape());
    };
    // `groups` crowds side by side, a column apart whatever the cell size.
    const float apart = GetParam() * 2.0f;
    auto gather = [&](int groups) {
        for (size_t i = 0; i < crowd.size(); ++i) {
            const float column = static_cast<float>(static_cast<int>(i) % groups) * apart;
            // Members stand 0.001 apart, from 0.2 to 0.239 within their column, so a crowd shares
            // one cell even at the smallest size of 0.5. The groups are then at least 1 apart, out
            // of reach of a query of radius 0.3 around a neighbour.
            crowd[i]->transform().SetPosition({column + 0.2f + 0.001f * static_cast<float>(i), 0, 0.2f});
        }
        for (int g = 0; g < groups; ++g) check({static_cast<float>(g) * apart + 0.2f, 0, 0.2f}, 0.3f);
    };
    auto scatter = [&] {
        for (size_t i = 0; i < crowd.size(); ++i) crowd[i]->transform().SetPosition({static_cast<float>(i) * 3.0f, 0, -9.0f});
        // The walkers now stand 3 apart, so this sphere touches those at x 27, 30 and 33.
        check({30.0f, 0, -9.0f}, 4.0f);
    };
    // One crowd and its break-up covers the ground; then crowds of other sizes, elsewhere.
    auto play = [&](int groups) {
        gather(groups);
        // Some leave the crowd one by one, one goes out and comes back.
        for (size_t i = 0; i < crowd.size(); i += 3) {
            crowd[i]->transform().SetPosition({-5.0f - static_cast<float>(i), 0, 5.0f});
            check({0.2f, 0, 0.2f}, 0.3f);
        }
        // Seven is not a multiple of three, so this walker did not leave in the loop before. With
        // one group it goes inactive while standing in the crowd being checked.
        crowd[7]->SetActive(false);
        check({0.2f, 0, 0.2f}, 0.3f);
        crowd[7]->SetActive(true);
        scatter();
    };
    // The warm-up: the colliders enter the grid and storage grows to what a crowd of all forty
    // needs. It must stay outside the counted part.
    play(1);
    EXPECT_TRUE(same);
    EXPECT_EQ(allocations::During([&] {
        // None of these group counts but 1 has been played before, and their crowds stand in
        // columns the warm-up did not gather in.
        for (int groups : {2, 4, 3, 1, 5}) play(groups);
    }),
              0);
    EXPECT_TRUE(same);
}

// Colliders of every kind moved, turned and scaled (themselves and through their parents),
// their sizes, centres, axes, trigger flags and layers changed between queries: every query of
// every kind, with any layer mask and either trigger rule, and every ray, answer as testing
// every collider's shape as it stands.
TEST_P(PhysicsGridTest, ChangedMovedAndReparentedCollidersMatchTestingEveryCollider) {
    std::mt19937 rng(77);
    std::uniform_real_distribution<float> pos(-12.0f, 12.0f), size(0.1f, 2.0f), angle(0.0f, 360.0f), unit(0.0f, 1.0f);
    // Values from pick are never negative, so they can be cast to size_t and reduced to an index.
    std::uniform_int_distribution<int> layerOf(0, 5), pick(0, 1 << 30);
    const int layers[6] = {0, 3, 9, 10, 11, 30};
    std::vector<Object*> parents;
    for (int i = 0; i < 6; ++i) {
        Object* p = Object::Create("parent");
        p->transform().SetPosition({pos(rng), 0, pos(rng)});
        parents.push_back(p);
    }
    std::vector<Collider*> all;
    for (int i = 0; i < 240; ++i) {
        Object* o = Object::Create("collider");
        // Every fourth collider becomes a child, ten for each of the six parents. The parent is
        // set first and the position after it, so the random place is not shifted by attaching.
        if (i % 4 == 0) o->transform().SetParent(&parents[static_cast<size_t>(i / 4) % parents.size()]->transform(), false);
        o->transform().SetPosition({pos(rng), pos(rng) * 0.1f, pos(rng)});
        o->SetLayer(layers[layerOf(rng)]);
        switch (i % 3) {
        case 0: o->AddComponent<SphereCollider>(); break;
        case 1: o->AddComponent<BoxCollider>(); break;
        default: o->AddComponent<CapsuleCollider>(); break;
        }
        all.push_back(o->GetComponent<Collider>());
    }
    // Makes one random change to a collider. Three of the nine outcomes fall to the default
    // branch, so a third of the changes reshape the collider; the casts there pick the setters of
    // its kind.
    auto change = [&](Collider* c) {
        Object* o = c->gameObject();
        switch (pick(rng) % 9) {
        case 0: o->transform().SetPosition({pos(rng), pos(rng) * 0.1f, pos(rng)}); break;
        case 1: o->transform().SetEulerAngles({angle(rng), angle(rng), angle(rng)}); break;
        case 2: o->transform().SetLocalScale({0.5f + unit(rng), 0.5f + unit(rng), 0.5f + unit(rng)}); break;
        case 3: o->SetLayer(layers[layerOf(rng)]); break;
        case 4: c->SetIsTrigger(!c->IsTrigger()); break;
        case 5: c->SetEnabled(!c->Enabled()); break;
        default:
            if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
                sphere->SetRadius(size(rng));
                sphere->SetCenter({unit(rng), unit(rng), unit(rng)});
            } else if (auto* box = dynamic_cast<BoxCollider*>(c)) {
                box->SetSize({size(rng), size(rng), size(rng)});
                box->SetCenter({unit(rng), unit(rng), unit(rng)});
            } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) {
                capsule->SetRadius(size(rng) * 0.5f);
                // Heights run from 0.3 to 6 and the radius up to 1, so a capsule can be asked to
                // be shorter than its own diameter. Both sides of the comparison take the shape
                // the collider makes of that.
                capsule->SetHeight(size(rng) * 3.0f);
                capsule->SetDirection(pick(rng) % 3);
                capsule->SetCenter({unit(rng), unit(rng), unit(rng)});
            }
        }
    };
    std::array<Collider*, 256> buf{};
    for (int round = 0; round < 60; ++round) {
        for (int k = 0; k < 40; ++k) change(all[static_cast<size_t>(pick(rng)) % all.size()]);
        // One parent a round, in turn. Its ten children change place, rotation and size without a
        // call on their own objects, so the queries have to pick that up from the parent.
        Object* parent = parents[static_cast<size_t>(round) % parents.size()];
        parent->transform().SetPosition({pos(rng), 0, pos(rng)});
        parent->transform().SetEulerAngles({0, angle(rng), round % 2 ? 30.0f : 0.0f});
        // Every third round, starting with the first, enlarges the parent by half; the others set
        // it back to 1.
        parent->transform().SetLocalScale(glm::vec3(round % 3 ? 1.0f : 1.5f));
        for (int q = 0; q < 6; ++q) {
            const glm::vec3 at{pos(rng), pos(rng) * 0.1f, pos(rng)};
            WorldShape shape;
            switch (q % 3) {
            case 0: shape = WorldShape::Sphere(at, size(rng) * 2.0f); break;
            case 1: shape = WorldShape::Box(at, glm::vec3(size(rng), size(rng), size(rng)), EulerToQuat({0, angle(rng), 0})); break;
            default: shape = WorldShape::Capsule(at, at + glm::vec3(pos(rng), 0, pos(rng)) * 0.3f, size(rng)); break;
            }
            // The parity of q picks the mask and q % 3 the shape, so in six queries each shape is
            // asked once with all layers and once with random ones.
            const int mask = q % 2 ? LayerMask::Everything : pick(rng);
            const auto triggers = round % 2 ? QueryTriggerInteraction::Ignore : QueryTriggerInteraction::Collide;
            // What a query with this mask and trigger rule may report at all.
            auto found = [&](Collider* c) {
                // Shifting by the layer brings its bit to the lowest place: a collider on layer 9
                // passes if bit 9 of the mask is set.
                return c->IsActiveAndEnabled() && ((mask >> c->gameObject()->Layer()) & 1) &&
                       !(c->IsTrigger() && triggers == QueryTriggerInteraction::Ignore);
            };
            std::vector<Collider*> expected;
            for (Collider* c : all) {
                if (found(c) && ShapeTests::Overlap(shape, c->GetWorldShape())) expected.push_back(c);
            }
            // Calls the query that matches the shape and takes its arguments from that shape, so
            // the query and the expected list cannot drift apart. The result is copied out, since
            // buf is written again by the next call.
            auto overlap = [&](std::span<Collider*> into) {
                int n = 0;
                switch (q % 3) {
                case 0: n = Physics::OverlapSphereNonAlloc(shape.center, shape.radius, into, mask, triggers); break;
                case 1: n = Physics::OverlapBoxNonAlloc(shape.center, shape.halfExtents, into, shape.rotation, mask, triggers); break;
                default: n = Physics::OverlapCapsuleNonAlloc(shape.a, shape.b, shape.radius, into, mask, triggers); break;
                }
                return std::vector<Collider*>(into.begin(), into.begin() + n);
            };
            ASSERT_EQ(overlap(buf), expected) << "round " << round << " query " << q;
            // A buffer too small for them all keeps the earliest made.
            const size_t room = 1 + static_cast<size_t>(pick(rng)) % 6;
            // The expected list is in creation order, so its first entries are those a short
            // buffer must keep. The minimum stops resize from padding the list with nulls when
            // fewer were found than there is room for.
            expected.resize(std::min(expected.size(), room));
            ASSERT_EQ(overlap(std::span(buf.data(), room)), expected) << "round " << round << " query " << q << " into " << room;

            const Ray ray({pos(rng), 6.0f, pos(rng)}, {pos(rng), -10.0f, pos(rng)});
            float bestD = 0.0f;
            // The same filter decides here, so a nearer collider that the mask or trigger rule
            // excludes must not hide the one behind it.
            Collider* best = NearestHit(all, ray, bestD, found);
            RaycastHit hit;
            const bool got = Physics::Raycast(ray, hit, Physics::Infinity, mask, triggers);
            ASSERT_EQ(got, best != nullptr) << "round " << round << " ray " << q;
            if (best) {
                EXPECT_EQ(hit.collider, best) << "round " << round << " ray " << q;
                EXPECT_NEAR(hit.distance, bestD, 1e-4f) << "round " << round << " ray " << q;
            }
        }
    }
}

// Runs each grid test with small, middling and large cells. With 0.5 a collider often spreads over
// several cells; with 7 many share one.
INSTANTIATE_TEST_SUITE_P(CellSizes, PhysicsGridTest, ::testing::Values(0.5f, 2.0f, 7.0f));

} // namespace
