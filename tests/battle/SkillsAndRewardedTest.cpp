#include "CombatFixture.h"

#include "battle/enemies/DummyEnemy.h"
#include "battle/rewarded/InGameRewardedAdManager.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/SpellBase.h"
#include "battle/towers/TowerBehaviour.h"
#include "data/config/skills/SkillConfiguration.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace varnok;
using combattest::CombatFixture;

namespace {
// A tower that can be initialized and upgraded but does nothing when told to shoot, so the
// rewarded test can compare its damage before and after the upgrade.
class QuietTower : public TowerBehaviour {
public:
    bool IsOnShootAngle() override { return false; }
    void Shoot() override {}
};

const SkillId Lightning("RainLightningStrikesOnArea");
const SkillId Fireball("RainFireballOnArea");
} // namespace

class SkillsTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        skills = StartSystem<SkillManager>("SkillManager");
        // Each test begins outside a wave, with cooldowns standing still, until it sets this to
        // true.
        links.waveGoingOn = false;
    }
    // The loop's per-frame hook, as the game system host calls it.
    void WaveFrames(int n) {
        // One update per frame, after the frame has run: a single update after Frames(n) would not
        // stand for n frames of cooldown.
        for (int i = 0; i < n; ++i) {
            Frames(1);
            skills->OnUpdate();
        }
    }
    SkillManager* skills = nullptr;
};

TEST_F(SkillsTest, CooldownsCountOnlyWhileAWaveIsGoingOn) {
    const float cooldown = configuration->SkillConfiguration().GetSpecificationOf(Lightning).CooldownInSeconds;
    EXPECT_FALSE(skills->CanUseSkill(Lightning)) << "every skill starts the battle on cooldown";
    EXPECT_FLOAT_EQ(skills->GetSkillLoadPercentage(Lightning), 0.0f);
    WaveFrames(200); // card stage: nothing counts
    // Compared with the full cooldown, not a near value: 200 frames without a wave must take
    // nothing off.
    EXPECT_FLOAT_EQ(skills->GetCooldown(Lightning).RemainingTimeToUse, cooldown);

    links.waveGoingOn = true;
    // Half the cooldown in frames of 0.02 s: 30 s would give 30 / 0.02 / 2 = 750 frames. The cast
    // drops a part frame, which the tolerance below absorbs.
    WaveFrames(static_cast<int>(cooldown / 0.02f / 2.0f));
    EXPECT_NEAR(skills->GetSkillLoadPercentage(Lightning), 0.5f, 1e-3f);
    EXPECT_FALSE(skills->CanUseSkill(Lightning));
    // The two extra frames make up for what both casts cut off and for rounding in the summed
    // steps, so the remaining time surely reaches zero or less.
    WaveFrames(static_cast<int>(cooldown / 0.02f / 2.0f) + 2);
    EXPECT_TRUE(skills->CanUseSkill(Lightning));
    EXPECT_FLOAT_EQ(skills->GetSkillLoadPercentage(Lightning), 1.0f) << "below 0 reads as fully loaded";
    // Both skills have been through the same frames, so this relies on Fireball's configured
    // cooldown being longer than Lightning's.
    EXPECT_FALSE(skills->CanUseSkill(Fireball)) << "each skill keeps its own cooldown";

    skills->OnSkillUsed(Lightning);
    EXPECT_FLOAT_EQ(skills->GetCooldown(Lightning).RemainingTimeToUse, cooldown);
    // The message is checked as well as the type, hence the try block. FAIL leaves the test at
    // once if nothing is thrown.
    try {
        skills->CanUseSkill(SkillId("Earthquake"));
        FAIL() << "an unknown skill has no cooldown";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Unknown SkillId: [Earthquake]");
    }
}

