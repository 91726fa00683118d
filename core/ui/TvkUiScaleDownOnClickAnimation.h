#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerHandlers.h"

#include <memory>

namespace engine {
class Tweener;
}

namespace varnok {

// Press feedback for anything pressable: shrinks a little while pressed, springs back on release.
class TvkUiScaleDownOnClickAnimation : public engine::Component,
                                       public engine::ui::IPointerDownHandler,
                                       public engine::ui::IPointerUpHandler {
public:
    static constexpr float _scaleDownToSize = 0.95f;
    static constexpr float _scaleTime = 0.1f;

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;

protected:
    void OnDestroy() override;

private:
    void ScaleTo(float scale, bool released);
    std::shared_ptr<engine::Tweener> _scaleTween;
};

} // namespace varnok
