#pragma once

#include "engine/Ref.h"

namespace varnok {

class EnemyBaseBehaviour;

// An enemy held by someone who must let it go the moment it dies: a tower's target. Each
// enemy lists those who hold it, so its death reaches them alone instead of every tower in
// the battle, and taking, changing or dropping a target costs the same however many towers
// there are, without allocating.
class KeptEnemy {
public:
    // Told of the death of the enemy it holds (through `EnemyBaseBehaviour::Died`).
    class Keeper {
    public:
        virtual void OnKeptEnemyDied(EnemyBaseBehaviour* enemy) = 0;

    protected:
        ~Keeper() = default;
    };

    explicit KeptEnemy(Keeper* keeper = nullptr) : _keeper(keeper) {}
    KeptEnemy(const KeptEnemy&) = delete;
    KeptEnemy& operator=(const KeptEnemy&) = delete;
    ~KeptEnemy() { Reset(); }

    EnemyBaseBehaviour* Get() const { return _enemy.Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    EnemyBaseBehaviour* operator->() const { return Get(); }
    const engine::Ref<EnemyBaseBehaviour>& AsRef() const { return _enemy; }

    void Reset(EnemyBaseBehaviour* enemy = nullptr);

    // Tells every keeper of `enemy` that it died. A keeper may drop its own hold meanwhile.
    static void TellKeepersOfDeath(EnemyBaseBehaviour* enemy);
    // The enemy is going for good: whoever still holds it holds nothing from now on.
    static void Forget(EnemyBaseBehaviour& enemy);
    // How many hold `enemy`.
    static int KeeperCount(const EnemyBaseBehaviour& enemy);

private:
    void Unlink();

    engine::Ref<EnemyBaseBehaviour> _enemy;
    Keeper* _keeper;
    EnemyBaseBehaviour* _listedBy = nullptr; // the enemy whose list holds this
    KeptEnemy* _previous = nullptr;
    KeptEnemy* _next = nullptr;
};

} // namespace varnok
