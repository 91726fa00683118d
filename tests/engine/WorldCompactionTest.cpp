// A frame that destroys a few of many objects: the rest are still updated in the order they
// were made, found, and counted; what went is never called again and its connections end.
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<int>* gUpdates = nullptr;
std::vector<int>* gLateUpdates = nullptr;

// Logs its number in both frame phases.
class Numbered : public Component {
public:
    int number = 0;
    void Update() override { gUpdates->push_back(number); }
    void LateUpdate() override { gLateUpdates->push_back(number); }
};

// Destroys some objects and makes others from its Update, as a battle's shots and meteors do.
class Destroyer : public Component {
public:
    std::vector<Object*> victims;
    std::vector<Object*>* made = nullptr;
    bool immediate = false;
    void Update() override {
        for (Object* v : victims) immediate ? Object::DestroyImmediate(v) : Object::Destroy(v);
        victims.clear();
        if (made) made->push_back(Object::Create("made during update"));
    }
};

Event<> gPing;
class Listener : public Component {
public:
    int* heard = nullptr;
    ScopedConnection connection;
    void Awake() override { connection = gPing.Subscribe([this] { ++*heard; }); }
};

class WorldCompactionTest : public ::testing::Test {
protected:
    std::vector<int> updates, lateUpdates;
    void SetUp() override {
        World::Reset();
        gUpdates = &updates;
        gLateUpdates = &lateUpdates;
    }
    void TearDown() override {
        World::Reset();
        gUpdates = gLateUpdates = nullptr;
    }
    void Frame() {
        updates.clear();
        lateUpdates.clear();
        Application::Get().RunFrame(0.016f);
    }
    // A root with a numbered child; the number is also the root's name.
    static Object* Family(int number) {
        Object* root = Object::Create(std::to_string(number));
        Object::Create("child", root)->AddComponent<Numbered>()->number = number;
        return root;
    }
};

TEST_F(WorldCompactionTest, FewDestroyedAmongManyLeaveTheRestUpdatedFoundAndInOrder) {
    // Families are made in number order; each round destroys some of every age (first, last,
    // spread between) and makes new ones in the same frame, over enough rounds that the
    // world's lists close up their gaps several times.
    std::vector<std::pair<int, Object*>> alive;
    int next = 0;
    for (; next < 120; ++next) alive.emplace_back(next, Family(next));
    Frame();
    for (int round = 0; round < 30; ++round) {
        std::vector<size_t> picks{0, alive.size() - 1};
        for (size_t k = 1; k <= 5; ++k) picks.push_back((static_cast<size_t>(round) * 37 + k * 53) % alive.size());
        std::sort(picks.begin(), picks.end());
        picks.erase(std::unique(picks.begin(), picks.end()), picks.end());
        for (auto it = picks.rbegin(); it != picks.rend(); ++it) {
            Object::Destroy(alive[*it].second);
            alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(*it));
        }
        for (int k = 0; k < 4; ++k, ++next) alive.emplace_back(next, Family(next));
        Frame(); // the destroyed go at its end; the new ones start in the next
        Frame();
        std::vector<int> expected;
        for (auto& [number, root] : alive) expected.push_back(number);
        ASSERT_EQ(updates, expected) << "round " << round;
        ASSERT_EQ(lateUpdates, expected) << "round " << round;
        ASSERT_EQ(World::Get().ObjectCount(), alive.size() * 2);
        std::vector<int> found;
        for (Numbered* n : FindObjectsOfType<Numbered>()) found.push_back(n->number);
        ASSERT_EQ(found, expected) << "round " << round;
        ASSERT_EQ(FindObjectOfType<Numbered>()->number, expected.front());
        const auto& [number, root] = alive[alive.size() / 2];
        ASSERT_EQ(World::Get().FindObjectByName(std::to_string(number)), root);
    }
    EXPECT_EQ(World::Get().FindObjectByName("0"), nullptr);
}

TEST_F(WorldCompactionTest, ObjectsDestroyedDuringAnUpdateAreNotCalledAgainAndTheRestKeepTheirTurn) {
    // The destroyer stands between the numbered families, so it destroys ones that have had
    // their turn this frame and ones still to come; it also makes an object each frame.
    struct Case {
        const char* name;
        bool immediate;
    };
    for (const Case& c : {Case{"at the end of the frame", false}, Case{"at once", true}}) {
        SCOPED_TRACE(c.name);
        World::Reset();
        std::vector<Object*> families;
        for (int i = 0; i < 6; ++i) families.push_back(Family(i));
        std::vector<Object*> made;
        auto* destroyer = Object::Create("destroyer")->AddComponent<Destroyer>();
        destroyer->made = &made;
        for (int i = 6; i < 12; ++i) families.push_back(Family(i));
        Frame();
        destroyer->victims = {families[1], families[4], families[7], families[10]};
        Ref<Object> gone(families[7]);
        Frame();
        // Destroyed before their turn: not updated in that frame, whichever way they went.
        EXPECT_EQ(updates, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8, 9, 11}));
        EXPECT_EQ(lateUpdates, (std::vector<int>{0, 2, 3, 5, 6, 8, 9, 11}));
        EXPECT_FALSE(gone);
        Frame();
        EXPECT_EQ(updates, (std::vector<int>{0, 2, 3, 5, 6, 8, 9, 11}));
        EXPECT_EQ(made.size(), 3u);
        EXPECT_EQ(World::Get().ObjectCount(), 8u * 2 + 1 + made.size());
    }
}

