#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SlabPool.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include "support/Allocations.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string>* gLog = nullptr;

class Probe : public Component {
public:
    std::string tag = "p";
    void Awake() override { gLog->push_back(tag + ":Awake"); }
    void OnEnable() override { gLog->push_back(tag + ":OnEnable"); }
    void Start() override { gLog->push_back(tag + ":Start"); }
    void Update() override { gLog->push_back(tag + ":Update"); }
    void LateUpdate() override { gLog->push_back(tag + ":LateUpdate"); }
    void OnDisable() override { gLog->push_back(tag + ":OnDisable"); }
    void OnDestroy() override { gLog->push_back(tag + ":OnDestroy"); }
};

// Hooks declared where AddComponent cannot see them are still called; a class without any
// per-frame hook still starts.
class HiddenHooks : public Component {
protected:
    void Start() override { gLog->push_back("h:Start"); }
    void Update() override { gLog->push_back("h:Update"); }

private:
    void FixedUpdate() override { gLog->push_back("h:FixedUpdate"); }
};
class FromBase : public HiddenHooks {};
class StartOnly : public Component {
protected:
    void Start() override { gLog->push_back("s:Start"); }
};

// A quiet part: counts its switches without allocating.
int gSwitches = 0;
class Switched : public Component {
protected:
    void OnEnable() override { ++gSwitches; }
    void OnDisable() override { ++gSwitches; }
    void OnDestroy() override { ++gSwitches; }
};

static_assert(Component::PhasesOf<Probe>() == (Component::UpdatePhase | Component::LatePhase));
static_assert(Component::PhasesOf<FromBase>() == (Component::UpdatePhase | Component::FixedPhase));
static_assert(Component::PhasesOf<StartOnly>() == 0);

class LifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    void SetUp() override {
        World::Reset();
        gLog = &log;
    }
    void TearDown() override {
        World::Reset();
        gLog = nullptr;
    }
    void Frame() { Application::Get().RunFrame(0.016f); }
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
    Object* o = Object::Create("o");
    o->AddComponent<Probe>();
    EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"p:Start", "p:Update", "p:LateUpdate"}));
    log.clear();
    o->SetActive(false);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"p:OnDisable"}));
    log.clear();
    o->SetActive(true);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"p:OnEnable", "p:Update", "p:LateUpdate"}));
}

TEST_F(LifecycleTest, OnlyTheHooksAClassHasAreCalledWhereverItDeclaresThem) {
    Time::SetFixedFrameTime(0.0f);
    Object* o = Object::Create("o");
    o->AddComponent<FromBase>();
    o->AddComponent<StartOnly>();
    Application::Get().RunFrame(0.02f);
    Application::Get().RunFrame(0.02f);
    // Fixed steps come first in a frame and only for started components.
    EXPECT_EQ(log, (std::vector<std::string>{"h:Start", "s:Start", "h:Update", "h:FixedUpdate", "h:Update"}));
}

