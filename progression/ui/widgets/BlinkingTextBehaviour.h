#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <memory>

namespace engine {
class Tweener;
namespace ui {
class Text;
}
} // namespace engine

namespace varnok {

// A label that fades out and in while it is shown.
class BlinkingTextBehaviour : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _text;
    std::string TypeName() const override { return "BlinkingTextBehaviour"; }

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    void Stop();
    std::shared_ptr<engine::Tweener> _blinkTween;
};

} // namespace varnok
