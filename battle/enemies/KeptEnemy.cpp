/*
 * Keeps an intrusive, doubly linked list of holders whose head is the enemy's own _keptBy. Reset
 * pushes a holder on the front, Unlink splices it out, and the static functions walk the list from
 * that head.
 */
#include "battle/enemies/KeptEnemy.h"

#include "battle/enemies/EnemyBaseBehaviour.h"

namespace varnok {

void KeptEnemy::Reset(EnemyBaseBehaviour* enemy) {
    // Taking the enemy already held changes nothing, so the holder keeps its place in the list.
    if (enemy && _listedBy == enemy) return;
    Unlink();
    if (!enemy) return;
    _listedBy = enemy;
    _life = enemy;
    _next = enemy->_keptBy;
    if (_next) _next->_previous = this;
    enemy->_keptBy = this;
}

void KeptEnemy::Unlink() {
    if (!_listedBy) return;
    // Without a previous holder this one is the head, so the enemy's pointer moves on instead;
    // _listedBy is still needed here and is cleared only afterwards.
    if (_previous) {
        _previous->_next = _next;
    } else {
        _listedBy->_keptBy = _next;
    }
    if (_next) _next->_previous = _previous;
    _listedBy = nullptr;
    _life = nullptr;
    _previous = nullptr;
    _next = nullptr;
}

void KeptEnemy::TellKeepersOfDeath(EnemyBaseBehaviour* enemy) {
    if (!enemy) return;
    for (KeptEnemy* kept = enemy->_keptBy; kept;) {
        KeptEnemy* next = kept->_next; // the keeper may unlink this one, never another
        if (kept->_keeper) kept->_keeper->OnKeptEnemyDied(enemy);
        kept = next;
    }
}

// Each Unlink moves the head on, so the loop ends with an empty list; no keeper is called.
void KeptEnemy::Forget(EnemyBaseBehaviour& enemy) {
    while (KeptEnemy* kept = enemy._keptBy) kept->Unlink();
}

engine::Ref<EnemyBaseBehaviour> KeptEnemy::AsRef() const { return engine::Ref<EnemyBaseBehaviour>(Get()); }

int KeptEnemy::KeeperCount(const EnemyBaseBehaviour& enemy) {
    int n = 0;
    for (const KeptEnemy* kept = enemy._keptBy; kept; kept = kept->_next) ++n;
    return n;
}

} // namespace varnok