TEST_F(LifecycleTest, CachedActiveStatesAndWorldPosesFollowParentsAndMoves) {
    Object* parent = Object::Create("parent");
    Object* child = Object::Create("child", parent);
    Object* grandchild = Object::Create("grandchild", child);
    child->transform().SetLocalPosition({1, 0, 0});
    grandchild->transform().SetLocalPosition({0, 0, 1});
    EXPECT_EQ(grandchild->transform().Position(), glm::vec3(1, 0, 1));
    parent->transform().SetPosition({10, 0, 0});
    EXPECT_EQ(grandchild->transform().Position(), glm::vec3(11, 0, 1));
    parent->transform().SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(glm::distance(grandchild->transform().Position(), glm::vec3(11, 0, -1)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(grandchild->transform().Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);

    parent->SetActive(false);
    EXPECT_FALSE(grandchild->ActiveInHierarchy());
    Object* elsewhere = Object::Create("elsewhere");
    grandchild->transform().SetParent(&elsewhere->transform(), false);
    EXPECT_TRUE(grandchild->ActiveInHierarchy());
    EXPECT_FALSE(child->ActiveInHierarchy());
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_FALSE(child->ActiveInHierarchy());
    child->SetActive(true);
    EXPECT_TRUE(child->ActiveInHierarchy());
    Object::Destroy(elsewhere);
    EXPECT_FALSE(grandchild->ActiveAndNotDestroyed());
    EXPECT_TRUE(grandchild->ActiveInHierarchy());
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesReadAbsent) {
    Object* o = Object::Create("o");
    Probe* p = o->AddComponent<Probe>();
    Ref<Object> ro(o);
    Ref<Probe> rp(p);
    Frame();
    log.clear();
    Object::Destroy(o);
    EXPECT_TRUE(ro); // still there until the end of the frame
    Frame();
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rp);
    EXPECT_TRUE(ro == nullptr);
    // No Update after Destroy was asked for.
    EXPECT_EQ(log, (std::vector<std::string>{"p:OnDisable", "p:OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivationAndAreFoundWhenAsked) {
    Object* parent = Object::Create("parent");
    parent->SetActive(false);
    Object* child = Object::Create("child", parent);
    child->AddComponent<Probe>();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(FindObjectsOfType<Probe>(false).size(), 0u);
    EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 1u);
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
    Object* parent = Object::Create("parent");
    Object* child = Object::Create("child", parent);
    Ref<Object> rc(child);
    Object::Destroy(parent);
    Frame();
    EXPECT_FALSE(rc);
    EXPECT_EQ(World::Get().ObjectCount(), 0u);
}

// Models of a root, three parts and a tip on each part, all with a component: switching them
// off and on and destroying them allocate nothing once the lists behind it have grown (two
// rounds), as pooled enemies and shots go back and forth every frame of a battle.
TEST_F(LifecycleTest, SwitchingAndDestroyingModelsAllocateNothingOnceWarm) {
    std::vector<Object*> models;
    for (int i = 0; i < 40; ++i) {
        Object* root = Object::Create("model");
        root->AddComponent<Switched>();
        for (int k = 0; k < 3; ++k) {
            Object* part = Object::Create("part", root);
            part->AddComponent<Switched>();
            Object::Create("tip", part)->AddComponent<Switched>();
        }
        models.push_back(root);
    }
    auto destroy = [&](size_t count) {
        for (size_t i = 0; i < count; ++i) {
            Object::Destroy(models.back());
            models.pop_back();
        }
        World::Get().FlushDestroyQueue();
    };
    auto toggle = [&] {
        for (Object* m : models) m->SetActive(false);
        for (Object* m : models) m->SetActive(true);
    };
    toggle();
    destroy(10);
    destroy(10);
    gSwitches = 0;
    EXPECT_EQ(allocations::During(toggle), 0);
    EXPECT_EQ(gSwitches, 20 * 7 * 2);
    gSwitches = 0;
    EXPECT_EQ(allocations::During([&] { destroy(10); }), 0);
    EXPECT_EQ(gSwitches, 10 * 7 * 2); // switched off, then destroyed
    EXPECT_EQ(World::Get().ObjectCount(), 10u * 7u);
}

TEST_F(LifecycleTest, TemplatesWakeComponentsAfterTheBuilderSetTheirFields) {
    Templates::Register("TestProbe", [](Object* parent) {
        Object* o = Object::Create("probe", parent);
        auto* p = o->AddComponent<Probe>();
        p->tag = "built";
        return o;
    });
    Object* o = Templates::Instantiate("TestProbe");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"built:Awake", "built:OnEnable"}));
    EXPECT_THROW(Templates::Instantiate("NoSuchTemplate"), std::invalid_argument);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPose) {
    Object* a = Object::Create("a");
    a->transform().SetPosition({10, 0, 0});
    Object* b = Object::Create("b");
    b->transform().SetPosition({12, 3, 0});
    b->transform().SetParent(&a->transform(), true);
    EXPECT_NEAR(b->transform().LocalPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(b->transform().Position().y, 3.0f, 1e-5f);
    EXPECT_EQ(b->GetScene(), a->GetScene());
    b->transform().SetParent(nullptr, true);
    EXPECT_NEAR(b->transform().Position().x, 12.0f, 1e-5f);
    EXPECT_EQ(b->GetScene(), a->GetScene());
}

// Objects and components live in pools of their class, and the memory of one destroyed is
// the next one made: what takes its place is a new thing in every respect, the frame still runs
// components in the order they were added wherever their memory lies, and things of every size
// and alignment get memory of their own.
class Named : public Component {
public:
    std::string tag;
    int updates = 0;
    Object* spawnInto = nullptr; // an object to add a Named "late" to during the next Update
    Ref<Object> destroyOnUpdate;
    void Start() override { gLog->push_back(tag + ":Start"); }
    void Update() override {
        ++updates;
        gLog->push_back(tag + ":Update");
        if (Object* o = destroyOnUpdate.Get()) Object::Destroy(o);
        if (Object* into = std::exchange(spawnInto, nullptr)) into->AddComponent<Named>()->tag = "late";
    }
};
class Other : public Component {
public:
    std::string tag;
    void Update() override { gLog->push_back(tag + ":Update"); }
};

Named* AddNamed(Object* o, const std::string& tag) {
    auto* n = o->AddComponent<Named>();
    n->tag = tag;
    return n;
}

TEST_F(LifecycleTest, AnObjectMadeWhereADestroyedOneWasIsANewObject) {
    Object* parent = Object::Create("Parent");
    Object* old = Object::Create("Old", parent);
    old->SetLayer(5);
    old->transform().SetLocalPosition({1, 2, 3});
    AddNamed(old, "old");
    const uint64_t oldId = old->Id();
    Ref<Object> oldRef(old);
    Object::Destroy(old);
    World::Get().FlushDestroyQueue();

    Object* fresh = Object::Create("Fresh");
    ASSERT_EQ(static_cast<void*>(fresh), static_cast<void*>(old)) << "the case to test: the same memory";
    EXPECT_FALSE(oldRef) << "a handle to the destroyed object reads absent";
    EXPECT_TRUE(Ref<Object>(fresh));
    EXPECT_NE(fresh->Id(), oldId);
    EXPECT_EQ(fresh->Name(), "Fresh");
    EXPECT_EQ(fresh->Layer(), 0);
    EXPECT_EQ(fresh->Parent(), nullptr);
    EXPECT_EQ(parent->transform().ChildCount(), 0);
    EXPECT_EQ(fresh->transform().Position(), glm::vec3(0.0f));
    EXPECT_TRUE(fresh->Components().empty());
    EXPECT_EQ(World::Get().FindObjectByName("Old"), nullptr);
}

TEST_F(LifecycleTest, AComponentMadeWhereADestroyedOneWasStartsAfresh) {
    Object* o = Object::Create("o");
    Named* old = AddNamed(o, "old");
    Frame();
    Ref<Named> oldRef(old);
    Object::Destroy(old);
    Frame();
    log.clear();

    Named* fresh = AddNamed(o, "fresh");
    ASSERT_EQ(static_cast<void*>(fresh), static_cast<void*>(old)) << "the case to test: the same memory";
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(fresh->updates, 0);
    EXPECT_EQ(o->GetComponents<Named>(), std::vector<Named*>{fresh});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"fresh:Start", "fresh:Update"}));
}

