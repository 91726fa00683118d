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
class ScrollRect;
} // namespace ui
} // namespace engine

namespace varnok {

class EarningsDisplayPopupParameters;

// Shows what a purchase or a claim has just earned, one tile every 0.1 s; when it closes it
// announces each earned currency so that the main menu can fly it into its counter.
class EarningsDisplayPopup : public TvkPopupBase {
public:
    static constexpr float StepDuration = 0.1f;
    static constexpr float TileSize = 110.0f;
    // The box the tiles show in: two rows of three, or of four smaller ones when there are
    // more than six; more than eight scroll through it (a chest of ten grants some forty).
    static constexpr float GridHeight = 260.0f;
    static constexpr int Columns = 3;
    static constexpr float SmallTileSize = 92.0f;
    static constexpr int SmallColumns = 4;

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
    engine::Ref<engine::ui::ScrollRect> _itemIndicatorScroll;
    engine::Ref<engine::ui::Button> _claimButton;

protected:
    void OnDestroy() override;

private:
    void Populate();
    // Tiles of a size and rows enough for `count` earnings, the list scrolled to its top.
    void LayOutFor(size_t count);
    void KillSequence();

    ItemIndicatorSet _activeItemIndicators;
    std::shared_ptr<const EarningsDisplayPopupParameters> _earningsDisplayPopupParameters;
    std::shared_ptr<engine::Sequence> _populateSequence;
    engine::ScopedConnection _claimConnection;
};

} // namespace varnok
