#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Tween;

// Plays the tweens that are not inside a sequence: once per frame, after the routines, each
// moves by the frame's game or real time. Finished and killed tweens are dropped.
class TweenManager {
public:
    void Add(std::shared_ptr<Tween> tween);
    void Tick();
    void Tick(float gameDelta, float realDelta);

    void KillAll(bool complete = false);
    // Kills the tweens whose target is `target`; returns how many.
    int KillTweensOf(const void* target, bool complete = false);
    // Tweens that are still going (sequences count once).
    std::size_t ActiveCount() const;
    // Drops everything without a callback (the world's reset).
    void Clear();

private:
    void Compact();
    std::vector<std::shared_ptr<Tween>> _tweens;
};

} // namespace engine