// The frame runs components in the order they were added, across kinds, even when one added
// later is given memory ahead of the others.
TEST_F(LifecycleTest, UpdatesRunInTheOrderComponentsWereAddedWhereverTheirMemoryLies) {
    Object* o = Object::Create("o");
    AddNamed(o, "a");
    o->AddComponent<Other>()->tag = "x";
    Named* b = AddNamed(o, "b");
    AddNamed(o, "c");
    Object::Destroy(b);
    World::Get().FlushDestroyQueue();
    Named* d = AddNamed(o, "d");
    ASSERT_EQ(static_cast<void*>(d), static_cast<void*>(b));
    o->AddComponent<Other>()->tag = "y";
    Frame();
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "x:Update", "c:Update", "d:Update", "y:Update"}));
}

// An Update that destroys an object whose component comes later in the frame, and adds a
// component of the same kind: the destroyed one is not called, its memory is not handed to the
// new one while the frame may still reach it, and the new one starts next frame.
TEST_F(LifecycleTest, DestroyingAndAddingDuringAnUpdateKeepsTheFrameToWhatIsAlive) {
    Object* first = Object::Create("first");
    Object* second = Object::Create("second");
    Named* killer = AddNamed(first, "killer");
    Named* victim = AddNamed(second, "victim");
    Frame();
    log.clear();
    killer->destroyOnUpdate = Ref<Object>(second);
    killer->spawnInto = first;
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"killer:Update"}));
    Named* late = first->GetComponents<Named>().back();
    EXPECT_NE(static_cast<void*>(late), static_cast<void*>(victim));
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"late:Start", "killer:Update", "late:Update"}));
}

