// The enemy, enemy projectile and coin templates.
#include "battle/enemies/EnemyTemplates.h"

#include "battle/coins/GoldBehaviour.h"
#include "battle/enemies/BloomBehaviour.h"
#include "battle/enemies/BlossomBehaviour.h"
#include "battle/enemies/BombBehaviour.h"
#include "battle/enemies/BudBehaviour.h"
#include "battle/enemies/DragonFireBehaviour.h"
#include "battle/enemies/DragonInfernoBehaviour.h"
#include "battle/enemies/EnemyDollyCartBehaviour.h"
#include "battle/enemies/EnemyProjectile.h"
#include "battle/enemies/HermitKingBehaviour.h"
#include "battle/enemies/PoisonBombBehaviour.h"
#include "battle/enemies/PracticeDummyBehaviour.h"
#include "battle/enemies/ShellBehaviour.h"
#include "battle/enemies/SnakeBehaviour.h"
#include "battle/enemies/SnakeNagaBehaviour.h"
#include "battle/enemies/SnakeletBehaviour.h"
#include "battle/enemies/SnowBombBehaviour.h"
#include "battle/enemies/SpikeBehaviour.h"
#include "battle/enemies/SunBlossomBehaviour.h"
#include "battle/enemies/SunFloraPixieBehaviour.h"
#include "battle/enemies/SunFlowerFairyBehaviour.h"
#include "battle/enemies/TargetDummyBehaviour.h"
#include "battle/enemies/TrainingDummyBehaviour.h"
#include "battle/enemies/WerewolfBehaviour.h"
#include "battle/enemies/WolfBehaviour.h"
#include "battle/enemies/WolfPupBehaviour.h"
#include "engine/DataNode.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Model.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/WorldBar.h"

#include <memory>
#include <type_traits>

