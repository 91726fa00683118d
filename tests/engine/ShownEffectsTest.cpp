#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include "support/Allocations.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

using namespace engine;

namespace {

class Idle : public Component {};

// Lines, trails and particle systems made asleep (a laser's beam, a pooled projectile's trail,
// an effect shown at a shot) join the lists the drawing walks when they first wake, and that
// allocates nothing: the lists keep room for every one of their kind that has been made.
TEST(ShownEffectsTest, LinesTrailsAndEffectsMadeAsleepWakeWithoutAllocating) {
    const struct {
        const char* name;
        std::function<void(Object*)> add;
        std::function<std::size_t()> shown;
    } cases[] = {
        {"lines", [](Object* o) { o->AddComponent<LineRenderer>(); }, [] { return LineRenderer::ActiveLines().size(); }},
        {"trails", [](Object* o) { o->AddComponent<TrailRenderer>(); }, [] { return TrailRenderer::ActiveTrails().size(); }},
        {"particle systems",
         [](Object* o) {
             ParticleSettings settings;
             settings.playOnAwake = false;
             o->AddComponent<ParticleSystem>()->SetSettings(settings);
         },
         [] { return ParticleSystem::ActiveSystems().size(); }},
    };
    constexpr int kMany = 5000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World::Reset();
        // The world's queue of components waiting for their first frame has held as many before.
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < kMany; ++i) Object::Create("awake")->AddComponent<Idle>();
            World::Get().RunStartAndUpdate();
        }
        std::vector<Object*> asleep;
        asleep.reserve(kMany);
        for (int i = 0; i < kMany; ++i) {
            Object* o = Object::Create(c.name);
            o->SetActive(false);
            c.add(o);
            asleep.push_back(o);
        }
        const std::size_t before = c.shown();
        EXPECT_EQ(allocations::During([&] {
                      for (Object* o : asleep) o->SetActive(true);
                  }),
                  0);
        EXPECT_EQ(c.shown(), before + kMany);
    }
    World::Reset();
}

} // namespace
