#include "engine/Application.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeTests.h"
#include "engine/physics/SphereCollider.h"

#include "support/Allocations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string>* gEvents = nullptr;

class ContactLog : public Component {
public:
    void OnTriggerEnter(Collider* other) override { gEvents->push_back(gameObject()->Name() + " enter " + other->gameObject()->Name()); }
    void OnTriggerExit(Collider* other) override { gEvents->push_back(gameObject()->Name() + " exit " + other->gameObject()->Name()); }
};

// Counts its contacts without allocating.
class ContactCount : public Component {
public:
    int enters = 0, exits = 0;
    void OnTriggerEnter(Collider*) override { ++enters; }
    void OnTriggerExit(Collider*) override { ++exits; }
};

// Blows up whatever touches it, at once.
class Destroyer : public Component {
public:
    void OnTriggerEnter(Collider* other) override { Object::DestroyImmediate(other->gameObject()); }
};

class PhysicsFrames : public ::testing::Test {
protected:
    std::vector<std::string> events;
    void SetUp() override {
        World::Reset();
        Time::Reset();
        Application::Get().ResetForTests();
        Physics::ResetForTests();
        LayerMask::Reset();
        Time::SetFixedFrameTime(0.02f);
        Time::SetFixedDeltaTime(0.02f);
        gEvents = &events;
    }
    void TearDown() override {
        World::Reset();
        Time::SetFixedFrameTime(0.0f);
        Time::Reset();
        LayerMask::Reset();
        gEvents = nullptr;
    }
    // One frame of 0.02 s runs exactly one fixed step.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) Application::Get().RunFrame(0.02f);
    }
    Object* Sphere(const std::string& name, glm::vec3 p, bool trigger, float r = 0.5f) {
        Object* o = Object::Create(name);
        o->transform().SetPosition(p);
        auto* c = o->AddComponent<SphereCollider>();
        c->SetRadius(r);
        c->SetIsTrigger(trigger);
        o->AddComponent<ContactLog>();
        return o;
    }
};

TEST_F(PhysicsFrames, TriggerEnterAndExitReachBothSidesOnce) {
    Object* zone = Sphere("zone", {0, 0, 0}, true, 1.0f);
    Object* walker = Sphere("walker", {-3, 0, 0}, false);
    Frame();
    EXPECT_TRUE(events.empty());
    walker->transform().SetPosition({-1.2f, 0, 0});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"zone enter walker", "walker enter zone"}));
    events.clear();
    walker->transform().SetPosition({0.5f, 0, 0});
    Frame(3);
    EXPECT_TRUE(events.empty()) << "staying inside is no new contact";
    walker->transform().SetPosition({3, 0, 0});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"zone exit walker", "walker exit zone"}));
    events.clear();
    Frame(2);
    EXPECT_TRUE(events.empty());
    (void)zone;
}

TEST_F(PhysicsFrames, ADeactivatedColliderLeavesQuietlyAndEntersAgainWhenBack) {
    Sphere("zone", {0, 0, 0}, true, 1.0f);
    Object* walker = Sphere("walker", {0, 0, 0}, false);
    Frame();
    ASSERT_EQ(events.size(), 2u);
    events.clear();
    walker->SetActive(false);
    Frame();
    EXPECT_TRUE(events.empty());
    walker->SetActive(true);
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"zone enter walker", "walker enter zone"}));
}

TEST_F(PhysicsFrames, IgnoredLayerPairsAndTwoSolidCollidersMakeNoContacts) {
    LayerMask::SetLayerName(9, "Enemy");
    LayerMask::SetLayerName(10, "Ammo");
    LayerMask::IgnoreLayerCollision(9, 10);
    Object* shell = Sphere("shell", {0, 0, 0}, true);
    shell->SetLayer(10);
    Object* enemy = Sphere("enemy", {0.2f, 0, 0}, false);
    enemy->SetLayer(9);
    Sphere("rock", {0, 0.3f, 0}, false);
    Sphere("wall", {0, 1.2f, 0}, false);
    Frame();
    // Only the shell and the rock touch: enemy/ammo are ignored, rock/wall are both solid.
    EXPECT_EQ(events, (std::vector<std::string>{"shell enter rock", "rock enter shell"}));
    (void)enemy;
}

