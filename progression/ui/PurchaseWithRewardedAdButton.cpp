#include "progression/ui/PurchaseWithRewardedAdButton.h"

#include "core/ui/TvkUIController.h"
#include "progression/parameters/EarningsDisplayPopupParameters.h"
#include "progression/ui/ProgressionQueries.h"

namespace varnok {

void PurchaseWithRewardedAdButton::OnRewardEarned() {
    ProgressionQueries::Grant grant = ProgressionQueries::OnRewardedAdWatchedFor(ItemId);
    if (TvkUIController* ui = TvkUIController::Instance()) {
        ui->OpenPopupWithParameters(std::make_shared<EarningsDisplayPopupParameters>(grant.resources, grant.items));
    }
}

} // namespace varnok