TEST_F(WorldCompactionTest, ChildrenGoWithTheirParentAndTheirSiblingsOfOtherParentsStay) {
    Object* a = Object::Create("a");
    Object* b = Object::Create("b");
    for (int i = 0; i < 3; ++i) {
        Object::Create("a child", a)->AddComponent<Numbered>()->number = i;
        Object::Create("b child", b)->AddComponent<Numbered>()->number = 10 + i;
    }
    Object* grandchild = Object::Create("grandchild", a->transform().GetChild(1)->gameObject());
    grandchild->AddComponent<Numbered>()->number = 100;
    Ref<Object> refGrandchild(grandchild);
    Frame();
    EXPECT_EQ(updates, (std::vector<int>{0, 10, 1, 11, 2, 12, 100}));
    Object::Destroy(a);
    Frame();
    Frame();
    EXPECT_EQ(updates, (std::vector<int>{10, 11, 12}));
    EXPECT_FALSE(refGrandchild);
    EXPECT_EQ(World::Get().ObjectCount(), 4u);
    EXPECT_EQ(b->transform().ChildCount(), 3);
    EXPECT_EQ(World::Get().FindObjectByName("a child"), nullptr);
    EXPECT_NE(World::Get().FindObjectByName("b child"), nullptr);
}

// What one of a parent's children does while it goes with the parent: destroy a later sibling
// (or something already going) at once, or move one out to the parent's own parent (it goes
// all the same, as a child of the parent when the destruction began). It may count how often
// it is told it goes.
class Departing : public Component {
public:
    Object* destroyNow = nullptr;
    Object* moveOut = nullptr;
    int* ends = nullptr;
    void OnDestroy() override {
        if (ends) ++*ends;
        if (destroyNow) Object::DestroyImmediate(destroyNow);
        if (moveOut) moveOut->transform().SetParent(transform().Parent()->Parent());
    }
};