TEST_F(SkillsTest, ASpellHitsTheLivingEnemiesInItsRangeEveryStepUntilItsDurationEnds) {
    const SkillSpecification spec = configuration->SkillConfiguration().GetSpecificationOf(Lightning);
    engine::Object* o = engine::Templates::Instantiate(spec.Template);
    auto* spell = o->GetComponent<SpellBase>();
    ASSERT_NE(spell, nullptr);
    spell->Initialize();
    // The total is shared out over the steps: 100 damage over 5 s with a step of 0.5 s is 10 hits
    // of 10 each.
    const float perHit = static_cast<float>(spec.TotalDamage) / (spec.Duration / spec.DamageStep);
    EXPECT_FLOAT_EQ(spell->DamagePerHit(), perHit);
    // The indicator's scale is a diameter while Range is a radius, hence the factor of two.
    EXPECT_FLOAT_EQ(spell->_areaIndicator->transform().LocalScale().x, 2.0f * spec.Range);

    auto* inside = LiveEnemy<DummyEnemy>(EnemyId::Bud, {3.0f, 0.0f, 3.0f});
    // Stands two units beyond the edge of the range, so a small change in how the edge is measured
    // does not bring it in.
    auto* outside = LiveEnemy<DummyEnemy>(EnemyId::Bud, {3.0f + spec.Range + 2.0f, 0.0f, 3.0f});
    inside->MaxHealth = inside->Health(); // health is set below without a death
    // Enough health to outlast the whole spell, so the hits can be counted from the health lost.
    // Floats near a million are 0.0625 apart, which is why the count below is rounded.
    inside->SetHealth(1e6f);
    Frames(6);
    int used = 0;
    engine::ScopedConnection connection = SpellBase::SkillUsedForTutorial.Subscribe([&] { ++used; });
    // Turns false once the object is destroyed, which the raw pointer could not show.
    engine::Ref<engine::Object> ref(o);
    spell->Hit({3.0f, 0.0f, 3.0f});
    EXPECT_EQ(used, 1);
    // Waits for the duration in frames plus 20 to spare. The result is not needed here, since the
    // next line checks the reference itself.
    FramesUntil([&] { return !ref; }, static_cast<int>(spec.Duration / 0.02f) + 20);
    EXPECT_FALSE(ref) << "the spell removes itself after its duration";
    const int hits = static_cast<int>(std::round((1e6f - inside->Health()) / perHit));
    // One hit either way is allowed, because the first and last steps may fall on either side of
    // the duration's ends.
    EXPECT_NEAR(hits, static_cast<int>(spec.Duration / spec.DamageStep), 1) << "about duration / step hits";
    EXPECT_FLOAT_EQ(outside->Health(), outside->MaxHealth);
}

TEST_F(SkillsTest, AnEnemyAtZeroHealthThatHasNotDiedYetIsHitAgain) {
    const SkillSpecification spec = configuration->SkillConfiguration().GetSpecificationOf(Fireball);
    auto* spell = engine::Templates::Instantiate(spec.Template)->GetComponent<SpellBase>();
    spell->Initialize();
    auto* enemy = LiveEnemy<DummyEnemy>(EnemyId::Bud, {0.0f, 0.0f, 0.0f});
    Frames(6);
    spell->Hit({0.0f, 0.0f, 0.0f});
    // Counts frames in which health fell, so two hits within one frame count once. The loop gives
    // up after 200 frames, and the check on IsAlive then fails.
    int steps = 0;
    float last = enemy->Health();
    // Until its death is due (0.1 s after the lethal hit) it stays alive and targetable.
    for (int i = 0; i < 200 && enemy->IsAlive(); ++i) {
        Frames(1);
        if (enemy->Health() < last) ++steps;
        last = enemy->Health();
    }
    EXPECT_GE(steps, 1);
    EXPECT_FALSE(enemy->IsAlive());
}

class RewardedChancesTest : public CombatFixture {
protected:
    // Hands out the addresses of its own events, so raising one here reaches whoever subscribed
    // through the links. A null suitable tower means that there is none to offer.
    struct StageLinks : combattest::FakeLinks {
        engine::Event<> cards, battle;
        TowerBehaviour* suitable = nullptr;
        engine::Event<>* CardSelectionStageStarted() override { return &cards; }
        engine::Event<>* BattleStageStarted() override { return &battle; }
        bool TryGetTowerSuitableForRewardedUpgrade(TowerBehaviour*& tower) const override {
            tower = suitable;
            return tower != nullptr;
        }
    } stageLinks;
    void SetUp() override {
        CombatFixture::SetUp();
        // Must come before the test starts the manager, so that the manager subscribes to these
        // events and not to the fixture's.
        CombatLinks::Install(&stageLinks);
    }
};

