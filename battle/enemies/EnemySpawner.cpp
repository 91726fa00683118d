/*
 * Takes a wave from queue to last death. SetEnemyData fills the queue, StartSpawning fixes its
 * size as the wave's total, Update counts down and ReleaseStep moves one enemy per interval from
 * the queue to the spawned lists, while OnAnEnemyDied turns deaths into a share of that total; so
 * the queue has to be filled before spawning starts. Drop, lift and collapse are tween sequences
 * whose callbacks run later and look the spawner up through a Ref. Drop and lift share one
 * sequence slot, so starting one ends the other.
 */
#include "battle/enemies/EnemySpawner.h"

#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/combat/CombatLinks.h"
#include "battle/effects/ParticlePoolController.h"
#include "battle/enemies/EnemyBaseBehaviour.h"
#include "core/pool/TvkPoolController.h"
#include "core/pool/TvkPoolForTemplates.h"
#include "core/sound/SoundController.h"
#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/RandomSource.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>
#include <string>

namespace varnok {

namespace {
constexpr glm::vec3 WorldUp{0.0f, 1.0f, 0.0f};

// Degrees turning `from` into `to` about world up, in the engine's sense of a positive yaw.
float SignedYawAngle(glm::vec3 from, glm::vec3 to) {
    // With y dropped only the headings count. From +Z to +X, crossUp is 1 * 1 - 0 * 0 = 1 and dot
    // is 0, so the result is +90 degrees.
    from.y = 0.0f;
    to.y = 0.0f;
    const float crossUp = from.z * to.x - from.x * to.z;
    const float dot = from.x * to.x + from.z * to.z;
    // Both are this small only when a flattened vector has next to no length, as when it pointed
    // straight up; there is no heading to turn to then.
    if (std::abs(crossUp) < 1e-12f && std::abs(dot) < 1e-12f) return 0.0f;
    return glm::degrees(std::atan2(crossUp, dot));
}
} // namespace

float EnemySpawner::SpawnIntervalOf(EnemySpawnTier tier) {
    switch (tier) {
    case EnemySpawnTier::TierOne: return 0.5f;
    case EnemySpawnTier::TierTwo: return 0.4f;
    case EnemySpawnTier::TierThree: return 0.3f;
    case EnemySpawnTier::TierFour: return 0.2f;
    case EnemySpawnTier::TierFive: return 0.02f;
    }
    return 0.3f;
}

void EnemySpawner::Initialize(SpawnMode mode) {
    _spawnMode = mode;
    gameObject()->SetActive(mode != SpawnMode::SpawnForCampaignLevel);
    // Copied before RecalculatePath first lengthens the path; ResetPathToDefault puts this copy
    // back.
    if (engine::SplinePath* path = _selfPath.Get()) _defaultWaypoints = path->Waypoints();
    // The callback holds a bare this, so the connection has to end with the spawner, which
    // OnDestroy sees to.
    _diedConnection = EnemyBaseBehaviour::Died.Subscribe([this](EnemyBaseBehaviour* enemy) { OnAnEnemyDied(enemy); });
}

void EnemySpawner::SetEnemyData(const WaveSpecification& wave) {
    for (const WaveSpawnElement& element : wave.SpawnOrder) {
        const std::string key = element.EnemyId.ToString();
        for (int i = 0; i < element.SpawnCount; ++i) {
            EnemyBaseBehaviour* enemy = TvkPoolForTemplates::TakeFromPoolByPoolKey<EnemyBaseBehaviour>(key, nullptr, false);
            if (!enemy) {
                // A wave naming an enemy without a pool is a data fault: the rest of the wave
                // still comes, and the kill count stays reachable.
                engine::Debug::LogError("EnemySpawner: no pool for enemy \"" + key + "\"; " +
                                        std::to_string(element.SpawnCount - i) + " of it left out of the wave");
                // With a SpawnCount of 5 and a failure at i = 2, two are already queued and the
                // message counts the other 3.
                break;
            }
            _spawnOrders.emplace_back(enemy);
        }
    }
}

void EnemySpawner::PlaceAtAndStartSpawning(const glm::vec3& position, const glm::vec3& forward, EnemySpawnTier tier) {
    transform().SetPosition(position);
    // A zero vector has no direction, so the gate then keeps its present rotation.
    if (glm::dot(forward, forward) > 1e-10f) transform().SetForward(forward);
    engine::Ref<EnemySpawner> self(this);
    auto sequence = NewDropLiftSequence();
    // The body is raised before the gate is shown, so it is not seen on the ground first. Spawning
    // begins 2 seconds after the start: 0.5 of waiting, 1 of falling and 0.5 after the landing.
    sequence->AppendCallback([self] {
        EnemySpawner* s = self.Get();
        if (!s) return;
        if (engine::Object* body = s->_mainBody.Get()) {
            glm::vec3 p = body->transform().Position();
            p.y = DropHeight;
            body->transform().SetPosition(p);
        }
        s->gameObject()->SetActive(true);
        CombatLinks::Current().AddEnemySpawnerToFocus(s);
    });
    sequence->AppendInterval(0.5f);
    if (engine::Object* body = _mainBody.Get()) {
        sequence->Append(engine::Tweens::MoveY(body->transform(), 0.0f, 1.0f)->SetEase(engine::Ease::InQuart).Ptr());
    } else {
        // Takes the place of the fall, so the landing step still comes at 1.5 seconds.
        sequence->AppendInterval(1.0f);
    }
    sequence->AppendCallback([self] {
        EnemySpawner* s = self.Get();
        if (!s) return;
        if (SoundController* sound = SoundController::Instance()) sound->PlayEnemySpawnerDropSound();
        if (ParticlePoolController* particles = ParticlePoolController::Instance())
            particles->SpawnBuildDropParticleAt(s->transform().Position());
        s->PlayParticle(s->_portalParticle.Get());
    });
    sequence->AppendInterval(0.5f);
    sequence->AppendCallback([self, tier] {
        if (EnemySpawner* s = self.Get()) s->StartSpawning(tier);
    });
}

void EnemySpawner::StartSpawning(EnemySpawnTier tier) {
    if (_spawnMode == SpawnMode::SpawnForCampaignLevel) RecalculatePath();
    _enemySpawnInterval = SpawnIntervalOf(tier);
    _diedEnemies = 0;
    // Enemies left over from an earlier wave are still in the queue and count here too.
    _numberOfEnemiesToSpawn = static_cast<int>(_spawnOrders.size());
    _spawning = true;
    _spawnStartFrame = engine::Time::FrameCount();
    _remaining = _enemySpawnInterval;
}

// Leaves the queue alone, and raises the event even when nothing was running: a wave that ran out
// raises it in ReleaseStep and again at FlyAway or Collapse, so listeners have to bear repeats.
void EnemySpawner::StopSpawning() {
    _spawning = false;
    WaveSpawnCompleted.Raise();
}

void EnemySpawner::Update() {
    if (!_spawning || engine::Time::FrameCount() == _spawnStartFrame) return;
    _remaining -= engine::Time::DeltaTime();
    if (_remaining > 0.0f) return;
    ReleaseStep();
    // The overshoot is not carried over, and a frame releases one enemy at most. At 0.02 seconds
    // with frames of 0.016, the first frame leaves 0.004 and the second releases, so enemies come
    // 0.032 apart.
    _remaining = _enemySpawnInterval;
}

void EnemySpawner::ReleaseStep() {
    // Instances destroyed while they waited are passed over.
    while (!_spawnOrders.empty() && !_spawnOrders.front()) _spawnOrders.pop_front();
    // The end is noticed one interval after the last release: three enemies at 0.5 seconds come
    // out at about 0.5, 1.0 and 1.5, and the wave completes at 2.0.
    if (_spawnOrders.empty()) {
        StopSpawning();
        // A campaign wave that had nothing to release is cleared: no death would ever end it.
        if (_spawnMode == SpawnMode::SpawnForCampaignLevel && _numberOfEnemiesToSpawn == 0)
            EnemyKillProgressUpdated.Raise(1.0f, true);
        return;
    }

    glm::vec3 position;
    engine::SplinePath* path = nullptr;
    switch (_spawnMode) {
    case SpawnMode::SpawnForDailyChallenge: {
        BaseBuildingBehaviour* base = CombatLinks::Current().BaseBuilding();
        const glm::vec3 centre = base ? base->transform().Position() : transform().Position();
        const float angle = engine::RandomSource::Shared().Range(0.0f, 360.0f);
        // A point on a circle about the base: the +Z offset of 7 turned by 90 degrees, for
        // example, becomes 7 along +X. The path stays null in this mode.
        position = centre + glm::angleAxis(glm::radians(angle), WorldUp) * glm::vec3(0.0f, 0.0f, DailyChallengeSpawnDistance);
        break;
    }
    case SpawnMode::SpawnForCampaignLevel:
        position = _spawnPoint ? _spawnPoint->transform().Position() : transform().Position();
        path = _selfPath.Get();
        break;
    default:
        throw std::invalid_argument("Unknown spawn mode: " + std::to_string(static_cast<int>(_spawnMode)));
    }

    EnemyBaseBehaviour* enemy = _spawnOrders.front().Get();
    _spawnOrders.pop_front();
    // The position is a world one, so it is set after the new parent; Spawn comes last and finds
    // the enemy active and in place.
    enemy->transform().SetParent(&transform(), true);
    enemy->gameObject()->SetActive(true);
    enemy->transform().SetPosition(position);
    enemy->Spawn(path);
    // Both lists grow and shrink together, so that one index means the same enemy in each.
    _spawnedEnemies.emplace_back(enemy);
    _spawnedAddresses.push_back(enemy);
    PlayParticle(_enemySpawnParticle.Get());
}

void EnemySpawner::OnAnEnemyDied(EnemyBaseBehaviour* enemy) {
    // An address may be a new enemy's in the place of one destroyed while listed: the handle
    // at the place tells.
    for (auto it = std::find(_spawnedAddresses.begin(), _spawnedAddresses.end(), enemy); it != _spawnedAddresses.end();
         it = std::find(it + 1, _spawnedAddresses.end(), enemy)) {
        const auto at = it - _spawnedAddresses.begin();
        if (_spawnedEnemies[static_cast<std::size_t>(at)].Get() != enemy) continue;
        _spawnedEnemies.erase(_spawnedEnemies.begin() + at);
        _spawnedAddresses.erase(it);
        break;
    }
    ++_diedEnemies;
    // With nothing queued at the start the share is full, but the wave is never reported as all dead.
    const float progress =
        _numberOfEnemiesToSpawn > 0 ? static_cast<float>(_diedEnemies) / static_cast<float>(_numberOfEnemiesToSpawn) : 1.0f;
    EnemyKillProgressUpdated.Raise(progress, _diedEnemies == _numberOfEnemiesToSpawn);
}

void EnemySpawner::RecalculatePath() {
    engine::SplinePath* self = _selfPath.Get();
    engine::SplinePath* level = CombatLinks::Current().PathToBase();
    if (!self || !level) return;
    const engine::Transform& selfFrame = self->transform();
    const engine::Transform& levelFrame = level->transform();
    // Positions go through world space, but tangents are only turned by the yaw between the two
    // frames, which is enough while both are upright and unscaled. With this path facing +Z and
    // the level's facing +X, the turn is 90 degrees and a level tangent along +Z becomes +X here.
    const float angle = SignedYawAngle(selfFrame.Forward(), levelFrame.Forward());
    const glm::quat turn = glm::angleAxis(glm::radians(angle), WorldUp);

    // Starts from the current points, so a second call without ResetPathToDefault between would
    // append the level's path twice.
    std::vector<engine::SplineWaypoint> joined = self->Waypoints();
    joined.reserve(joined.size() + level->Waypoints().size());
    for (const engine::SplineWaypoint& w : level->Waypoints()) {
        engine::SplineWaypoint moved = w;
        moved.position = selfFrame.InverseTransformPoint(levelFrame.TransformPoint(w.position));
        moved.tangent = turn * w.tangent;
        joined.push_back(moved);
    }
    self->SetWaypoints(std::move(joined));
    // Carts look places up by distance, and the old distances do not fit the new points.
    self->InvalidateDistanceCache();
}

void EnemySpawner::ResetPathToDefault() {
    if (engine::SplinePath* path = _selfPath.Get()) {
        path->SetWaypoints(_defaultWaypoints);
        path->InvalidateDistanceCache();
    }
}

void EnemySpawner::KillAllAliveEnemies() {
    // Deaths follow the hit effect, so the list holds still while it is walked; a copy keeps
    // that true whatever a hit does.
    const std::vector<engine::Ref<EnemyBaseBehaviour>> alive = _spawnedEnemies;
    for (const engine::Ref<EnemyBaseBehaviour>& e : alive) {
        if (EnemyBaseBehaviour* enemy = e.Get()) enemy->ApplyDamage(FLT_MAX, glm::vec3(0.0f));
    }
}

void EnemySpawner::FlyAway() {
    engine::Ref<EnemySpawner> self(this);
    // Ends a drop still running, and with it that drop's pending StartSpawning.
    auto sequence = NewDropLiftSequence();
    sequence->AppendCallback([self] {
        EnemySpawner* s = self.Get();
        if (!s) return;
        CombatLinks::Current().RemoveEnemySpawnerToFocus(s);
        s->ResetPathToDefault();
        s->StopSpawning();
        s->StopParticle(s->_portalParticle.Get());
    });
    sequence->AppendInterval(2.0f);
    auto onLiftStart = [self] {
        EnemySpawner* s = self.Get();
        if (!s) return;
        if (SoundController* sound = SoundController::Instance()) sound->PlayEnemySpawnerFlyAwaySound();
        if (ParticlePoolController* particles = ParticlePoolController::Instance())
            particles->SpawnBuildLiftoffParticleAt(s->transform().Position());
    };
    if (engine::Object* body = _mainBody.Get()) {
        sequence->Append(engine::Tweens::MoveY(body->transform(), DropHeight, 1.0f)
                             ->SetEase(engine::Ease::OutQuart)
                             .OnStart(onLiftStart)
                             .Ptr());
    } else {
        sequence->AppendCallback(onLiftStart);
        sequence->AppendInterval(1.0f);
    }
    sequence->AppendInterval(0.5f);
    sequence->AppendCallback([self] {
        EnemySpawner* s = self.Get();
        if (!s) return;
        // Hidden before the event, so a listener that places the gate again at once is not undone.
        s->gameObject()->SetActive(false);
        s->FlyBackCompleted.Raise();
    });
}

void EnemySpawner::Collapse() {
    if (_collapseSequence) _collapseSequence->Kill();
    engine::Ref<EnemySpawner> self(this);
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetLink(gameObject());
    // Counted from the start: spawning stops at 0 seconds, the stones shake at 0.5, burst apart at
    // 2 and Collapsed follows at 3.
    sequence->AppendCallback([self] {
        if (EnemySpawner* s = self.Get()) s->StopSpawning();
    });
    sequence->AppendInterval(0.5f);
    sequence->AppendCallback([self] {
        EnemySpawner* s = self.Get();
        if (!s) return;
        if (s->_shakeSequence) s->_shakeSequence->Kill();
        auto shake = engine::Tweens::NewSequence();
        shake->SetLink(s->gameObject());
        for (const engine::Ref<engine::Rigidbody>& stone : s->_portalStones) {
            if (engine::Rigidbody* body = stone.Get())
                shake->Join(engine::Tweens::ShakePosition(body->transform(), 5.0f, glm::vec3(0.05f), 10, 90.0f, true));
        }
        s->_shakeSequence = shake;
    });
    sequence->AppendInterval(1.5f);
    sequence->AppendCallback([self] {
        EnemySpawner* s = self.Get();
        if (!s) return;
        // The shake has to end before physics takes the stones over, or both would move them.
        if (s->_shakeSequence) s->_shakeSequence->Kill();
        s->_shakeSequence.reset();
        s->StopParticle(s->_portalParticle.Get());
        const glm::vec3 centre = s->_portalParticle ? s->_portalParticle->transform().Position() : s->transform().Position();
        for (const engine::Ref<engine::Rigidbody>& stone : s->_portalStones) {
            engine::Rigidbody* body = stone.Get();
            if (!body) continue;
            body->SetIsKinematic(false);
            // The push grows with the distance from the centre: a stone 0.5 to the left gets an
            // impulse of 5 to the left.
            body->AddForce(10.0f * (body->transform().Position() - centre), engine::ForceMode::Impulse);
        }
    });
    sequence->AppendInterval(1.0f);
    sequence->AppendCallback([self] {
        if (EnemySpawner* s = self.Get()) s->Collapsed.Raise();
    });
    _collapseSequence = sequence;
}

std::shared_ptr<engine::Sequence> EnemySpawner::NewDropLiftSequence() {
    KillDropLiftSequence();
    _dropLiftSequence = engine::Tweens::NewSequence();
    _dropLiftSequence->SetLink(gameObject());
    return _dropLiftSequence;
}

void EnemySpawner::KillDropLiftSequence() {
    if (_dropLiftSequence) _dropLiftSequence->Kill();
    _dropLiftSequence.reset();
}

void EnemySpawner::PlayParticle(engine::ParticleSystem* particle) {
    if (particle) particle->Play();
}

void EnemySpawner::StopParticle(engine::ParticleSystem* particle) {
    if (particle) particle->Stop();
}

void EnemySpawner::OnDestroy() {
    _spawning = false;
    if (_collapseSequence) _collapseSequence->Kill();
    if (_shakeSequence) _shakeSequence->Kill();
    KillDropLiftSequence();
    _diedConnection.Disconnect();
}

} // namespace varnok
