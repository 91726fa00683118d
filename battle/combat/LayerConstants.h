#pragma once

namespace varnok {

// The physics layers the fighting queries, read from the layer names once.
class LayerConstants {
public:
    // The mask of the "Enemy" layer: every tower, ammunition and spell query uses it.
    static int EnemyLayerMask();
    static int EnemyLayer();
    // Reads the layer names again (the game does so once before its first scene; tests after
    // changing the names).
    static void Initialize();

private:
    static inline int _enemyLayer = -2; // -2: not read yet
    static inline int _enemyLayerMask = 0;
};

} // namespace varnok
