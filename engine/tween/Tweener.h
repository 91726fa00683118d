#pragma once

#include "engine/tween/Tween.h"

#include <memory>

namespace engine {

// A tween of one value (or of a few values together, as a jump moves x, y and z).
class Tweener : public TweenOf<Tweener> {
public:
    // What a tweener animates: it reads its start when the tween starts and applies eased
    // progress after that. `cycle` counts cycles for incremental loops.
    class Track {
    public:
        virtual ~Track() = default;
        virtual void Capture(bool relative) = 0;
        virtual void Apply(float easedProgress, int cycle, bool incremental, bool snapping) = 0;
    };

    Tweener(std::unique_ptr<Track> track, float duration);

    // Rounds the animated values to whole units.
    Tweener& SetSnapping(bool snapping = true) {
        _snapping = snapping;
        return *this;
    }

protected:
    void Startup() override;
    void EvaluateCycle(int cycle, float to, bool freshCycle, bool callbacks) override;

private:
    std::unique_ptr<Track> _track;
    bool _snapping = false;
};

} // namespace engine
