/*
 * Drives particle systems by hand through Simulate, without running frames, so each test decides
 * exactly how much time passes and then reads back counts, drawn values and allocations. The
 * fixture builds one inactive emitter, fills its settings, then wakes it without letting it play.
 * From there a test adjusts the settings, calls Play, steps the time and checks the result. Two
 * allocation tests run tables of emission cases inside a measured stretch. The last tests need no
 * world: they load effect settings from resources or parse them from JSON.
 */
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"

#include "support/DataFileErrors.h"

#include "support/Allocations.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

// The emission of an effect in a table of cases.
struct Emission {
    const char* name;
    bool looping;
    float duration;
    ParticleRange lifetime;
    float rate;
    std::vector<ParticleBurst> bursts;
    // Only these five fields are written, so whatever else the target already holds stays, such as
    // a playOnAwake switched off beforehand.
    void ApplyTo(ParticleSettings& s) const {
        s.looping = looping;
        s.duration = duration;
        s.startLifetime = lifetime;
        s.rateOverTime = rate;
        s.bursts = bursts;
    }
};

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem* ps = nullptr;
    void SetUp() override {
        World::Reset();
        Physics::ResetForTests();
        Object* o = Object::Create("fx");
        o->SetActive(false); // set up before it wakes, or it would play at once
        ps = o->AddComponent<ParticleSystem>();
        ps->settings().playOnAwake = false;
        ps->settings().duration = 1.0f;
        // Equal ends make the lifetime exact. With a duration of 1 s, the ten particles of the
        // first burst are gone by about 0.6 s and the five of the second by about 1.1 s.
        ps->settings().startLifetime = {0.6f, 0.6f};
        ps->settings().bursts = {{0.0f, 10}, {0.5f, 5}};
        o->SetActive(true);
    }
    void TearDown() override { World::Reset(); }
    // Steps of 1/16 s add up exactly.
    void Run(float seconds, float dt = 0.0625f) {
        // The small margin keeps rounding in t from adding a step: Run(0.5f) takes 8 steps, with t
        // going from 0 to 0.4375.
        for (float t = 0; t < seconds - 1e-4f; t += dt) ps->Simulate(dt);
    }
};

