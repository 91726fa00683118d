/*
 * Builds the groups of shop tiles from the configuration and refreshes them when their tab opens.
 * Initialize shows or hides the group, sets its title and calls the virtual CreateShopItems, which
 * makes, initialises and stores the tiles. The chapter pack group then hands its tiles to a
 * viewer, while the daily group takes its tiles from the shop manager's deals, one for each slot.
 */
#include "progression/ui/shop/ShopGroup.h"

#include "data/config/GameConfiguration.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Text.h"
#include "progression/shop/ShopManager.h"
#include "progression/ui/shop/DailyDealElement.h"
#include "progression/ui/shop/ShopChapterPacksContentViewerElement.h"
#include "progression/ui/shop/ShopItemElement.h"

#include <algorithm>
#include <stdexcept>

namespace varnok {

namespace {
const ShopConfiguration& Shops() { return GameConfiguration::Instance()->ShopConfiguration(); }

// The item's tile, made from the template the shop configuration gives it.
ShopItemElement* MakeTile(const ItemId& itemId, engine::Object* parent) {
    const std::string& name = Shops().GetShopItemTemplateOf(itemId);
    engine::Object* made = engine::Templates::Instantiate(name, parent);
    ShopItemElement* tile = made ? made->GetComponent<ShopItemElement>() : nullptr;
    // Throws instead of returning null, so callers use the tile untested. The object is destroyed
    // first, or it would stay behind under the parent.
    if (!tile) {
        if (made) engine::Object::Destroy(made);
        throw std::invalid_argument("The template " + name + " of " + itemId.ToString() + " is not a shop tile");
    }
    return tile;
}
} // namespace

void ShopGroup::Initialize() {
    const ShopGroupSpecification& specification = Shops().GetSpecificationOfGroup(ShopGroupId());
    // The daily group reads this active state again at each opening, so a group hidden here gets
    // no deal tiles later either.
    gameObject()->SetActive(specification.Show);
    if (!specification.Show) return;
    if (engine::ui::Text* title = _shopGroupTitle.Get()) title->SetText(specification.DisplayName);
    CreateShopItems(_shopItemElementParent.Get());
}

void ShopGroup::CreateShopItems(engine::Object* parent) {
    _shopItems.clear();
    for (const ShopItem& item : Shops().GetSpecificationOfGroup(ShopGroupId()).ShopItems) {
        if (!item.Show) continue;
        ShopItemElement* tile = MakeTile(item.ItemId, parent);
        tile->Initialize(item.ItemId);
        _shopItems.emplace_back(tile);
    }
}

void ShopGroup::RefreshGroup() {
    for (ShopItemElement* tile : ShopItems()) tile->DoOnRefreshItem();
}

// Destroyed tiles are left out but keep their place in _shopItems, so positions in the two lists
// can differ.
std::vector<ShopItemElement*> ShopGroup::ShopItems() const {
    std::vector<ShopItemElement*> out;
    for (const auto& ref : _shopItems) {
        if (ShopItemElement* tile = ref.Get()) out.push_back(tile);
    }
    return out;
}

void ChapterPacksShopGroup::Initialize() {
    ShopGroup::Initialize();
    // Has to follow the base call, which makes the tiles. A hidden group has none, and its viewer
    // gets an empty list.
    if (ShopChapterPacksContentViewerElement* viewer = _viewer.Get()) viewer->Initialize(ShopItems());
}

void ChapterPacksShopGroup::OnTabOpened() {
    RefreshGroup();
    if (ShopChapterPacksContentViewerElement* viewer = _viewer.Get()) viewer->Reset();
}

void DailyShopShopGroup::CreateShopItems(engine::Object*) {
    _shopItems.clear();
    AddMissingDealTiles();
}

void DailyShopShopGroup::AddMissingDealTiles() {
    ShopManager* shop = ShopManager::Instance();
    engine::Object* parent = _shopItemElementParent.Get();
    // Returning quietly is enough, because the next opening of the tab tries again.
    if (!shop || !parent || !gameObject()->ActiveSelf()) return;
    std::vector<int> shown;
    for (ShopItemElement* tile : ShopItems()) {
        if (auto* deal = dynamic_cast<DailyDealElement*>(tile)) shown.push_back(deal->Slot());
    }
    const std::vector<DailyShopItemData> deals = shop->GetDailyShopItems();
    for (const DailyShopItemData& deal : deals) {
        // With tiles for slots 0 and 1 and deals in 0, 1 and 2, only slot 2 gets a new tile. A
        // changed deal in a known slot is left to that tile's refresh.
        if (std::find(shown.begin(), shown.end(), deal.Slot) != shown.end()) continue;
        ShopItemElement* tile = MakeTile(deal.ItemAndCount.ItemId, parent);
        tile->Initialize(deal.ItemAndCount.ItemId);
        // Initialize draws nothing on a deal tile; giving it the slot does the first refresh.
        if (auto* dealTile = dynamic_cast<DailyDealElement*>(tile)) dealTile->SetSlot(deal.Slot);
        _shopItems.emplace_back(tile);
    }
}

void DailyShopShopGroup::OnTabOpened() {
    AddMissingDealTiles();
    RefreshGroup();
}

} // namespace varnok