// Components bigger than a pool's block, over-aligned ones and ones made outside an object
// each get memory of their own, aligned as their class asks.
class Big : public Component {
public:
    size_t seed = 0;
    std::array<uint8_t, SlabPool::kBlockSize + 1000> bytes{};
};
class alignas(128) Aligned : public Component {
public:
    size_t seed = 0;
    std::array<uint8_t, 72> bytes{};
};

// Writes a pattern of its own into each, or checks that each still holds its own.
template <class T> void FillAndCheck(std::vector<T*>& made, bool check) {
    for (size_t i = 0; i < made.size(); ++i) {
        if (!check) made[i]->seed = i;
        for (size_t k = 0; k < made[i]->bytes.size(); k += 97) {
            const auto expected = static_cast<uint8_t>(made[i]->seed * 31 + k);
            if (check) {
                ASSERT_EQ(made[i]->bytes[k], expected) << i << " " << k;
            } else {
                made[i]->bytes[k] = expected;
            }
        }
    }
}

TEST_F(LifecycleTest, ComponentsOfEverySizeAndAlignmentGetMemoryOfTheirOwn) {
    std::vector<Big*> bigs;
    std::vector<Aligned*> aligned;
    std::vector<Object*> objects;
    for (int i = 0; i < 5; ++i) {
        Object* o = Object::Create("o" + std::to_string(i));
        objects.push_back(o);
        bigs.push_back(o->AddComponent<Big>());
        aligned.push_back(o->AddComponent<Aligned>());
        EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned.back()) % 128, 0u);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(o) % 64, 0u);
    }
    FillAndCheck(bigs, false);
    FillAndCheck(aligned, false);
    FillAndCheck(bigs, true);
    FillAndCheck(aligned, true);
    // Made and given back outside an object, through the usual new and delete.
    for (int i = 0; i < 3; ++i) {
        auto loose = std::make_unique<Aligned>();
        EXPECT_EQ(reinterpret_cast<uintptr_t>(loose.get()) % 128, 0u);
        auto big = std::make_unique<Big>();
        big->bytes.back() = 7;
    }
    Object::Destroy(objects[1]);
    Object::Destroy(objects[3]);
    World::Get().FlushDestroyQueue();
    bigs.erase(bigs.begin() + 3);
    bigs.erase(bigs.begin() + 1);
    aligned.erase(aligned.begin() + 3);
    aligned.erase(aligned.begin() + 1);
    FillAndCheck(bigs, true);
    FillAndCheck(aligned, true);
}

class Refuses : public Component {
public:
    Refuses() { throw std::runtime_error("refused"); }
    void Update() override { gLog->push_back("refuses:Update"); }
};