namespace varnok {

namespace {
constexpr const char* DataFile = "EnemyTemplates";

} // namespace

EnemyTemplates::Data EnemyTemplates::Read(const std::string& resource) {
    const engine::DataFile file = engine::DataFile::Load(resource);
    const engine::DataNode root = file.Root().ExpectObject();
    EnemyTemplates::Data data;
    data.healthBarHeight = root.FloatOr("healthBarHeight", 0.3f);
    const engine::DataNode projectile = root["projectile"].ExpectObject();
    // A model that is not there would fail only when the first such enemy is built in a battle.
    data.projectileModel = projectile.ResourceOf("model", "models", "model");
    for (const engine::DataNode& k : root["enemies"].Elements()) {
        k.ExpectObject();
        EnemyTemplates::Kind kind;
        kind.EnemyId = EnemyId(k.StringOf("EnemyId"));
        kind.model = k.ResourceOf("model", "models", "model", kind.EnemyId.ToString());
        for (const engine::DataNode& point : k.ElementsOf("throwPoints")) {
            if (!point.Json().is_array()) point.Fail("must be [x, y, z]");
            kind.throwPoints.push_back(point.Vec3());
        }
        if (auto bar = k.Find("lifeBar")) {
            bar->ExpectObject();
            kind.hasLifeBar = true;
            // The defaults already in Kind serve as fallbacks, so an entry may give height, width,
            // both or neither.
            kind.lifeBar.height = bar->FloatOr("height", kind.lifeBar.height);
            kind.lifeBar.width = bar->FloatOr("width", kind.lifeBar.width);
        }
        data.kinds.push_back(std::move(kind));
    }
    return data;
}

namespace {

// An enemy class gets throw points just by having this member. If a class renames it, BuildEnemy
// quietly skips the points instead of failing to compile.
template <class T>
concept Ranged = requires(T t) { t._projectileThrowPoints; };
// Chosen the same way, by the member and not by the data: a type with _lifeBar gets a bar even if
// its entry has no lifeBar, at the default size.
template <class T>
concept Boss = requires(T t) { t._lifeBar; };

// Builds one enemy below parent: the data entry gives the model and measures, the type T decides
// the extra parts, and the finished object is returned with its behaviour's references filled in.
// They are set after AddComponent returns, so T's constructor cannot use them.
template <class T> engine::Object* BuildEnemy(engine::Object* parent, const char* idText) {
    const EnemyId id(idText);
    const EnemyTemplates::Kind* kind = EnemyTemplates::Find(id);
    // A type registered below without an entry in the data is found only here, on building it.
    if (!kind) throw engine::ResourceError(engine::DescribeField(engine::Resources::PathOf(DataFile).string(), "enemies", "no entry for " + id.ToString()));
    const EnemyTemplates::Data& data = EnemyTemplates::Load();

    engine::Object* o = engine::Object::Create(id.ToString(), parent);
    o->SetLayer(engine::LayerMask::NameToLayer("Enemy"));
    engine::Object* model = engine::ModelLibrary::Instantiate(kind->model, o);
    auto* instance = model->GetComponent<engine::ModelInstance>();
    // A model without a ModelInstance gets a box half a unit wide, high and deep, with its base at
    // the object's origin. The bounds set the collider and the height of the bars.
    const engine::Bounds bounds = instance ? instance->model()->LocalBounds() : engine::Bounds({-0.25f, 0, -0.25f}, {0.25f, 0.5f, 0.25f});

    auto* collider = o->AddComponent<engine::BoxCollider>();
    collider->SetCenter(bounds.Center());
    collider->SetSize(bounds.Size());
    collider->SetIsTrigger(true);
    auto* cart = o->AddComponent<EnemyDollyCartBehaviour>();
    T* enemy = o->AddComponent<T>();
    enemy->DataKey = id;
    enemy->_selfCollider.Reset(collider);
    enemy->_dollyCart.Reset(cart);
    enemy->_selfModel.Reset(instance);
    enemy->_selfAnimator.Reset(model->GetComponent<engine::Animator>());
    engine::Object* anchor = engine::Object::Create("HealthBarPosition", o);
    // Measured from the model's top: with the fallback box and the default healthBarHeight, 0.5 +
    // 0.3 = 0.8.
    anchor->transform().SetLocalPosition({0.0f, bounds.max.y + data.healthBarHeight, 0.0f});
    enemy->_healthBarPosition.Reset(anchor);

    if constexpr (Ranged<T>) {
        enemy->_projectileTemplate = EnemyTemplates::ProjectileTemplate;
        // An entry without throwPoints leaves the list empty.
        for (const glm::vec3& point : kind->throwPoints) {
            engine::Object* p = engine::Object::Create("ProjectileThrowPoint", o);
            p->transform().SetLocalPosition(point);
            enemy->_projectileThrowPoints.emplace_back(p);
        }
    }
    if constexpr (Boss<T>) {
        engine::Object* barObject = engine::Object::Create("LifeBar", o);
        barObject->transform().SetLocalPosition({0.0f, bounds.max.y + kind->lifeBar.height, 0.0f});
        auto* bar = barObject->AddComponent<engine::WorldBar>();
        bar->Size = {kind->lifeBar.width, 12.0f};
        bar->ScreenOffset = {0.0f, -14.0f}; // above the pooled screen bar
        bar->Fill = engine::Color(0.95f, 0.55f, 0.1f, 1.0f);
        enemy->_lifeBar.Reset(bar);
    }
    if constexpr (std::is_base_of_v<FlyingEnemyBase, T>) {
        auto* body = o->AddComponent<engine::Rigidbody>();
        // Kinematic, so that gravity and collisions do not move the flyer.
        body->SetIsKinematic(true);
        enemy->_selfRigidbody.Reset(body);
    }
    return o;
}

template <class T> engine::TemplateRegistration Enemy(const char* idText) {
    // The lambda keeps the bare pointer, so idText has to outlive the registration; the string
    // literals below do.
    return engine::TemplateRegistration(std::string("Enemies/") + idText,
                                        [idText](engine::Object* parent) { return BuildEnemy<T>(parent, idText); });
}

// Each id serves twice: Wolf is registered as Enemies/Wolf and looked up as Wolf among the data's
// EnemyId values, so both spellings have to agree. The class name plays no part, as SunflowerFairy
// shows, whose class writes the second F large. A new enemy needs a line here and an entry in the
// data.
const engine::TemplateRegistration kinds[] = {
    Enemy<BloomBehaviour>("Bloom"),
    Enemy<BlossomBehaviour>("Blossom"),
    Enemy<BombBehaviour>("Bomb"),
    Enemy<BudBehaviour>("Bud"),
    Enemy<DragonFireBehaviour>("DragonFire"),
    Enemy<DragonInfernoBehaviour>("DragonInferno"),
    Enemy<HermitKingBehaviour>("HermitKing"),
    Enemy<PoisonBombBehaviour>("PoisonBomb"),
    Enemy<PracticeDummyBehaviour>("PracticeDummy"),
    Enemy<ShellBehaviour>("Shell"),
    Enemy<SnakeBehaviour>("Snake"),
    Enemy<SnakeletBehaviour>("Snakelet"),
    Enemy<SnakeNagaBehaviour>("SnakeNaga"),
    Enemy<SnowBombBehaviour>("SnowBomb"),
    Enemy<SpikeBehaviour>("Spike"),
    Enemy<SunBlossomBehaviour>("SunBlossom"),
    Enemy<SunFloraPixieBehaviour>("SunFloraPixie"),
    Enemy<SunFlowerFairyBehaviour>("SunflowerFairy"),
    Enemy<TargetDummyBehaviour>("TargetDummy"),
    Enemy<TrainingDummyBehaviour>("TrainingDummy"),
    Enemy<WerewolfBehaviour>("Werewolf"),
    Enemy<WolfBehaviour>("Wolf"),
    Enemy<WolfPupBehaviour>("WolfPup"),
};

// Ranged enemies refer to this template by the same constant. The damage stays 0 until Initialize
// is called on the new projectile.
const engine::TemplateRegistration projectile(EnemyTemplates::ProjectileTemplate, [](engine::Object* parent) {
    engine::Object* o = engine::Object::Create("EnemyProjectile", parent);
    engine::ModelLibrary::Instantiate(EnemyTemplates::Load().projectileModel, o);
    o->AddComponent<EnemyProjectile>();
    return o;
});

const engine::TemplateRegistration coin("Battle/Coin", [](engine::Object* parent) {
    engine::Object* o = engine::Object::Create("Coin", parent);
    // This model's name is fixed here, so the check of names in Read does not cover it.
    engine::ModelLibrary::Instantiate("Coin", o);
    o->AddComponent<GoldBehaviour>();
    return o;
});
} // namespace

const EnemyTemplates::Data& EnemyTemplates::Load() {
    // Read once, on the first call, and shared from then on. If Read throws, nothing is kept and
    // the next call tries again.
    static const Data data = Read(DataFile);
    return data;
}

// The pointer leads into the data held by Load, which does not change, so callers may keep it. An
// unknown id gives null, and of two entries with the same id the first wins.
const EnemyTemplates::Kind* EnemyTemplates::Find(const EnemyId& id) {
    for (const Kind& kind : Load().kinds) {
        if (kind.EnemyId == id) return &kind;
    }
    return nullptr;
}

} // namespace varnok
