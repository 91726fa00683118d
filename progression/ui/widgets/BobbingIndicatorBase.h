#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <glm/glm.hpp>
#include <memory>

namespace engine {
class Tweener;
namespace ui {
class RectTransform;
}
} // namespace engine

namespace varnok {

// A badge that bobs up and down while it is shown and rests at its remembered place while
// hidden. The two menu badges differ only in how far they move.
class BobbingIndicatorBase : public engine::Component {
public:
    // Restarts the bob from the resting place; asking again while it bobs changes nothing, so a
    // screen that shows the badge every refresh does not make it jump.
    void ToggleAnimation(bool isEnabled);
    bool IsAnimating() const;
    const glm::vec3& InitialPosition() const { return _initialPos; }

    engine::Ref<engine::ui::RectTransform> _selfRectTransform;

protected:
    virtual float MoveUpAmount() const = 0;
    void Awake() override;
    void OnEnable() override { ToggleAnimation(true); }
    void OnDisable() override { ToggleAnimation(false); }
    void OnDestroy() override;

    glm::vec3 _initialPos{0.0f};
    std::shared_ptr<engine::Tweener> _animationTween;
};

} // namespace varnok