TEST_F(LifecycleTest, AComponentWhoseConstructorThrowsLeavesNothingBehind) {
    Object* o = Object::Create("o");
    const size_t live = SlabPool::For<Refuses>().Live();
    EXPECT_THROW(o->AddComponent<Refuses>(), std::runtime_error);
    EXPECT_EQ(SlabPool::For<Refuses>().Live(), live);
    EXPECT_TRUE(o->Components().empty());
    AddNamed(o, "after");
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"after:Start", "after:Update"}));
}

// The world pose is kept without its last row: what is read back is the whole matrix.
TEST_F(LifecycleTest, AWorldMatrixIsTheProductOfTheLocalOnesWithItsLastRowWhole) {
    Object* parent = Object::Create("parent");
    Object* child = Object::Create("child", parent);
    parent->transform().SetLocalPose({1, 2, 3}, glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 0))), {2, 2, 2});
    child->transform().SetLocalPose({0, 1, -4}, glm::angleAxis(-1.1f, glm::vec3(0, 1, 0)), {1, 0.5f, 1});
    // Each local matrix is translate * rotate * scale, worked out here the long way.
    for (const Transform* t : {&parent->transform(), &child->transform()}) {
        const glm::mat4 longWay = glm::scale(glm::translate(glm::mat4(1.0f), t->LocalPosition()) * glm::mat4_cast(t->LocalRotation()), t->LocalScale());
        const glm::mat4 local = t->LocalMatrix();
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(local[c][r], longWay[c][r], 1e-6f) << c << "," << r;
        }
    }
    const glm::mat4 expected = parent->transform().LocalMatrix() * child->transform().LocalMatrix();
    const glm::mat4 world = child->transform().LocalToWorldMatrix();
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(world[c][r], expected[c][r], 1e-5f) << c << "," << r;
    }
    EXPECT_EQ(world[0][3], 0.0f);
    EXPECT_EQ(world[3][3], 1.0f);
    const glm::vec3 p{0.3f, -2.0f, 5.0f};
    const glm::vec3 back = child->transform().InverseTransformPoint(child->transform().TransformPoint(p));
    EXPECT_NEAR(glm::length(back - p), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(child->transform().Position() - glm::vec3(expected[3])), 0.0f, 1e-5f);
    // A world position given to the child under its turned, scaled parent is where it ends up.
    child->transform().SetPosition(p);
    EXPECT_NEAR(glm::length(child->transform().Position() - p), 0.0f, 1e-4f);
}

