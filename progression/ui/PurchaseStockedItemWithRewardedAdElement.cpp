#include "progression/ui/PurchaseStockedItemWithRewardedAdElement.h"

#include "core/logger/TvkLogger.h"
#include "data/config/GameConfiguration.h"
#include "engine/ui/Text.h"
#include "progression/shop/ShopManager.h"

#include <fmt/format.h>

namespace varnok {

void PurchaseStockedItemWithRewardedAdElement::OnEnabled() {
    // The element grants the item whose stock it shows.
    if (!ItemId.Value()) ItemId = _itemId;
    GameConfiguration* config = GameConfiguration::Instance();
    engine::ui::Text* label = _energyAmountText.Get();
    if (!config || !label) return;
    const ShopItemSpecification* spec = nullptr;
    int energy = 0;
    if (!config->ItemConfiguration().TryGetItemSpecification(_itemId, spec) ||
        !spec->ResourceContents.TryGetAmount(ResourceType::Energy, energy)) {
        TvkLogger::LogError("The shop item " + _itemId.ToString() + " of the energy offer holds no energy");
    }
    label->SetText(fmt::format("x{}", energy));
}

void PurchaseStockedItemWithRewardedAdElement::Update() {
    ShopManager* shop = ShopManager::Instance();
    const int remaining = shop ? shop->GetRemainingAdStockOf(_itemId) : 0;
    // Also below 0: a stock used up beyond its day's count (a lowered stock in a new
    // configuration) must not offer more.
    if (remaining <= 0) SetButtonInteractable(false);
    if (engine::ui::Text* label = _stockAmountText.Get()) {
        int daily = 0;
        const ShopItemSpecification* spec = nullptr;
        if (GameConfiguration* config = GameConfiguration::Instance();
            config && config->ItemConfiguration().TryGetItemSpecification(_itemId, spec)) {
            daily = spec->RewardedAdInfo.DailyStock;
        }
        label->SetText(fmt::format("Stock: {}/{}", remaining, daily));
    }
}

} // namespace varnok
