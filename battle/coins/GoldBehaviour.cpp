/*
 * Splits a coin reward into pieces taken from the pool, throws them outward in a ring and moves
 * them frame by frame until they return to it. ThrowTowards starts the timer at 0, Update advances
 * it through the hops and the rest, and disposal stops it and raises CollectedAt. All pieces share
 * one in-flight total, which a throw raises and disposal or destruction lowers by the same amount.
 */
#include "battle/coins/GoldBehaviour.h"

#include "core/pool/TvkPoolForTemplates.h"
#include "engine/Object.h"
#include "engine/RandomSource.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

namespace varnok {

namespace {
constexpr float JumpHeight = 0.5f;
constexpr int Hops = 2;
} // namespace

void GoldBehaviour::DropCoins(int coins, const glm::vec3& position) {
    if (coins <= 0) return;
    const int pieces = std::min(coins, MaxPieces);
    // Division rounded up: 23 coins make 10 pieces of (23 + 9) / 10 = 3, so together the pieces
    // are worth at least the coins dropped.
    const int value = (coins + pieces - 1) / pieces;
    for (int i = 0; i < pieces; ++i) {
        GoldBehaviour* gold = TvkPoolForTemplates::TakeFromPoolOfType<GoldBehaviour>(nullptr, false);
        if (!gold) return;
        gold->transform().SetPosition(position);
        gold->gameObject()->SetActive(true);
        // Must come before ThrowTowards, which adds Value to the in-flight total.
        gold->SetValue(value);
        const float angle = glm::radians(static_cast<float>(i) * 360.0f / static_cast<float>(pieces));
        // The world forward direction turned about the vertical axis.
        gold->ThrowTowards(glm::vec3(std::sin(angle), 0.0f, std::cos(angle)));
    }
}

void GoldBehaviour::ThrowTowards(const glm::vec3& direction) {
    const float length = glm::length(direction);
    // A direction of almost no length becomes zero instead of being divided by; the piece then
    // hops on the spot.
    const glm::vec3 d = length > 1e-5f ? direction / length : glm::vec3(0.0f);
    engine::RandomSource& random = engine::RandomSource::Shared();
    const float reach = random.Range(1.1f, 1.4f);
    _hopDuration = random.Range(0.4f, 1.0f);
    _restDuration = random.Range(0.3f, 0.65f);
    _from = transform().Position();
    _to = _from + d * reach;
    _throwTime = 0.0f;
    // Takes back what an unfinished throw still counts, so throwing a piece again does not count
    // it twice.
    EndFlight();
    _valueInFlight = Value;
    s_valueInFlight += Value;
}

void GoldBehaviour::Update() {
    if (_throwTime < 0.0f) return;
    _throwTime += engine::Time::DeltaTime();
    if (_throwTime < _hopDuration) {
        const float p = _throwTime / _hopDuration;
        // Restarts from 0 for each hop: p = 0.25 gives hop = 0.5, and 0.5 * 4 * 0.5 * 0.5 = 0.5,
        // the top of the first hop.
        const float hop = std::fmod(p * Hops, 1.0f);
        glm::vec3 at = _from + (_to - _from) * p;
        at.y += JumpHeight * 4.0f * hop * (1.0f - hop);
        transform().SetPosition(at);
        return;
    }
    transform().SetPosition(_to);
    if (_throwTime < _hopDuration + _restDuration) return;
    TvkPoolForTemplates::DisposeToPool(this);
}

void GoldBehaviour::DoOnInitialSpawnIntoPool() {
    // The spin finds the model's parts now, while the pool is made, rather than at the coin's
    // first tick, which would allocate in the frame of a death.
    if (auto* animator = gameObject()->GetComponentInChildren<engine::Animator>(true)) animator->Rebind();
}

void GoldBehaviour::DoOnDisposeToPool() {
    _throwTime = -1.0f;
    // Leaves the total before the event, so a listener reading ValueInFlight no longer finds this
    // piece in it.
    EndFlight();
    CollectedAt.Raise(transform().Position(), Value);
}

} // namespace varnok
