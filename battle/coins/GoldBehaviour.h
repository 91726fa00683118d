#pragma once

#include "core/pool/ITvkPoolable.h"
#include "engine/Component.h"
#include "engine/Event.h"

#include <glm/glm.hpp>

namespace varnok {

// One coin piece of a dead enemy: hops away from the body and is then collected by itself,
// announcing where it landed and what it is worth.
class GoldBehaviour : public engine::Component, public ITvkPoolable {
public:
    static constexpr int MaxPieces = 10;

    // (world position, value): raised once per piece, when it goes back to its pool.
    static inline engine::Event<glm::vec3, int> CollectedAt;

    int Value = 0;
    void SetValue(int value) { Value = value; }

    // The coin split of a dying enemy: up to ten pieces fanned out evenly around it, each
    // worth ceil(coins / pieces); nothing for 0 coins or fewer.
    static void DropCoins(int coins, const glm::vec3& position);

    void ThrowTowards(const glm::vec3& direction);
    bool Throwing() const { return _throwTime >= 0.0f; }
    // What the pieces still hopping are worth: coins already won, counted when they land.
    static int ValueInFlight() { return s_valueInFlight; }

    void DoOnInitialSpawnIntoPool() override;
    void DoOnDisposeToPool() override;
    void Update() override;

protected:
    void OnDestroy() override {
        _throwTime = -1.0f;
        EndFlight();
    }

private:
    // The throw, played by hand so that a death allocates nothing: hops from _from to _to,
    // then rests. -1 while not thrown.
    float _throwTime = -1.0f;
    float _hopDuration = 0.0f;
    float _restDuration = 0.0f;
    glm::vec3 _from{0.0f};
    glm::vec3 _to{0.0f};
    // The value this piece adds to s_valueInFlight while it hops.
    int _valueInFlight = 0;
    static inline int s_valueInFlight = 0;
    void EndFlight() {
        s_valueInFlight -= _valueInFlight;
        _valueInFlight = 0;
    }
};

} // namespace varnok
