#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <functional>
#include <memory>

namespace engine {
class Sequence;
namespace ui {
class Image;
}
} // namespace engine

namespace varnok {

// A full-screen black image that fades in, lets something happen behind it and fades out.
class CrossfadeBehaviour : public engine::Component {
public:
    static constexpr float CrossfadeInDuration = 1.0f;
    static constexpr float CrossfadeOutDuration = 1.0f;

    engine::Ref<engine::ui::Image> blackenImage;
    // Forwarded by the UI controller; nothing raises it.
    engine::Event<bool> Toggled;

    void DoTransition(std::function<void()> doAfterCrossfadeEnabled, std::function<void()> doAfterCrossfadeDisabled);
    bool Running() const;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Sequence> _transitionSequence;
};

} // namespace varnok