TEST_F(PhysicsFrames, ContactsReachTheRigidBodyOfAChildCollider) {
    Object* zone = Sphere("zone", {0, 0, 0}, true);
    Object* ship = Object::Create("ship");
    ship->transform().SetPosition({5, 0, 0});
    auto* body = ship->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    ship->AddComponent<ContactLog>();
    Object* hull = Object::Create("hull", ship);
    hull->AddComponent<SphereCollider>();
    Frame();
    ship->transform().SetPosition({0.3f, 0, 0});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"zone enter hull", "ship enter zone"}));
    (void)zone;
}

TEST_F(PhysicsFrames, AHandlerThatDestroysTheOtherSideEndsTheContactSafely) {
    Object* mine = Sphere("mine", {0, 0, 0}, true);
    mine->AddComponent<Destroyer>();
    Ref<Object> victim(Sphere("victim", {0.2f, 0, 0}, false));
    Frame();
    EXPECT_FALSE(victim);
    Frame(2);
    EXPECT_EQ(events, (std::vector<std::string>{"mine enter victim"}));
}

TEST_F(PhysicsFrames, ABodyFallsUnderGravity) {
    Object* o = Object::Create("ball");
    o->transform().SetPosition({0, 20, 0});
    o->AddComponent<Rigidbody>();
    Frame(50);
    const float t = 1.0f;
    EXPECT_NEAR(o->transform().Position().y, 20.0f - 0.5f * 9.81f * t * t, 0.15f);
    EXPECT_NEAR(o->GetComponent<Rigidbody>()->Velocity().y, -9.81f * t, 1e-3f);
    EXPECT_FALSE(o->GetComponent<Rigidbody>()->Grounded());
}

TEST_F(PhysicsFrames, AnImpulseLaunchesAndAKinematicBodyStaysPut) {
    Object* o = Object::Create("shell");
    auto* body = o->AddComponent<Rigidbody>();
    body->SetMass(2.0f);
    body->AddForce({4, 10, 0}, ForceMode::Impulse);
    EXPECT_EQ(body->Velocity(), glm::vec3(2, 5, 0));
    Frame(25);
    EXPECT_NEAR(o->transform().Position().x, 1.0f, 1e-4f); // no drag: 2 units/s for 0.5 s
    EXPECT_NEAR(body->Velocity().y, 5.0f - 9.81f * 0.5f, 1e-3f);

    Object* k = Object::Create("stone");
    k->transform().SetPosition({0, 3, 0});
    auto* kb = k->AddComponent<Rigidbody>();
    kb->SetIsKinematic(true);
    kb->AddForce({0, 100, 0}, ForceMode::Impulse);
    Frame(10);
    EXPECT_EQ(k->transform().Position(), glm::vec3(0, 3, 0));
    EXPECT_EQ(kb->Velocity(), glm::vec3(0));
}

TEST_F(PhysicsFrames, ABallisticShotReachesItsTargetInTheGivenTime) {
    // The lob a catapult uses: reach the target in T seconds under gravity.
    const glm::vec3 from(0, 1, 0), target(6, 0, 3);
    const float T = 0.5f;
    glm::vec3 flat(target.x - from.x, 0, target.z - from.z);
    float d = glm::length(flat);
    glm::vec3 v = flat / d * (d / T);
    v.y = (target.y - from.y) / T + std::abs(Physics::Gravity().y) * 0.5f * T;
    Object* o = Object::Create("shell");
    o->transform().SetPosition(from);
    o->AddComponent<Rigidbody>()->SetVelocity(v);
    Frame(25);
    EXPECT_LT(glm::length(o->transform().Position() - target), 0.06f);
}

TEST_F(PhysicsFrames, TorqueImpulseSpinsTheBodyAboutItsAxis) {
    Object* o = Object::Create("turret");
    auto* body = o->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetAngularDrag(0.0f);
    body->AddTorque({0, 0, 0.02f}, ForceMode::Impulse);
    glm::vec3 w = body->AngularVelocity();
    EXPECT_GT(w.z, 0.0f);
    EXPECT_EQ(w.x, 0.0f);
    Frame(10);
    glm::vec3 up = o->transform().Up();
    // Turning about +z tips the up axis towards -x, by the angle turned in 0.2 s.
    EXPECT_NEAR(up.x, -std::sin(w.z * 0.2f), 1e-4f);
    EXPECT_LT(up.x, -0.01f);
    EXPECT_NEAR(up.z, 0.0f, 1e-5f);
    EXPECT_NEAR(o->transform().Position().y, -0.0f, 1e-6f);
}

