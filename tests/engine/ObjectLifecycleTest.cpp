#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"

#include "support/Allocations.h"

#include <gtest/gtest.h>

#include <string>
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

} // namespace
