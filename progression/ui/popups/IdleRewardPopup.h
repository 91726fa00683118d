#pragma once

#include "core/ui/TvkPopupBase.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "progression/ui/widgets/ItemIndicatorSet.h"

#include <memory>

namespace engine {
class Tweener;
namespace ui {
class Button;
}
} // namespace engine

namespace varnok {

// What the player's defences earned while away: the rates per hour, the amounts gathered so
// far, and the claim once enough time has passed.
class IdleRewardPopup : public TvkPopupBase {
public:
    engine::Ref<engine::ui::Button> _claimButton;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::Object> _itemIndicatorGrid;
    engine::Ref<engine::Object> _idleEarningInfoContainer;

    std::string ContextKey() const override { return "IdleRewardPopup"; }
    std::string TypeName() const override { return "IdleRewardPopup"; }
    void Initialize() override;
    void DoBeforeOpening() override;
    void RefreshUI();
    void OnClaimButtonClicked();
    void GiveRewards();
    const ItemIndicatorSet& ActiveItemIndicators() const { return _activeItemIndicators; }

    static engine::Object* Build(engine::Object* parent);

protected:
    void OnDestroy() override;

private:
    void SetIdleEarningInfo();

    ItemIndicatorSet _activeItemIndicators;
    // Kept for a claim animation; nothing starts it yet.
    std::shared_ptr<engine::Tweener> _claimAnimationTween;
    engine::ConnectionList _buttons;
};

} // namespace varnok