// Against a plain model of the same hierarchy (each world matrix the product of the local ones
// up the chain, each object active when it and every ancestor are), through a long run of
// random moves, re-parentings, switches and reads: some reads take in the whole hierarchy, as
// a drawn frame does, others a few objects, so the kept world poses are left in every mixture
// of worked out and stale.
TEST_F(LifecycleTest, WorldPosesAndActiveStatesMatchAPlainModelThroughRandomChanges) {
    constexpr int kObjects = 24;
    struct Plain {
        int parent = -1;
        bool active = true;
    };
    std::vector<Object*> objects;
    std::vector<Plain> plain(kObjects);
    for (int i = 0; i < kObjects; ++i) objects.push_back(Object::Create("o" + std::to_string(i)));
    std::mt19937 rng(7);
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    auto randomPose = [&](Transform& t) {
        const glm::quat q = glm::angleAxis(uniform(-3.0f, 3.0f), glm::normalize(glm::vec3(uniform(-1, 1), uniform(-1, 1), uniform(0.1f, 1))));
        t.SetLocalPose({uniform(-3, 3), uniform(-3, 3), uniform(-3, 3)}, q, {uniform(0.8f, 1.25f), uniform(0.8f, 1.25f), uniform(0.8f, 1.25f)});
    };
    auto isUnder = [&plain](int i, int ancestor) {
        for (int a = i; a >= 0; a = plain[static_cast<size_t>(a)].parent) {
            if (a == ancestor) return true;
        }
        return false;
    };
    auto plainWorld = [&](int i) {
        glm::mat4 m(1.0f);
        for (int a = i; a >= 0; a = plain[static_cast<size_t>(a)].parent) {
            const Transform& t = objects[static_cast<size_t>(a)]->transform();
            m = glm::scale(glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()), t.LocalScale()) * m;
        }
        return m;
    };
    auto plainActive = [&plain](int i) {
        for (int a = i; a >= 0; a = plain[static_cast<size_t>(a)].parent) {
            if (!plain[static_cast<size_t>(a)].active) return false;
        }
        return true;
    };
    auto plainRotation = [&](int i) {
        glm::quat q(1, 0, 0, 0);
        for (int a = i; a >= 0; a = plain[static_cast<size_t>(a)].parent) q = objects[static_cast<size_t>(a)]->transform().LocalRotation() * q;
        return q;
    };
    int step = 0;
    auto check = [&](int i) {
        const Object* o = objects[static_cast<size_t>(i)];
        const glm::mat4 expected = plainWorld(i);
        // The reads that a root answers from its local pose first, then the kept matrix.
        const glm::vec3 p{uniform(-2, 2), uniform(-2, 2), uniform(-2, 2)};
        const glm::vec3 at = expected * glm::vec4(p, 1.0f);
        ASSERT_NEAR(glm::distance(o->transform().Position(), glm::vec3(expected[3])), 0.0f, 1e-3f * (1.0f + glm::length(glm::vec3(expected[3])))) << "object " << i << " at step " << step;
        ASSERT_NEAR(glm::distance(o->transform().TransformPoint(p), at), 0.0f, 1e-3f * (1.0f + glm::length(at))) << "object " << i << " at step " << step;
        ASSERT_NEAR(glm::distance(o->transform().InverseTransformPoint(at), p), 0.0f, 2e-3f * (1.0f + glm::length(at))) << "object " << i << " at step " << step;
        ASSERT_NEAR(std::abs(glm::dot(o->transform().Rotation(), plainRotation(i))), 1.0f, 1e-3f) << "object " << i << " at step " << step;
        const glm::mat4 world = o->transform().LocalToWorldMatrix();
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) {
                ASSERT_NEAR(world[c][r], expected[c][r], 1e-3f * (1.0f + std::abs(expected[c][r]))) << "object " << i << " at step " << step;
            }
        }
        ASSERT_EQ(o->ActiveInHierarchy(), plainActive(i)) << "object " << i << " at step " << step;
        const Object* parent = o->Parent();
        ASSERT_EQ(parent, plain[static_cast<size_t>(i)].parent < 0 ? nullptr : objects[static_cast<size_t>(plain[static_cast<size_t>(i)].parent)]);
    };
    for (step = 0; step < 4000; ++step) {
        const int i = pick(kObjects);
        Transform& t = objects[static_cast<size_t>(i)]->transform();
        switch (pick(8)) {
        case 0:
        case 1: randomPose(t); break;
        case 2: {
            const glm::vec3 to{uniform(-5, 5), uniform(-5, 5), uniform(-5, 5)};
            t.SetPosition(to);
            ASSERT_NEAR(glm::distance(t.Position(), to), 0.0f, 1e-3f) << "step " << step;
            break;
        }
        case 3: {
            // A new parent (or none), never one of its own descendants.
            int to = pick(kObjects + 4) - 4;
            if (to < 0) to = -1;
            if (to >= 0 && isUnder(to, i)) break;
            const bool stays = pick(2) == 0;
            const glm::vec3 before = t.Position();
            t.SetParent(to < 0 ? nullptr : &objects[static_cast<size_t>(to)]->transform(), stays);
            plain[static_cast<size_t>(i)].parent = to;
            if (stays) ASSERT_NEAR(glm::distance(t.Position(), before), 0.0f, 1e-3f * (1.0f + glm::length(before))) << "step " << step;
            break;
        }
        case 4:
            plain[static_cast<size_t>(i)].active = !plain[static_cast<size_t>(i)].active;
            objects[static_cast<size_t>(i)]->SetActive(plain[static_cast<size_t>(i)].active);
            break;
        case 5:
            // Roots first, so that a root read through its local pose is then read through
            // the kept poses of the objects below it.
            for (int k = 0; k < kObjects; ++k) {
                if (plain[static_cast<size_t>(k)].parent < 0) check(k);
            }
            for (int k = 0; k < kObjects; ++k) check(k);
            break;
        default:
            check(i);
            check(pick(kObjects));
            break;
        }
    }
    for (int k = 0; k < kObjects; ++k) check(k);
}