TEST_F(ParticleSystemTest, BurstsFireOnceAtTheirMomentsAndParticlesLiveTheirLifetime) {
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    ps->Simulate(0.0625f);
    EXPECT_EQ(ps->ParticleCount(), 10);
    Run(0.5f); // 0.5625 s: the second burst
    EXPECT_EQ(ps->ParticleCount(), 15);
    Run(0.125f); // the first ten are past their 0.6 s
    EXPECT_EQ(ps->ParticleCount(), 5);
    Run(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_FALSE(ps->IsAlive());
    Run(2.0f);
    EXPECT_EQ(ps->ParticleCount(), 0) << "a finished system does not start again";
}

TEST_F(ParticleSystemTest, ALoopingSystemRepeatsItsBurstsEachRound) {
    ps->settings().looping = true;
    // Longer than the 6 s this test simulates, so no particle dies and the counts are plain sums
    // of bursts.
    ps->settings().startLifetime = {10.0f, 10.0f};
    ps->Play();
    Run(3.0f);
    // Three rounds of 10 + 5. The time now stands exactly at the start of the fourth round, whose
    // first burst waits for the next step; it would make 55 otherwise.
    EXPECT_EQ(ps->ParticleCount(), 45);
    ps->Simulate(2.0f); // two rounds in one long step
    // The long step must fire the bursts of both rounds it crosses: 45 + 2 * 15.
    EXPECT_EQ(ps->ParticleCount(), 75);
    ps->Stop();
    Run(1.0f);
    EXPECT_EQ(ps->ParticleCount(), 75) << "stopped: no more, the old ones live on";
    EXPECT_TRUE(ps->IsAlive());
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, TheRateEmitsSteadilyUpToTheCap) {
    ps->settings().bursts.clear();
    ps->settings().rateOverTime = 20.0f;
    ps->settings().startLifetime = {5.0f, 5.0f};
    ps->Play();
    Run(1.0f, 1.0f / 128);
    // 20 a second for 1 s, none dead yet at a lifetime of 5 s. The margin of one allows for a
    // particle due right at the edge.
    EXPECT_NEAR(ps->ParticleCount(), 20, 1);
    ps->settings().maxParticles = 25;
    ps->settings().looping = true;
    // The first emission lasted its single second, so the system has to be played again. Without
    // the cap about 20 + 3 * 20 = 80 particles would be alive at the end.
    ps->Play();
    Run(3.0f, 1.0f / 128);
    EXPECT_EQ(ps->ParticleCount(), 25);
}

// Room for the most particles the settings can have alive is kept from Play on, so the
// frames of a playing effect, and playing it again with its children, allocate nothing.
TEST_F(ParticleSystemTest, APlayingEffectAllocatesNothingAfterPlay) {
    const Emission cases[] = {
        {"looping bursts outliving many rounds", true, 1.0f, {10.0f, 10.0f}, 0.0f, {{0.0f, 10}, {0.5f, 5}}},
        {"a steady rate", true, 1.0f, {0.5f, 5.0f}, 40.0f, {}},
        {"bursts and a rate once", false, 1.0f, {0.2f, 0.9f}, 30.0f, {{0.0f, 12}, {0.9f, 3}}},
    };
    Object* child = Object::Create("sparks", ps->gameObject());
    auto* sparks = child->AddComponent<ParticleSystem>();
    for (const Emission& c : cases) {
        SCOPED_TRACE(c.name);
        for (ParticleSystem* s : {ps, sparks}) {
            // Settings change between a Stop and the next Play, because Play is where room for the
            // new case is made.
            s->Stop(false, true);
            c.ApplyTo(s->settings());
        }
        // Left outside the measured stretch, since this first Play may allocate. The one inside
        // must manage with the room already there.
        ps->Play();
        const int made = allocations::During([&] {
            // 12 s outlasts the longest lifetime, so particles are dying as well as being born
            // before the end. The first case gathers 15 a round over ten rounds, about 150, if its
            // cap allows.
            for (float t = 0; t < 12.0f; t += 1.0f / 64) {
                ps->Simulate(1.0f / 64);
                sparks->Simulate(1.0f / 64);
            }
            ps->Stop(true);
            ps->Play(true);
            ps->Simulate(0.25f);
        });
        EXPECT_EQ(made, 0);
        // Rules out a case that allocates nothing merely because it emits nothing.
        EXPECT_GT(ps->ParticleCount(), 0);
    }
}

// A tower plays its muzzle flash or spray again at every shot, as soon as the last one has
// ended, while the particles of the earlier shots still fly; from the moment the effect wakes
// (its first shot included) no frame allocates.
TEST_F(ParticleSystemTest, AnEffectPlayedAgainAtEveryShotAllocatesNothingOnceAwake) {
    const Emission cases[] = {
        {"two bursts outliving the duration", false, 0.3f, {0.4f, 0.4f}, 0.0f, {{0.0f, 16}, {0.1f, 16}}},
        {"a flash living many durations", false, 0.05f, {0.3f, 0.3f}, 0.0f, {{0.0f, 6}}},
        {"a burst and a rate", false, 0.2f, {0.1f, 0.5f}, 60.0f, {{0.0f, 8}}},
    };
    for (const Emission& c : cases) {
        SCOPED_TRACE(c.name);
        Object* o = Object::Create(c.name);
        o->SetActive(false);
        auto* fx = o->AddComponent<ParticleSystem>();
        fx->settings().playOnAwake = false;
        c.ApplyTo(fx->settings());
        // Waking comes after the settings and before the measuring, so the room must be made here:
        // the first Play already counts.
        o->SetActive(true);
        int most = 0;
        const int made = allocations::During([&] {
            for (float t = 0; t < 5.0f; t += 1.0f / 64) {
                // Played again once emission ends, not once the particles are gone. The 0.05 s
                // flash ends after four steps (0.0625 s) while its particles live 0.3 s, so about
                // five flashes overlap, some 30 particles instead of 6.
                if (!fx->IsEmitting()) fx->Play(false);
                fx->Simulate(1.0f / 64);
                most = std::max(most, fx->ParticleCount());
            }
        });
        EXPECT_EQ(made, 0);
        int oneRound = 0;
        for (const ParticleBurst& b : c.bursts) oneRound += b.count;
        EXPECT_GT(most, oneRound); // the shots' particles did overlap
    }
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverALifeAndGravityPulls) {
    ps->settings().bursts = {{0.0f, 1}};
    ps->settings().startLifetime = {1.0f, 1.0f};
    ps->settings().startSpeed = {0.0f, 0.0f};
    ps->settings().startSize = {0.4f, 0.4f};
    ps->settings().startColor = {1, 1, 1, 1};
    ps->settings().colorOverLifetime = {{0.0f, {1, 1, 0, 1}}, {1.0f, {1, 0, 0, 0}}};
    ps->settings().sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    ps->settings().gravityModifier = 1.0f;
    ps->Play();
    ps->Simulate(1.0f / 1024); // emitted, not yet aged
    // Brings the particle to exactly half its life: size 0.4 * 0.5 = 0.2, green and alpha halfway
    // from 1 to 0. With no start speed, the fall is gravity's work.
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->ParticleCount(), 1);
    glm::vec3 pos;
    float size;
    Color color;
    ps->DrawnParticle(ps->Particles()[0], pos, size, color);
    EXPECT_NEAR(size, 0.2f, 1e-5f);
    EXPECT_NEAR(color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(color.a, 0.5f, 1e-5f);
    EXPECT_LT(pos.y, -1.0f) << "fell";
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheEmitterAndWorldOnesStay) {
    ps->settings().bursts = {{0.0f, 1}};
    ps->settings().startSpeed = {0.0f, 0.0f};
    // A point shape and zero speed leave the particle exactly at the emitter's origin, which
    // allows exact comparison below.
    ps->settings().shape = ParticleSettings::Shape::Point;
    ps->settings().startLifetime = {5.0f, 5.0f};
    ParticleSystem* local = Object::Create("local")->AddComponent<ParticleSystem>();
    local->SetSettings(ps->settings());
    local->settings().simulationSpace = ParticleSettings::Space::Local;
    ps->Play();
    local->Play();
    ps->Simulate(0.125f);
    local->Simulate(0.125f);
    // Moved only after emission: the world particle keeps the place it was born at, while the
    // local one is carried through its object's transform when drawn.
    ps->transform().SetPosition({3, 0, 0});
    local->transform().SetPosition({3, 0, 0});
    local->transform().SetLocalScale(glm::vec3(2.0f));
    glm::vec3 a, b;
    float sa, sb;
    Color c;
    ps->DrawnParticle(ps->Particles()[0], a, sa, c);
    local->DrawnParticle(local->Particles()[0], b, sb, c);
    EXPECT_EQ(a, glm::vec3(0, 0, 0));
    EXPECT_EQ(b, glm::vec3(3, 0, 0));
    EXPECT_FLOAT_EQ(sb, sa * 2.0f) << "a scaled local effect grows with its object";
}

TEST_F(ParticleSystemTest, PlayingOnAwakeAndPlayingChildren) {
    Object* root = Object::Create("effect");
    root->SetActive(false);
    auto* a = root->AddComponent<ParticleSystem>();
    Object* child = Object::Create("sparks", root);
    auto* b = child->AddComponent<ParticleSystem>();
    b->settings().playOnAwake = false;
    root->SetActive(true);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
    root->SetActive(false);
    EXPECT_FALSE(a->IsPlaying()) << "deactivating clears and stops";
    root->SetActive(true);
    // Waking the root left the child silent, as it opted out of playOnAwake; asking for children
    // starts it regardless.
    a->Play(true);
    EXPECT_TRUE(b->IsPlaying());
}

TEST(ParticleSettingsTest, TheShippedEffectsLoadAndEndOnTheirOwn) {
    const auto names = Resources::List("particles");
    // Stops here if the listing comes back short, as the last loop would pass on an empty list
    // without checking anything.
    ASSERT_GE(names.size(), 9u);
    for (const char* pooled : {"BuildDrop", "BuildLiftoff", "EnemyBombExplosion", "CatapultAmmoExplosion", "RocketAmmoExplosion",
                               "TowerUpgrade", "TowerUpgradeWithRewarded", "GrenadeLauncherAmmoExplosion", "EnemyDeath"}) {
        auto s = ParticleSettings::Load(pooled);
        EXPECT_FALSE(s->looping) << pooled << ": a pooled effect must end to go back to its pool";
        EXPECT_FALSE(s->bursts.empty()) << pooled;
    }
    for (const auto& n : names) {
        // List gives names with their folder, Load takes them without it.
        const auto s = ParticleSettings::Load(n.substr(std::string("particles/").size()));
        EXPECT_FALSE(s->playOnAwake) << n << ": effects play when asked";
        EXPECT_GT(s->duration, 0.0f) << n;
    }
}

TEST(ParticleSettingsTest, ReadsEffectsAndNamesBrokenFields) {
    auto s = ParticleSettings::FromJson(nlohmann::json::parse(R"({
        "duration": 0.8, "startLifetime": [0.3, 0.6], "startSpeed": 3, "startColor": "#ff8000",
        "bursts": [{"time": 0, "count": 12}], "shape": "cone", "shapeAngle": 30, "blend": "additive",
        "colorOverLifetime": [{"time": 0, "color": "#ffffff"}, {"time": 1, "color": "#ff000000"}],
        "sizeOverLifetime": [{"time": 0, "size": 1}, {"time": 1, "size": 0.2}]})"),
                                        "particles/Test.json");
    EXPECT_FLOAT_EQ(s.duration, 0.8f);
    EXPECT_FLOAT_EQ(s.startLifetime.max, 0.6f);
    // A single number stands for a range with both ends equal.
    EXPECT_FLOAT_EQ(s.startSpeed.min, 3.0f);
    EXPECT_EQ(s.shape, ParticleSettings::Shape::Cone);
    EXPECT_EQ(s.blend, ParticleSettings::Blend::Additive);
    EXPECT_NEAR(s.startColor.g, 128.0f / 255.0f, 1e-6f);
    // Halfway between the keys 1 and 0.2. In the eight-digit colour checked next, the last two
    // digits are the alpha.
    EXPECT_NEAR(s.SizeAt(0.5f), 0.6f, 1e-6f);
    EXPECT_NEAR(s.ColorAt(1.0f).a, 0.0f, 1e-6f);
    // Each pair is a broken effect and the field its error must name, down to the index within a
    // list. A zero duration and a range whose first value exceeds its second are among those
    // refused.
    ExpectEachRefused({{R"({"duration": 0})", "duration"},
                       {R"({"startLifetime": [2, 1]})", "startLifetime"},
                       {R"({"shape": "cube"})", "shape"},
                       {R"({"startColor": "red"})", "startColor"},
                       {R"({"bursts": [{"time": 0}]})", "bursts[0].count"}},
                      "particles/Test.json", ParticleSettings::FromJson);
}

} // namespace
