#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <memory>

namespace engine {
class Tweener;
namespace ui {
class Slider;
}
} // namespace engine

namespace varnok {

// A fill bar that glides to each new value instead of jumping.
class ProgressIndicator : public engine::Component {
public:
    static constexpr float FillDuration = 0.25f;

    engine::Ref<engine::ui::Slider> _fillBarSlider;

    // Kills the running fill and tweens from where the bar stands now to the value (0 to 1).
    void PlayFillTween(float targetFillValue);
    void UpdateProgress(float newFillValue);
    void ResetProgress();

    // Where the bar stands, and where it is heading.
    float CurrentFill() const;
    float TargetFill() const { return _targetFill; }

    std::string TypeName() const override { return "ProgressIndicator"; }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Tweener> _fillTween;
    float _targetFill = 0.0f;
};

} // namespace varnok
