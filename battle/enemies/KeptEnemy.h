#pragma once

#include "engine/Lifetime.h"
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

    // Read many times a frame: the enemy's own flag tells whether it is still there, as the
    // enemy's list lets go of every holder before its memory goes.
    EnemyBaseBehaviour* Get() const { return _listedBy && _life->IsAlive() ? _listedBy : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    EnemyBaseBehaviour* operator->() const { return Get(); }
    engine::Ref<EnemyBaseBehaviour> AsRef() const;

    void Reset(EnemyBaseBehaviour* enemy = nullptr);

    // Tells every keeper of `enemy` that it died. A keeper may drop its own hold meanwhile.
    static void TellKeepersOfDeath(EnemyBaseBehaviour* enemy);
    // The enemy is going for good: whoever still holds it holds nothing from now on.
    static void Forget(EnemyBaseBehaviour& enemy);
    // How many hold `enemy`.
    static int KeeperCount(const EnemyBaseBehaviour& enemy);

private:
    void Unlink();

    EnemyBaseBehaviour* _listedBy = nullptr; // the enemy held, whose list holds this
    const engine::Lifetime* _life = nullptr;  // the same enemy, as what may be destroyed
    Keeper* _keeper;
    KeptEnemy* _previous = nullptr;
    KeptEnemy* _next = nullptr;
};

} // namespace varnok