// A move tells only the children a transform has: one whose children all went, and that
// moved since, still tells a child added later, and the ones below it.
TEST_F(LifecycleTest, AChildAddedAfterTheOthersWentFollowsItsParent) {
    Object* parent = Object::Create("parent");
    Object* first = Object::Create("first", parent);
    EXPECT_EQ(first->transform().Position(), glm::vec3(0.0f));
    Object::Destroy(first);
    World::Get().FlushDestroyQueue();
    parent->transform().SetPosition({1, 0, 0});
    EXPECT_EQ(parent->transform().Position(), glm::vec3(1, 0, 0));
    parent->transform().SetPosition({2, 0, 0});
    EXPECT_EQ(parent->transform().Position(), glm::vec3(2, 0, 0));
    Object* second = Object::Create("second", parent);
    Object* tip = Object::Create("tip", second);
    second->transform().SetLocalPosition({0, 1, 0});
    tip->transform().SetLocalPosition({0, 0, 1});
    EXPECT_EQ(tip->transform().Position(), glm::vec3(2, 1, 1));
    parent->transform().SetPosition({5, 0, 0});
    EXPECT_EQ(second->transform().Position(), glm::vec3(5, 1, 0));
    EXPECT_EQ(tip->transform().Position(), glm::vec3(5, 1, 1));
}

// A root answers reads of its world pose from its local one. Read that way between its moves
// (as a shot reads its place before each step), every move still reaches the physics and
// the objects below it, and its kept matrix is worked out afresh when one of them asks.
TEST_F(LifecycleTest, ARootReadBetweenItsMovesTellsThePhysicsAndItsChildrenOfEachMove) {
    Physics::ResetForTests();
    std::array<Collider*, 4> buf{};
    Object* shot = Object::Create("shot");
    shot->AddComponent<SphereCollider>()->SetRadius(0.2f);
    Object* tip = Object::Create("tip", shot);
    tip->transform().SetLocalPosition({0, 0, 1});
    auto foundAt = [&](glm::vec3 p) { return Physics::OverlapSphereNonAlloc(p, 0.05f, buf) == 1 && buf[0]->gameObject() == shot; };
    for (int step = 1; step <= 3; ++step) {
        const glm::vec3 before = shot->transform().Position();
        EXPECT_TRUE(foundAt(before)) << "step " << step;
        const glm::vec3 to = before + glm::vec3(step, 0, 0);
        shot->transform().SetPosition(to);
        EXPECT_EQ(shot->transform().Position(), to);
        shot->transform().SetRotation(EulerToQuat({0, 90.0f * static_cast<float>(step), 0}));
        EXPECT_TRUE(foundAt(to)) << "step " << step;
        EXPECT_FALSE(foundAt(before)) << "step " << step;
        const glm::vec3 tipAt = tip->transform().Position();
        EXPECT_NEAR(glm::distance(tipAt, to + shot->transform().Rotation() * glm::vec3(0, 0, 1)), 0.0f, 1e-5f) << "step " << step;
        EXPECT_NEAR(glm::distance(glm::vec3(shot->transform().WorldMatrix()[3]), to), 0.0f, 1e-6f) << "step " << step;
    }
    World::Reset();
    Physics::ResetForTests();
}

} // namespace
