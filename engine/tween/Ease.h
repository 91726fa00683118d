#pragma once

#include <functional>

namespace engine {

// Easing curves of the tweens: each maps progress 0..1 to eased progress, 0 to 0 and 1 to 1.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

class Easing {
public:
    // The ease every value tween starts with unless it is given another. Sequences start linear.
    static constexpr Ease DefaultEase = Ease::OutQuad;
    // How far the back eases swing past their ends.
    static constexpr float DefaultOvershoot = 1.70158f;

    static float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);
    static const char* Name(Ease ease);
};

using EaseFunction = std::function<float(float)>;

} // namespace engine
