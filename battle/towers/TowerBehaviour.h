#pragma once

#include "battle/building/BuildingBaseBehaviour.h"
#include "battle/enemies/KeptEnemy.h"
#include "data/config/buildings/AmmoType.h"
#include "data/config/items/ItemTier.h"
#include "data/ids/BuildingId.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {
class Collider;
class MeshRenderer;
class Object;
} // namespace engine

namespace varnok {

class BuildableObjectBehaviour;

class Ammo;
class EnemyBaseBehaviour;
class TowerRangeIndicator;

// Every tower: its four battle stats, the nearest enemy in range kept as target while it stays
// in range, the turret head turned towards it (or wandering while idle), and a shot whenever
// the fire timer and the aim allow. The building manager ticks it; how it fires is the kind's.
class TowerBehaviour : public BuildingBaseBehaviour, private KeptEnemy::Keeper {
    // What the ticks read every frame, kept together at the front: a battle ticks hundreds of
    // towers, and a tick that read a few scattered fields of each would read all of each.
    bool _stopped = false;
    bool _hearsOfDeaths = false;
    // The kind's own small animations are under way (ticked until they say they are over).
    bool _effectsPlaying = true;
    float _attackSpeedTimer = 0.0f;
    glm::vec3 _randomIdleRotation{0.0f};

public:
    float AttackSpeed = 0.0f;
    float AttackRange = 0.0f;
    // Template fields: the turn rates and the part that turns.
    float RotationSpeed = 180.0f;
    float _idleRotationSpeed = 90.0f;
    engine::Ref<engine::Object> TurretHead;
    // Let go at once when the enemy dies, while the tower listens (from Subscribe).
    KeptEnemy CurrentTarget{this};

    static constexpr int OverlapBufferSize = 64;

    // A tower was selected (the battle tutorial).
    static inline engine::Event<> SelectedForTutorial;

    // The shared result buffer of every tower's area query, valid until the next query.
    static inline std::array<engine::Collider*, OverlapBufferSize> OverlapCheckBuffer{};
    static inline int OverlapCount = 0;

    // Template fields.
    varnok::BuildingId BuildingId;
    engine::Ref<engine::Object> MuzzleMain;
    engine::Ref<varnok::TowerRangeIndicator> TowerRangeIndicator;
    // The tower's placement object; the base gun has none.
    engine::Ref<BuildableObjectBehaviour> _buildableObjectBehaviour;
    std::vector<engine::Ref<engine::MeshRenderer>> _buildingRenderers;

    bool UpgradedWithRewarded = false;
    engine::Ref<EnemyBaseBehaviour> LockOnPos;
    float AttackDamage = 0.0f;
    float BlastRadius = 0.0f;
    varnok::AmmoType AmmoType = varnok::AmmoType::CatapultAmmo;

    // The placement object's body, lifted and dropped with it; none for the base gun.
    engine::Object* MainBody() const;
    bool Stopped() const { return _stopped; }
    float AttackSpeedTimer() const { return _attackSpeedTimer; }

    void Initialize() override;
    virtual void OnSpawned() {}
    virtual bool IsOnShootAngle() = 0;
    virtual void Shoot() = 0;

    void DoOnNewlyPlaced();
    void Subscribe();
    void UnSubscribe();
    void OnSelectionStatusChanged(bool isSelected);
    void CalculateStats();
    void ReCalculateStats();
    void UpdateMaterialForTier(ItemTier tier);
    void OnUpgradedWithRewarded();
    void ToggleRangeIndicator(bool open);
    void Stop() { _stopped = true; }
    void OnUpdate();
    void OnFixedUpdate();
    // A part of the tower began one of its small animations outside a shot: the ticks advance it.
    void OnEffectStarted() { _effectsPlaying = true; }
    // Animation event of a tower model: a shot as the aim step fires one.
    void ShootTrigger() { Fire(); }
    bool CheckShootAngleForTowersWithMuzzle() const;
    // The box query around the tower into the shared buffer; returns the count.
    int FindNearbyEnemies();
    void OnAnEnemyDied(EnemyBaseBehaviour* enemy);
    // A projectile of the tower's type from the ammunition pool; null without the pool.
    Ammo* TakeAmmo() const;

protected:
    void OnDestroy() override;
    // The kinds' own small animations (recoils), advanced with every tick while they play:
    // true while one is still under way. Every shot starts them ticking again, and a tower at
    // rest reads nothing of them.
    virtual bool TickEffects(float deltaTime) { return false; }
    ItemTier RuntimeTier() const;
    glm::vec3 TargetPosition() const;

private:
    // A shot, from the aim step or the model's animation: the kind's own, and its small
    // animations ticked from the next frame on.
    void Fire() {
        Shoot();
        _effectsPlaying = true;
    }
    void ChooseNearestTarget();
    void OnKeptEnemyDied(EnemyBaseBehaviour* enemy) override;

    engine::ScopedConnection _selectionConnection;
};

} // namespace varnok
