#pragma once

#include "core/ui/TvkPopupBase.h"
#include "data/ids/ItemId.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
}

namespace varnok {

class PurchaseEnergyWithGemsElement;
class PurchaseStockedItemWithRewardedAdElement;

// Energy for gems, or for one of the day's advertisements.
class PurchaseEnergyPopup : public TvkPopupBase {
public:
    static constexpr const char* NotEnoughGemsMessage = "You need x{0} gems.";

    engine::Ref<PurchaseEnergyWithGemsElement> _purchaseWithGemElement;
    engine::Ref<PurchaseStockedItemWithRewardedAdElement> _purchaseWithRewardedAdElement;
    engine::Ref<engine::ui::Button> _closeButton;

    std::string ContextKey() const override { return "PurchaseEnergyPopup"; }
    std::string TypeName() const override { return "PurchaseEnergyPopup"; }
    void Initialize() override;
    void DoBeforeOpening() override;
    void TryPurchaseEnergyWithGem(const ItemId& itemId);
    // The advertisement element completes its purchase and shows it itself; the popup stays.
    void OnRewardedAdCompletedWithResult(bool) {}

    static engine::Object* Build(engine::Object* parent);

private:
    engine::ScopedConnection _closeConnection;
};

} // namespace varnok
