/*
 * Turns an earned advertisement reward into a shop grant and shows the result in the earnings
 * popup.
 */
#include "progression/ui/PurchaseWithRewardedAdButton.h"

#include "core/ui/TvkUIController.h"
#include "progression/parameters/EarningsDisplayPopupParameters.h"
#include "progression/shop/ShopManager.h"

namespace varnok {

void PurchaseWithRewardedAdButton::OnRewardEarned() {
    ShopManager* shop = ShopManager::Instance();
    if (!shop) return;
    ShopManager::GrantedItems items;
    ShopManager::GrantedResources resources;
    shop->OnRewardedAdWatchedFor(ItemId, items, resources);
    // The grant is already made here; without a UI controller only the popup is left out.
    if (TvkUIController* ui = TvkUIController::Instance()) {
        ui->OpenPopupWithParameters(std::make_shared<EarningsDisplayPopupParameters>(resources, items));
    }
}

} // namespace varnok
