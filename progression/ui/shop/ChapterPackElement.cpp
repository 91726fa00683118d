/*
 * Presents a pack sold for store money: its name, background and contents, with a price or an
 * owned mark. Build creates the widgets, OnInitialize fills in what the configuration fixes, and
 * DoOnRefreshItem updates the price and ownership, also after a click. Two separate controls
 * decide what the player sees: DoUnlockCheck switches the whole object on or off, while SetAlpha
 * fades it and governs its touches. The pack's data is not stored but looked up by item id each
 * time.
 */
#include "progression/ui/shop/ChapterPackElement.h"

#include "core/ui/UiSprites.h"
#include "data/config/GameConfiguration.h"
#include "data/config/items/ShopItemSpecification.h"
#include "data/ids/TvkInAppPurchaseProductId.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/shop/IAPCostElement.h"
#include "progression/ui/shop/ShopLayout.h"
#include "progression/ui/shop/ShopTileLook.h"
#include "progression/ui/widgets/CentredGridLayoutGroup.h"
#include "progression/ui/widgets/ItemIndicator.h"

namespace varnok {

namespace {
const engine::TemplateRegistration registration("Shop/ChapterPackElement", &ChapterPackElement::Build);
const engine::TemplateRegistration contentRegistration("Shop/ChapterPackContentIndicator", [](engine::Object* parent) {
    return ItemIndicator::Build(parent, ShopLayout::PackContentTile)->gameObject();
});
} // namespace

// Needs the configuration to exist and _itemId to be set, so the methods that use it must not run
// before both are in place.
const PurchasableWithIAPItem& ChapterPackElement::IapSpecs() const {
    return GameConfiguration::Instance()->ItemConfiguration().GetShopItemSpecification<PurchasableWithIAPItem>(_itemId);
}

void ChapterPackElement::OnInitialize() {
    const PurchasableWithIAPItem& pack = IapSpecs();
    SetText(_nameText, pack.DisplayName);
    if (engine::ui::Image* b = _backgroundImage.Get()) UiSprites::Apply(*b, pack.ItemBackground);
    // One tile per content item, then one per currency, from the shop's content template.
    _contents.SetParent(_contentParent.Get(), ShopLayout::PackContentTile);
    // Set before any content is added, so that the tiles are made from this template.
    _contents.SetTemplate(GameConfiguration::Instance()->ShopConfiguration().ChapterPackContentTemplate);
    // Emptied first, so that initializing the tile again does not show its contents twice.
    _contents.Clear();
    for (const ItemAndCount& content : pack.ItemContents) _contents.AddItem(content.ItemId, content.Count);
    for (const auto& [type, amount] : pack.ResourceContents) _contents.AddResource(type, amount);
    DoOnRefreshItem();
}

// Counts as not purchased when there is no shop to ask or the pack has no product id. The id is
// tested before it is dereferenced.
bool ChapterPackElement::IsAlreadyPurchased() const {
    const PurchasableWithIAPItem& pack = IapSpecs();
    return Shop() && pack.ProductId && Shop()->CheckIfNonConsumableProductIsOwned(*pack.ProductId);
}

void ChapterPackElement::DoOnRefreshItem() {
    const PurchasableWithIAPItem& pack = IapSpecs();
    // The mode is chosen here only if ShowStorePrice returns true; on false this method leaves the
    // mode alone. An owned pack shows the owned mode in place of its price.
    if (ShowStorePrice(pack.ProductId.get(), _iapCost.Get())) ShowMode(IsAlreadyPurchased() ? TileMode::Owned : TileMode::Price);
}

void ChapterPackElement::OnClicked() {
    if (ShopManager* shop = Shop()) shop->TryBuyShopItemWithIAP(_itemId, IapSpecs());
    // Refreshes whatever the purchase attempt did, and even when there was no shop to make it.
    DoOnRefreshItem();
}

bool ChapterPackElement::IsUnlocked() const { return IapSpecs().ItemUnlockPrequisites.IsUnlocked(); }

// Works on the object's active state and not on its alpha, so a locked pack stays hidden even if
// SetAlpha gives it full opacity.
void ChapterPackElement::DoUnlockCheck() { gameObject()->SetActive(IsUnlocked()); }

void ChapterPackElement::SetAlpha(float alpha) {
    if (engine::ui::CanvasGroup* group = _fadeGroup.Get()) {
        group->SetAlpha(alpha);
        // Touches depend on alpha being above zero, not on full opacity: at 0.1 in the middle of a
        // fade the tile can already be pressed, and at exactly 0 it cannot.
        group->SetBlocksRaycasts(alpha > 0.0f);
        group->SetInteractable(alpha > 0.0f);
    }
}

float ChapterPackElement::Alpha() const {
    const engine::ui::CanvasGroup* group = _fadeGroup.Get();
    // A tile without a fade group cannot be faded, so it reports full opacity.
    return group ? group->Alpha() : 1.0f;
}

engine::Object* ChapterPackElement::Build(engine::Object* parent) {
    auto* tile = ShopTileLook::Create<ChapterPackElement>(parent, "ChapterPackElement", ShopLayout::PackTile);
    engine::Object* root = tile->gameObject();
    tile->_fadeGroup.Reset(root->AddComponent<engine::ui::CanvasGroup>());
    engine::ui::Image* background = MenuLook::Picture(root, "Background", "", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // The zero size passed above does not matter, because the picture is stretched over the tile
    // here with a margin of 6 on each side.
    background->rectTransform()->Stretch(6.0f, 6.0f, 6.0f, 6.0f);
    background->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.35f));
    tile->_backgroundImage.Reset(background);
    ShopTileLook::AddName(*tile, {0.5f, 1.0f}, {0.0f, -16.0f}, {360.0f, 44.0f}, 32.0f);
    // The contents in one row under the name, leaving the band above the price to the
    // "Purchased" stamp.
    engine::ui::RectTransform* contents = engine::ui::Widgets::CreateRect(root, "Contents");
    // The width of n tiles with n - 1 gaps of 14 between them; three tiles would need three tile
    // widths plus 28. The 14 has to match the grid's horizontal spacing below, or the row no
    // longer fits its area.
    const float row = ShopLayout::PackContentTile * ShopLayout::PackContentsPerRow + 14.0f * (ShopLayout::PackContentsPerRow - 1);
    contents->Place({0.5f, 1.0f}, {0.0f, -70.0f}, {row, 200.0f});
    auto* grid = contents->gameObject()->AddComponent<CentredGridLayoutGroup>();
    grid->cellSize = glm::vec2(ShopLayout::PackContentTile);
    grid->spacing = {14.0f, 12.0f};
    // The same constant sets the row width above, so changing it keeps the columns and the width
    // in step.
    grid->constraintCount = static_cast<int>(ShopLayout::PackContentsPerRow);
    grid->childAlignment = engine::ui::TextAnchor::UpperCenter;
    tile->_contentParent.Reset(contents->gameObject());
    tile->_iapCost.Reset(ShopTileLook::AddBuyButton(*tile, ShopTileLook::PriceKind::Store, {0.5f, 0.0f}, {0.0f, 18.0f},
                                                    ShopLayout::PackBuyButton, 28.0f));
    ShopTileLook::AddLockOverlay(*tile);
    ShopTileLook::AddPurchasedStamp(*tile);
    return root;
}

} // namespace varnok
