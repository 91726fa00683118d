#pragma once

#include "core/ui/TvkPopupBase.h"
#include "data/ids/ResourceType.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "progression/ui/widgets/ItemIndicatorSet.h"

#include <memory>

namespace engine {
class Sequence;
namespace ui {
class Button;
}
} // namespace engine

namespace varnok {

class EarningsDisplayPopupParameters;

// Shows what a purchase or a claim has just earned, one tile every 0.1 s; when it closes it
// announces each earned currency so that the main menu can fly it into its counter.
class EarningsDisplayPopup : public TvkPopupBase {
public:
    static constexpr float StepDuration = 0.1f;
    static constexpr float TileSize = 110.0f;

    // Once per earned currency after the popup has closed, in the container's order.
    static engine::Event<ResourceType, int> ResourceClaimed;

    std::string ContextKey() const override { return "EarningsDisplayPopup"; }
    std::string TypeName() const override { return "EarningsDisplayPopup"; }
    void Initialize() override;
    void DoBeforeOpening() override;
    void DoAfterOpening() override;
    void DoAfterClosing() override;

    const ItemIndicatorSet& ActiveItemIndicators() const { return _activeItemIndicators; }
    static engine::Object* Build(engine::Object* parent);

    engine::Ref<engine::Object> _itemIndicatorGrid;
    engine::Ref<engine::ui::Button> _claimButton;

protected:
    void OnDestroy() override;

private:
    void Populate();
    void KillSequence();

    ItemIndicatorSet _activeItemIndicators;
    std::shared_ptr<const EarningsDisplayPopupParameters> _earningsDisplayPopupParameters;
    std::shared_ptr<engine::Sequence> _populateSequence;
    engine::ScopedConnection _claimConnection;
};

} // namespace varnok
