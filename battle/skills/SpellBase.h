#pragma once

#include "data/ids/SkillId.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <array>
#include <glm/glm.hpp>

namespace engine {
class Collider;
}

namespace varnok {

class EnemyBaseBehaviour;
class GroundSquareBehaviour;

// An area spell: created by the skill controls, moved over the ground squares the player points
// at, then started at a point, where it damages the living enemies in its range every damage
// step until its duration has passed.
class SpellBase : public engine::Component {
public:
    static inline engine::Event<GroundSquareBehaviour*> GroundSelectedForTutorial;
    static inline engine::Event<> SkillUsedForTutorial;

    // Template fields.
    varnok::SkillId _skillId;
    engine::Ref<engine::Object> _areaIndicator;

    float Duration = 0.0f;
    float Range = 0.0f;
    bool Started = false;
    glm::vec3 DamageCenter{0.0f};

    void Initialize();
    // Any square with a transform: the ground squares of the grid.
    template <class Square> void Move(Square* square) {
        if (!square) return;
        transform().SetPosition(square->transform().Position());
        GroundSelectedForTutorial.Raise(square);
    }
    void Hit(const glm::vec3& center);
    void Dispose();

    float DamagePerHit() const { return _damagePerHit; }

    void FixedUpdate() override;

protected:
    virtual void OnAnEnemyHit(EnemyBaseBehaviour* enemy) {}

    static std::array<engine::Collider*, 32> _overlaps;

    float _totalDamage = 0.0f;
    float _damageStep = 0.0f;
    float _damagePerHit = 0.0f;
    float _timer = 0.0f;
};

} // namespace varnok