TEST_F(PhysicsFrames, FallingBodiesLandOnTheGroundAndRest) {
    Object* ground = Object::Create("ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});

    Object* ball = Object::Create("ball");
    ball->transform().SetPosition({0, 3, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* ballBody = ball->AddComponent<Rigidbody>();

    Object* stone = Object::Create("stone");
    stone->transform().SetPosition({2, 4, 0});
    stone->AddComponent<BoxCollider>()->SetSize({0.6f, 1.2f, 0.6f});
    auto* stoneBody = stone->AddComponent<Rigidbody>();
    stoneBody->SetVelocity({1.5f, 0, 0});

    Frame(150);
    EXPECT_NEAR(ball->transform().Position().y, 0.25f, 0.02f);
    EXPECT_NEAR(stone->transform().Position().y, 0.6f, 0.02f);
    EXPECT_TRUE(ballBody->Grounded());
    EXPECT_LT(glm::length(ballBody->Velocity()), 0.2f);
    EXPECT_LT(std::abs(stoneBody->Velocity().x), 0.05f) << "friction stops the slide";
    EXPECT_GT(stone->transform().Position().x, 2.0f);
}


TEST_F(PhysicsFrames, AFastBodyLandsOnAThinGroundInsteadOfPassingThrough) {
    Object* ground = Object::Create("ground");
    ground->transform().SetPosition({0, -0.025f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({20, 0.05f, 20});
    // 60 m/s is 1.2 m a step: four times the ball's size and twenty times the ground's.
    Object* ball = Object::Create("ball");
    ball->transform().SetPosition({0, 2, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.15f);
    auto* body = ball->AddComponent<Rigidbody>();
    body->SetVelocity({0, -60, 0});
    Frame(10);
    EXPECT_NEAR(ball->transform().Position().y, 0.15f, 0.02f);
    EXPECT_TRUE(body->Grounded());
}

TEST_F(PhysicsFrames, AFastBodyThroughATriggerRaisesEnterAndExit) {
    Object* gate = Object::Create("gate");
    gate->transform().SetPosition({0, 0, 5});
    auto* box = gate->AddComponent<BoxCollider>();
    box->SetSize({4, 4, 0.1f});
    box->SetIsTrigger(true);
    gate->AddComponent<ContactLog>();
    // 3 m a step: from z 4 it is past the gate at 7 after one step.
    Object* shot = Sphere("shot", {0, 0, 4}, false, 0.1f);
    auto* body = shot->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 150});
    Frame(2);
    EXPECT_EQ(events, (std::vector<std::string>{"gate enter shot", "shot enter gate", "gate exit shot", "shot exit gate"}));
}

// Pooled bodies go and come back in any order, some are destroyed and new ones made, between
// steps: every body that is there for a step is moved by it exactly once, and none that is not.
TEST_F(PhysicsFrames, BodiesSwitchedOffAndOnInAnyOrderAreEachMovedOncePerStepTheyAreThereFor) {
    Physics::SetAutoSimulation(false);
    struct Kept {
        Object* object;
        float x;
    };
    std::vector<Kept> bodies;
    auto make = [&] {
        Object* o = Object::Create("body");
        auto* b = o->AddComponent<Rigidbody>();
        b->SetUseGravity(false);
        b->SetVelocity({1, 0, 0});
        bodies.push_back({o, 0.0f});
    };
    for (int i = 0; i < 40; ++i) make();
    std::mt19937 rng(77);
    for (int step = 0; step < 60; ++step) {
        std::shuffle(bodies.begin(), bodies.end(), rng);
        for (size_t i = 0; i < bodies.size(); ++i) bodies[i].object->SetActive(rng() % 3 != 0);
        if (step % 10 == 3) {
            // A few go for good, and as many new ones come.
            for (int k = 0; k < 3; ++k) {
                Object::DestroyImmediate(bodies.back().object);
                bodies.pop_back();
                make();
            }
        }
        Physics::Simulate(0.02f);
        for (Kept& k : bodies) {
            if (k.object->ActiveSelf()) k.x = k.x + 1.0f * 0.02f;
            ASSERT_FLOAT_EQ(k.object->transform().Position().x, k.x) << "step " << step;
        }
    }
}

// As a battle fills, its contacts creep up a few at a time to heights never met before: while
// they are no more than one for each trigger, no step allocates for them.
TEST_F(PhysicsFrames, ContactsCreepingUpToOneForEachTriggerAllocateNothing) {
    Physics::SetAutoSimulation(false);
    constexpr int kWalkers = 48;
    Object* zone = Object::Create("zone");
    zone->AddComponent<BoxCollider>()->SetSize({30, 4, 4});
    std::vector<Object*> walkers;
    std::vector<ContactCount*> counts;
    for (int i = 0; i < kWalkers; ++i) {
        Object* w = Object::Create("walker");
        w->transform().SetPosition({static_cast<float>(i), 0, 20.0f});
        auto* c = w->AddComponent<SphereCollider>();
        c->SetRadius(0.2f);
        c->SetIsTrigger(true);
        w->AddComponent<Rigidbody>()->SetUseGravity(false);
        counts.push_back(w->AddComponent<ContactCount>());
        walkers.push_back(w);
    }
    Physics::Simulate(0.02f);
    const int allocated = allocations::During([&] {
        // One more walker steps into the zone at every step, apart from the others.
        for (int i = 0; i < kWalkers; ++i) {
            walkers[static_cast<size_t>(i)]->transform().SetPosition({-14.0f + 0.6f * static_cast<float>(i), 0, 0});
            Physics::Simulate(0.02f);
        }
    });
    EXPECT_EQ(allocated, 0);
    int enters = 0;
    for (ContactCount* c : counts) enters += c->enters;
    EXPECT_EQ(enters, kWalkers);
}

// A battle's contacts come and go in waves: walkers through the zones, a crowd at one gate,
// pooled ones switched off and on. Each wave once is enough: steps that meet those numbers
// again allocate nothing, in whichever order the steps before them came.
TEST_F(PhysicsFrames, StepsMeetingAnEarlierPeakOfContactsAllocateNothing) {
    Physics::SetAutoSimulation(false);
    constexpr int kZones = 20, kWalkers = 60;
    for (int i = 0; i < kZones; ++i) {
        Object* zone = Object::Create("zone");
        zone->transform().SetPosition({4.0f * static_cast<float>(i), 0, 0});
        auto* c = zone->AddComponent<SphereCollider>();
        c->SetRadius(1.0f);
        c->SetIsTrigger(true);
    }
    std::vector<Object*> walkers;
    std::vector<ContactCount*> counts;
    for (int i = 0; i < kWalkers; ++i) {
        Object* w = Object::Create("walker");
        w->transform().SetPosition({0, 0, 50});
        w->AddComponent<SphereCollider>()->SetRadius(0.2f);
        // Bodies that the step moves (by nothing here) meet the zones on their way too.
        w->AddComponent<Rigidbody>()->SetUseGravity(false);
        counts.push_back(w->AddComponent<ContactCount>());
        walkers.push_back(w);
    }
    auto place = [&](auto at) {
        for (int i = 0; i < kWalkers; ++i) walkers[static_cast<size_t>(i)]->transform().SetPosition(at(i));
        Physics::Simulate(0.02f);
    };
    // Three walkers in each zone.
    auto spread = [&] { place([](int i) { return glm::vec3(4.0f * static_cast<float>(i % kZones) + 0.01f * static_cast<float>(i), 0, 0); }); };
    // All of them in the first zone, one crowded column.
    auto crowd = [&] { place([](int i) { return glm::vec3(0.01f * static_cast<float>(i), 0, 0); }); };
    auto leave = [&] { place([](int i) { return glm::vec3(4.0f * static_cast<float>(i % kZones), 0, 50); }); };
    // Two thirds of them go back to their pool and come out again, inside their zones.
    auto churn = [&] {
        spread();
        for (size_t i = 0; i < walkers.size(); ++i) walkers[i]->SetActive(i % 3 == 0);
        Physics::Simulate(0.02f);
        for (Object* w : walkers) w->SetActive(true);
        Physics::Simulate(0.02f);
    };
    leave();
    spread();
    leave();
    crowd();
    leave();
    churn();
    leave();
    const int allocated = allocations::During([&] {
        leave();
        spread();
        spread();
        leave();
        spread();
        crowd();
        crowd();
        leave();
        leave();
        crowd();
        churn();
        churn();
        leave();
    });
    EXPECT_EQ(allocated, 0);
    int enters = 0, exits = 0;
    for (ContactCount* c : counts) {
        enters += c->enters;
        exits += c->exits;
    }
    // The warm-up: a spread, a crowd and a churn's spread, then those back from the pool;
    // counted: two spreads, a crowd from a spread (the three of the first zone stay), one from
    // outside, a churn from that crowd and one in place, each with those back from the pool.
    const int churned = kWalkers - (kWalkers + 2) / 3;
    EXPECT_EQ(enters, (3 * kWalkers + churned) + (2 * kWalkers + 57 + kWalkers + (57 + churned) + churned));
    // Those switched off leave without an exit.
    EXPECT_EQ(exits, enters - churned * 3);
}

// Keeps how many contacts its object has with each other collider, as the enters and exits
// tell them.
class TouchTally : public Component {
public:
    std::map<Collider*, int> count;
    void OnTriggerEnter(Collider* other) override { ++count[other]; }
    void OnTriggerExit(Collider* other) override {
        if (--count[other] == 0) count.erase(other);
    }
};

// Triggers and solid colliders of every kind, alone on their object, two on one object and
// on the children of one body, moved about in a crowd with their trigger flags and layers
// changed between steps: after every step each object has heard of exactly the contacts that
// testing every pair gives (a trigger in the pair, not the same object, not the same body,
// layers that collide, shapes that touch).
TEST_F(PhysicsFrames, ContactsMatchTestingEveryPairThroughMovesAndChanges) {
    LayerMask::IgnoreLayerCollision(9, 10);
    const int layers[3] = {0, 9, 10};
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-2.5f, 2.5f), unit(0.0f, 1.0f);
    std::uniform_int_distribution<int> pick(0, 1 << 20);
    std::vector<Collider*> all;
    std::vector<Object*> movers, owners;
    auto add = [&](Object* o, int kind) {
        Collider* c = nullptr;
        switch (kind % 3) {
        case 0: c = o->AddComponent<SphereCollider>(); static_cast<SphereCollider*>(c)->SetRadius(0.3f + 0.4f * unit(rng)); break;
        case 1: c = o->AddComponent<BoxCollider>(); static_cast<BoxCollider*>(c)->SetSize({0.4f + unit(rng), 0.5f, 0.4f + unit(rng)}); break;
        default: c = o->AddComponent<CapsuleCollider>(); static_cast<CapsuleCollider*>(c)->SetRadius(0.3f); break;
        }
        c->SetIsTrigger(pick(rng) % 2 == 0);
        all.push_back(c);
    };
    auto owner = [&](const std::string& name, Object* parent) {
        Object* o = Object::Create(name, parent);
        o->SetLayer(layers[pick(rng) % 3]);
        o->AddComponent<TouchTally>();
        owners.push_back(o);
        return o;
    };
    for (int i = 0; i < 18; ++i) {
        Object* o = owner("single", nullptr);
        add(o, i);
        movers.push_back(o);
    }
    for (int i = 0; i < 5; ++i) {
        Object* o = owner("pair", nullptr);
        add(o, 0);
        add(o, 1);
        movers.push_back(o);
    }
    for (int i = 0; i < 5; ++i) {
        Object* ship = Object::Create("ship");
        ship->AddComponent<Rigidbody>()->SetIsKinematic(true);
        for (int k = 0; k < 2; ++k) {
            Object* part = owner("part", ship);
            part->transform().SetLocalPosition({k ? 0.4f : -0.4f, 0, 0});
            add(part, i + k);
        }
        movers.push_back(ship);
    }
    for (Object* o : movers) o->transform().SetPosition({pos(rng), 0, pos(rng)});
    for (int step = 0; step < 40; ++step) {
        for (int k = 0; k < 8; ++k) {
            Object* o = movers[static_cast<size_t>(pick(rng)) % movers.size()];
            o->transform().SetPosition({pos(rng), 0, pos(rng)});
            o->transform().SetEulerAngles({0, 360.0f * unit(rng), 0});
        }
        Collider* c = all[static_cast<size_t>(pick(rng)) % all.size()];
        if (step % 2) c->SetIsTrigger(!c->IsTrigger());
        else c->gameObject()->SetLayer(layers[pick(rng) % 3]);
        Frame();
        std::map<Object*, std::map<Collider*, int>> expected;
        for (size_t i = 0; i < all.size(); ++i) {
            for (size_t j = i + 1; j < all.size(); ++j) {
                Collider* x = all[i];
                Collider* y = all[j];
                if (!x->IsTrigger() && !y->IsTrigger()) continue;
                if (x->gameObject() == y->gameObject()) continue;
                if (x->AttachedRigidbody() && x->AttachedRigidbody() == y->AttachedRigidbody()) continue;
                if (!LayerMask::LayersCollide(x->gameObject()->Layer(), y->gameObject()->Layer())) continue;
                if (!ShapeTests::Overlap(x->GetWorldShape(), y->GetWorldShape())) continue;
                ++expected[x->gameObject()][y];
                ++expected[y->gameObject()][x];
            }
        }
        for (Object* o : owners) {
            ASSERT_EQ(o->GetComponent<TouchTally>()->count, expected[o]) << "step " << step;
        }
    }
}

} // namespace
