// The frame calls only the components enabled on active objects, and in the order they were
// added, whatever was switched on and off before: checked against a plain list of every
// component made, walked in order with the activity of each looked up as the walk reaches it,
// while objects and components are switched off, back on, destroyed and added in a random
// order, between frames and from inside the frame's own calls.
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

enum class Act { ToggleObject, ToggleComponent, DestroyComponent, AddComponent };
struct Action {
    Act act;
    int target; // an object's or a component's number
};

// Both the engine's run and the reference's carry out what the frame's calls ask through this.
struct Scenario {
    std::vector<std::vector<Action>> onUpdate; // by component number, for this frame
    std::vector<std::string> log;
    std::function<void(const Action&)> carryOut;
};
Scenario* gScenario = nullptr;

class Logged : public Component {
public:
    int number = 0;
    void Update() override {
        gScenario->log.push_back("U" + std::to_string(number));
        if (static_cast<size_t>(number) < gScenario->onUpdate.size()) {
            const std::vector<Action> acts = gScenario->onUpdate[static_cast<size_t>(number)];
            for (const Action& a : acts) gScenario->carryOut(a);
        }
    }
    void LateUpdate() override { gScenario->log.push_back("L" + std::to_string(number)); }
};
// Another kind between them, with an Update only.
class UpdateOnly : public Logged {
public:
    void LateUpdate() override {}
};

// The plain reference: every component ever made, in order, and what each frame calls.
struct Reference {
    struct Obj {
        int parent = -1;
        bool active = true;
    };
    struct Comp {
        int object = 0;
        bool late = true;
        bool enabled = true;
        bool started = false;
        bool destroyed = false;
    };
    std::vector<Obj> objects;
    std::vector<Comp> components;

    bool Active(int o) const {
        for (; o >= 0; o = objects[static_cast<size_t>(o)].parent) {
            if (!objects[static_cast<size_t>(o)].active) return false;
        }
        return true;
    }
    bool Runs(const Comp& c) const { return !c.destroyed && c.enabled && Active(c.object); }

    void CarryOut(const Action& a) {
        switch (a.act) {
        case Act::ToggleObject: objects[static_cast<size_t>(a.target)].active ^= true; break;
        case Act::ToggleComponent: components[static_cast<size_t>(a.target)].enabled ^= true; break;
        case Act::DestroyComponent: components[static_cast<size_t>(a.target)].destroyed = true; break;
        case Act::AddComponent: components.push_back({a.target, components.size() % 3 != 2}); break;
        }
    }

    void Frame(Scenario& s) {
        for (Comp& c : components) {
            if (Runs(c)) c.started = true;
        }
        // The walk goes as far as the list reached when it began; each is looked at when reached.
        const size_t n = components.size();
        for (size_t i = 0; i < n; ++i) {
            if (!components[i].started || !Runs(components[i])) continue;
            s.log.push_back("U" + std::to_string(i));
            if (i < s.onUpdate.size()) {
                const std::vector<Action> acts = s.onUpdate[i];
                for (const Action& a : acts) s.carryOut(a);
            }
        }
        const size_t late = components.size();
        for (size_t i = 0; i < late; ++i) {
            if (components[i].late && components[i].started && Runs(components[i])) s.log.push_back("L" + std::to_string(i));
        }
    }
};

// The same in the engine.
struct Engine {
    std::vector<Object*> objects;
    std::vector<Logged*> components;
    std::vector<bool> destroyed;

    void CarryOut(const Action& a) {
        switch (a.act) {
        case Act::ToggleObject: {
            Object* o = objects[static_cast<size_t>(a.target)];
            o->SetActive(!o->ActiveSelf());
            break;
        }
        case Act::ToggleComponent: {
            Logged* c = components[static_cast<size_t>(a.target)];
            c->SetEnabled(!c->Enabled());
            break;
        }
        case Act::DestroyComponent:
            Object::Destroy(components[static_cast<size_t>(a.target)]);
            destroyed[static_cast<size_t>(a.target)] = true;
            break;
        case Act::AddComponent: {
            Object* o = objects[static_cast<size_t>(a.target)];
            const bool late = components.size() % 3 != 2;
            Logged* c = late ? o->AddComponent<Logged>() : o->AddComponent<UpdateOnly>();
            c->number = static_cast<int>(components.size());
            components.push_back(c);
            destroyed.push_back(false);
            break;
        }
        }
    }
};

class UpdateOrderTest : public ::testing::Test {
protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override {
        World::Reset();
        gScenario = nullptr;
    }
};

// A random action on what exists; components already destroyed are left alone.
Action RandomAction(std::mt19937& rng, const Reference& ref, bool adding) {
    std::uniform_int_distribution<int> kind(0, adding ? 9 : 8);
    std::uniform_int_distribution<int> object(0, static_cast<int>(ref.objects.size()) - 1);
    std::uniform_int_distribution<int> component(0, static_cast<int>(ref.components.size()) - 1);
    for (;;) {
        const int k = kind(rng);
        if (k <= 2) return {Act::ToggleObject, object(rng)};
        if (k == 9) return {Act::AddComponent, object(rng)};
        const int c = component(rng);
        if (ref.components[static_cast<size_t>(c)].destroyed) continue;
        return {k == 8 ? Act::DestroyComponent : Act::ToggleComponent, c};
    }
}

TEST_F(UpdateOrderTest, TheFrameCallsWhatAPlainListInOrderWouldWhateverIsSwitchedOnAndOff) {
    std::mt19937 rng(20261228);
    Reference ref;
    Engine eng;
    // Objects in a few levels, so a parent switched off takes its children's components along.
    constexpr int kObjects = 60;
    for (int i = 0; i < kObjects; ++i) {
        const int parent = i >= 10 ? static_cast<int>(rng() % static_cast<unsigned>(i)) : -1;
        ref.objects.push_back({parent});
        eng.objects.push_back(Object::Create("o" + std::to_string(i), parent >= 0 ? eng.objects[static_cast<size_t>(parent)] : nullptr));
    }
    for (int i = 0; i < 400; ++i) {
        const Action add{Act::AddComponent, static_cast<int>(rng() % kObjects)};
        ref.CarryOut(add);
        eng.CarryOut(add);
    }
    for (int frame = 0; frame < 120; ++frame) {
        // Between frames: many switches at once some frames (a wave's worth of pooled shots),
        // few on others, so places are left vacant, taken again and closed up.
        const int between = frame % 10 == 3 ? 150 : static_cast<int>(rng() % 8);
        for (int k = 0; k < between; ++k) {
            const Action a = RandomAction(rng, ref, true);
            ref.CarryOut(a);
            eng.CarryOut(a);
        }
        // From inside the frame's calls: what a component does when (and only if) it is called.
        std::vector<std::vector<Action>> onUpdate(ref.components.size());
        for (int k = 0; k < 40; ++k) {
            onUpdate[rng() % onUpdate.size()].push_back(RandomAction(rng, ref, k % 8 == 0));
        }
        Scenario expected{onUpdate, {}, [&ref](const Action& a) { ref.CarryOut(a); }};
        gScenario = &expected;
        ref.Frame(expected);
        Scenario actual{onUpdate, {}, [&eng](const Action& a) { eng.CarryOut(a); }};
        gScenario = &actual;
        Application::Get().RunFrame(1.0f / 60.0f);
        ASSERT_EQ(actual.log, expected.log) << "frame " << frame;
        ASSERT_EQ(eng.components.size(), ref.components.size());
    }
}

} // namespace
