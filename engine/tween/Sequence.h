#pragma once

#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace engine {

// A timeline of tweens, intervals and callbacks that plays as one tween. A tween placed in a
// sequence is played by it alone. A sequence is built before it starts (in the frame it was
// made); changes after that are refused with a warning.
class Sequence : public TweenOf<Sequence> {
public:
    Sequence();

    // After everything placed so far.
    Sequence& Append(const std::shared_ptr<Tween>& tween);
    // At the same time as the tween placed last.
    Sequence& Join(const std::shared_ptr<Tween>& tween);
    // At a time from the start of the sequence.
    Sequence& Insert(float atPosition, const std::shared_ptr<Tween>& tween);
    // Before everything, which moves back by the tween's length.
    Sequence& Prepend(const std::shared_ptr<Tween>& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float atPosition, Callback callback);
    Sequence& PrependCallback(Callback callback) { return InsertCallback(0.0f, std::move(callback)); }

protected:
    void EvaluateCycle(int cycle, float to, bool freshCycle, bool callbacks) override;
    void RewindValues() override;

private:
    struct Item {
        float start = 0.0f;
        std::shared_ptr<Tween> tween;
        Callback callback;
    };
    bool CanChange(const char* what) const;
    bool Adopt(const std::shared_ptr<Tween>& tween);
    void Place(float at, Item item);
    void Shift(float by);
    void Advance(float from, float to, bool callbacks);

    std::vector<Item> _items; // by start time; equal starts in the order they were placed
    float _lastTweenStart = 0.0f;
    float _playhead = -1.0f; // -1: the cycle has not been entered yet
};

} // namespace engine
