#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <memory>

namespace engine {
class Sequence;
namespace ui {
class RectTransform;
}
} // namespace engine

namespace varnok {

// A star of the rate-us popup that hops from its resting height down to the line and back.
class RateUsStarBehaviour : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> _selfRectTransform;

    void ResetPosition();
    void ToggleAnimation(bool isEnabled);
    bool Animating() const;
    float InitialHeight() const { return _initialHeightValue; }

    std::string TypeName() const override { return "RateUsStarBehaviour"; }

protected:
    void Awake() override;
    void OnDestroy() override { Kill(); }

private:
    void Kill();
    float _initialHeightValue = 0.0f;
    std::shared_ptr<engine::Sequence> _animationSequence;
};

} // namespace varnok