TEST(RewardedChanceIntervalTest, OffersComeEveryShareOfTheWorldsWavesComparedInSinglePrecision) {
    struct Case {
        int wave, lastAccepted, waveCount;
        float interval;
        bool passed;
    };
    // The share is the waves since the last accepted offer over the world's waves: (21 - 12) / 50
    // = 0.18 falls short of 0.2, (22 - 12) / 50 reaches it. In double precision 3/10 would lie
    // just below 0.3f and fail. A wave count of zero needs its own answer, as 5 / 0 in floating
    // point is infinite and would pass.
    const Case cases[] = {
        {9, 0, 50, 0.2f, false}, {10, 0, 50, 0.2f, true},   // the first offer at wave 10 of 50
        {21, 12, 50, 0.2f, false}, {22, 12, 50, 0.2f, true}, // bought at 12: the next at 22
        {3, 0, 10, 0.3f, true},                                // 3/10 equals 0.3 in single precision
        {5, 0, 0, 0.2f, false},                                // a world without waves offers nothing
        {1, 0, 30, 0.0f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InGameRewardedAdManager::OfferIntervalPassed(c.wave, c.lastAccepted, c.waveCount, c.interval), c.passed)
            << c.wave << " after " << c.lastAccepted << " of " << c.waveCount;
}

TEST_F(RewardedChancesTest, ACardStageOffersASuitableTowerAndTheBattleStageWithdrawsIt) {
    auto* manager = StartSystem<InGameRewardedAdManager>("InGameRewardedAdManager");
    int shown = 0, hidden = 0;
    auto a = manager->ShowTowerUpgradePopupRequested.Subscribe([&](TowerBehaviour*) { ++shown; });
    auto b = manager->HideTowerUpgradePopupRequested.Subscribe([&] { ++hidden; });
    const int waves = configuration->LevelConfiguration().GetWaveCountOf("Forest");
    // With more than ten waves, the first one is less than a tenth of the world, well short of the
    // 0.2 used below.
    ASSERT_GT(waves, 10);
    stageLinks.levelName = "Forest";

    stageLinks.waveIndex = 0;
    stageLinks.cards.Raise();
    EXPECT_EQ(shown, 0) << "too early in the world";

    // The first wave to reach the share, rounded up: 50 waves give wave 10. The wave index counts
    // from zero, so it is set to 9.
    const int offerWave = static_cast<int>(std::ceil(0.2f * static_cast<float>(waves)));
    stageLinks.waveIndex = offerWave - 1;
    stageLinks.cards.Raise();
    EXPECT_EQ(shown, 0) << "no tower suitable: no offer";
    stageLinks.towers["MachineGunTower"] = RuntimeTowerData{BuildingId::MachineGunTower, ItemTier::Normal, 1};
    auto* tower = engine::Object::Create("Tower")->AddComponent<QuietTower>();
    tower->BuildingId = BuildingId::MachineGunTower;
    tower->Initialize();
    const float damage = tower->AttackDamage;
    // The wave index stays as it was, so the tower alone makes the difference between the refused
    // offer above and the one below.
    stageLinks.suitable = tower;
    TowerBehaviour* offered = nullptr;
    auto c = manager->ShowTowerUpgradePopupRequested.Subscribe([&](TowerBehaviour* t) { offered = t; });
    stageLinks.cards.Raise();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(offered, tower);
    stageLinks.battle.Raise();
    EXPECT_EQ(hidden, 1);

    // The reward arrives: the tower is upgraded and the next offer waits a full interval.
    manager->OnRewardedWatchedForTowerUpgrade(tower);
    EXPECT_TRUE(tower->UpgradedWithRewarded);
    EXPECT_GT(tower->AttackDamage, damage);
    EXPECT_EQ(manager->UsedUpgradeTowerChanceCount, 1);
    // Still the same wave, so no waves have passed since the purchase and the share is back at
    // zero.
    stageLinks.cards.Raise();
    EXPECT_EQ(shown, 1) << "just bought: the interval starts again";

    EXPECT_TRUE(manager->HasReviveChance());
    manager->OnRewardedWatchedForRevive();
    EXPECT_FALSE(manager->HasReviveChance()) << "one revive per level in the shipped configuration";
    manager->UsedUpgradeTowerChanceCount = 2;
    stageLinks.cards.Raise();
    EXPECT_EQ(shown, 1) << "no chance left";
}