TEST_F(WorldCompactionTest, AParentWithManyChildrenTakesThemAllAndItsSiblingsKeepTheirOrder) {
    Object* top = Object::Create("top");
    Object* before = Object::Create("before", top);
    Object* parent = Object::Create("parent", top);
    Object* after = Object::Create("after", top);
    before->AddComponent<Numbered>()->number = 1;
    after->AddComponent<Numbered>()->number = 2;
    constexpr int kChildren = 300;
    std::vector<Ref<Object>> gone;
    std::vector<Object*> children;
    for (int i = 0; i < kChildren; ++i) {
        Object* child = Object::Create("child", parent);
        child->AddComponent<Numbered>()->number = 100 + i;
        gone.emplace_back(child);
        gone.emplace_back(Object::Create("grandchild", child));
        children.push_back(child);
    }
    children[3]->AddComponent<Departing>()->destroyNow = children[7];
    children[5]->AddComponent<Departing>()->moveOut = children[9];
    Frame();
    ASSERT_EQ(updates.size(), 2u + kChildren);
    Object::Destroy(parent);
    Frame();
    Frame();
    EXPECT_EQ(updates, (std::vector<int>{1, 2}));
    for (size_t i = 0; i < gone.size(); ++i) EXPECT_FALSE(gone[i]) << i;
    ASSERT_EQ(top->transform().ChildCount(), 2);
    EXPECT_EQ(top->transform().GetChild(0)->gameObject(), before);
    EXPECT_EQ(top->transform().GetChild(1)->gameObject(), after);
    EXPECT_EQ(after->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(World::Get().ObjectCount(), 3u);
    EXPECT_EQ(World::Get().FindObjectByName("child"), nullptr);
}

TEST_F(WorldCompactionTest, AHookThatDestroysWhatIsAlreadyGoingEndsAndEachPartIsToldOnce) {
    struct Case {
        const char* what;
        bool immediate;
        bool childDestroysParent;
        bool parentDestroysItself;
    };
    const Case cases[] = {
        {"a child destroys its going parent, at once", true, true, false},
        {"a child destroys its going parent, at the frame's end", false, true, false},
        {"the parent destroys itself as it goes", true, false, true},
        {"both", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Reset();
        int parentEnds = 0, childEnds = 0, grandchildEnds = 0;
        Object* keep = Object::Create("keep");
        Object* parent = Object::Create("parent", keep);
        Object* child = Object::Create("child", parent);
        Object* grandchild = Object::Create("grandchild", child);
        auto* p = parent->AddComponent<Departing>();
        p->ends = &parentEnds;
        if (c.parentDestroysItself) p->destroyNow = parent;
        auto* ch = child->AddComponent<Departing>();
        ch->ends = &childEnds;
        if (c.childDestroysParent) ch->destroyNow = parent;
        grandchild->AddComponent<Departing>()->ends = &grandchildEnds;
        Ref<Object> parentRef(parent), childRef(child), grandchildRef(grandchild);
        Frame();
        c.immediate ? Object::DestroyImmediate(parent) : Object::Destroy(parent);
        Frame();
        EXPECT_FALSE(parentRef);
        EXPECT_FALSE(childRef);
        EXPECT_FALSE(grandchildRef);
        EXPECT_EQ(parentEnds, 1);
        EXPECT_EQ(childEnds, 1);
        EXPECT_EQ(grandchildEnds, 1);
        EXPECT_EQ(keep->transform().ChildCount(), 0);
        EXPECT_EQ(World::Get().ObjectCount(), 1u);
    }
}

TEST_F(WorldCompactionTest, ADestroyedComponentsConnectionsEndWhenItsFrameEnds) {
    int heard = 0;
    Object* o = Object::Create("listener");
    o->AddComponent<Listener>()->heard = &heard;
    Object* other = Object::Create("other");
    auto* alone = other->AddComponent<Listener>();
    alone->heard = &heard;
    gPing.Raise();
    EXPECT_EQ(heard, 2);
    Object::Destroy(o);
    Object::Destroy(alone);
    Frame();
    heard = 0;
    gPing.Raise();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(World::Get().ObjectCount(), 1u);
}

TEST_F(WorldCompactionTest, ASceneKeepsItsRootsInOrderWithTheirPlacesWhenSomeGo) {
    std::vector<Object*> roots;
    for (int i = 0; i < 40; ++i) roots.push_back(Object::Create(std::to_string(i)));
    Scene* scene = roots.front()->GetScene();
    ASSERT_NE(scene, nullptr);
    auto names = [&] {
        std::string out;
        for (Object* o : scene->RootObjects()) out += o->Name() + " ";
        return out;
    };
    auto expected = [&] {
        std::string out;
        for (Object* o : roots) out += o->Name() + " ";
        return out;
    };
    auto destroy = [&](std::initializer_list<size_t> picks) {
        // Highest first, so the places picked stay where they were.
        std::vector<size_t> sorted(picks);
        std::sort(sorted.rbegin(), sorted.rend());
        for (size_t k : sorted) {
            Object::Destroy(roots[k]);
            roots.erase(roots.begin() + static_cast<std::ptrdiff_t>(k));
        }
        Frame();
    };
    // A few go, fewer than close the list up.
    destroy({0, 17, 39});
    for (size_t k : {size_t{0}, size_t{16}, roots.size() - 1}) EXPECT_EQ(roots[k]->transform().GetSiblingIndex(), static_cast<int>(k));
    // Moved while gaps are there, to the front, the back and between.
    roots[20]->transform().SetAsFirstSibling();
    std::rotate(roots.begin(), roots.begin() + 20, roots.begin() + 21);
    roots[3]->transform().SetAsLastSibling();
    std::rotate(roots.begin() + 3, roots.begin() + 4, roots.end());
    roots[30]->transform().SetSiblingIndex(10);
    std::rotate(roots.begin() + 10, roots.begin() + 30, roots.begin() + 31);
    EXPECT_EQ(names(), expected());
    // Many go, then new ones come: they follow at the end.
    destroy({1, 2, 5, 8, 9, 12, 13, 22, 25, 26, 33});
    for (int i = 40; i < 44; ++i) roots.push_back(Object::Create(std::to_string(i)));
    EXPECT_EQ(names(), expected());
    for (size_t k = 0; k < roots.size(); ++k) ASSERT_EQ(roots[k]->transform().GetSiblingIndex(), static_cast<int>(k)) << k;
    // A root that becomes a child leaves its place; one that becomes a root again comes last.
    Object* moved = roots[4];
    moved->transform().SetParent(&roots[5]->transform());
    roots.erase(roots.begin() + 4);
    EXPECT_EQ(names(), expected());
    moved->transform().SetParent(nullptr);
    roots.push_back(moved);
    EXPECT_EQ(names(), expected());
}

} // namespace
