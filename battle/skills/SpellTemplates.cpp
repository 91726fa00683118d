// The two spells, their strike effect and the meteor.
#include "battle/effects/TimedEffect.h"
#include "battle/enemies/EnemyBaseBehaviour.h"
#include "battle/skills/LightningStrike.h"
#include "battle/skills/MeteorStrike.h"
#include "engine/Object.h"
#include "engine/RandomSource.h"
#include "engine/Templates.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

#include <glm/gtc/quaternion.hpp>

namespace varnok {

// Runs for each living enemy a damage step hits, after the damage was applied. The effect gets no
// parent, so it stays where the enemy stood instead of following it.
void LightningStrike::OnAnEnemyHit(EnemyBaseBehaviour* enemy) {
    engine::Object* strike = engine::Templates::Instantiate(_strikeEffectTemplate, nullptr);
    strike->transform().SetPosition(enemy->transform().Position());
    strike->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
}

// Spawning runs on frame time, apart from the damage in FixedUpdate, and creates at most one
// meteor a frame. It ends when the spell clears Started.
void MeteorStrike::Update() {
    if (!Started) return;
    _spawnTimer += engine::Time::DeltaTime();
    if (_spawnTimer < _meteorSpawnInterval) return;
    _spawnTimer = 0.0f;
    SpawnMeteor();
}

void MeteorStrike::SpawnMeteor() {
    // Uniform inside the unit circle.
    engine::RandomSource& random = engine::RandomSource::Shared();
    glm::vec2 u;
    // Points in the corners of the square are drawn again: (0.9, 0.9) has a squared length of 1.62
    // and is rejected. This keeps the density even, whereas a random angle and radius would crowd
    // the centre.
    do {
        u = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    } while (glm::dot(u, u) > 1.0f);
    // Keeps the impact points inside the damage area: with a Range of 10 they lie at most 8.5 from
    // the centre.
    const glm::vec3 p = DamageCenter + glm::vec3(u.x * Range * 0.85f, 0.0f, u.y * Range * 0.85f);

    engine::Object* meteor = engine::Templates::Instantiate(_meteorTemplate, nullptr);
    // Starts 100 units above its target, which the tween below covers in half a second.
    meteor->transform().SetPosition(p + glm::vec3(0.0f, 100.0f, 0.0f));
    meteor->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The callbacks run later, when the meteor may already be gone, so they capture this reference
    // and check it instead of holding the raw pointer.
    engine::Ref<engine::Object> ref(meteor);
    engine::Tweens::Move(meteor->transform(), p, 0.5f)->OnComplete([ref] {
        engine::Object* m = ref.Get();
        if (!m) return;
        // On landing the meshes disappear at once, but the object lives on for 1.75 seconds while
        // it shrinks. InExpo leaves nearly all of the shrinking to the end, and only then is the
        // object destroyed.
        for (auto* renderer : m->GetComponentsInChildren<engine::MeshRenderer>(true)) renderer->SetEnabled(false);
        engine::Tweens::Scale(m->transform(), 0.0f, 1.75f)->SetEase(engine::Ease::InExpo).OnComplete([ref] {
            if (engine::Object* gone = ref.Get()) engine::Object::Destroy(gone);
        });
    });
}

namespace {
// Builds what both spells share. The disc is a child of the spell's object, so it moves along with
// it, and Initialize later scales it to the range of the skill named here.
template <class T> engine::Object* Spell(engine::Object* parent, const char* name, const char* skillId) {
    engine::Object* o = engine::Object::Create(name, parent);
    engine::Object* disc = engine::ModelLibrary::Instantiate("SpellArea", o);
    T* spell = o->AddComponent<T>();
    spell->_skillId = SkillId(skillId);
    spell->_areaIndicator.Reset(disc);
    return o;
}

const engine::TemplateRegistration lightning("Spells/LightningStrike", [](engine::Object* p) {
    return Spell<LightningStrike>(p, "LightningStrike", "RainLightningStrikesOnArea");
});
const engine::TemplateRegistration meteors("Spells/MeteorStrike", [](engine::Object* p) {
    engine::Object* o = Spell<MeteorStrike>(p, "MeteorStrike", "RainFireballOnArea");
    // Replaces the default of 0.2 from the class, for a denser rain of at most one meteor every
    // 0.15 seconds.
    o->GetComponent<MeteorStrike>()->_meteorSpawnInterval = 0.15f;
    return o;
});
// The key has to equal the default of LightningStrike's _strikeEffectTemplate, which is how the
// strikes are created.
const engine::TemplateRegistration strikeEffect("Spells/LightningStrikeEffect", [](engine::Object* p) {
    engine::Object* o = engine::Object::Create("LightningStrikeEffect", p);
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->SetSettings(*engine::ParticleSettings::Load("LightningStrike"));
    o->AddComponent<TimedEffect>();
    return o;
});
// Found through MeteorStrike's _meteorTemplate, so the two strings must stay equal. The falling
// motion is added by SpawnMeteor.
const engine::TemplateRegistration meteor("Spells/Meteor", [](engine::Object* p) {
    engine::Object* o = engine::Object::Create("Meteor", p);
    engine::ModelLibrary::Instantiate("Meteor", o);
    return o;
});
} // namespace

} // namespace varnok
