/*
 * Shows a tower kind as a dark silhouette with the chapter number that unlocks it. Build makes the
 * card with empty pictures and text, and SetupCardView fills them from the configuration, so a
 * card needs both calls before it shows a tower.
 */
#include "progression/ui/inventory/LockedTowerCard.h"

#include "data/config/GameConfiguration.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/inventory/InventoryLayout.h"

#include <fmt/format.h>

namespace varnok {

// Goes from the item to its related tower for the icon, while the chapter number comes from the
// item itself. The configuration is dereferenced unchecked and must exist. Calling it again with
// another item reuses the card.
void LockedTowerCard::SetupCardView(const ItemId& itemId) {
    const GameConfiguration& config = *GameConfiguration::Instance();
    const auto& towerItem = config.ItemConfiguration().GetSpecificationOfItem<TowerItemSpecification>(itemId);
    const TowerSpecification& tower = config.BuildingConfiguration().GetSpecificationOfTower(towerItem.RelatedTower);
    if (auto* i = _iconImage.Get()) i->SetSprite(tower.Icon);
    // Shadow and icon share one sprite; only their tint and position differ.
    if (auto* i = _iconShadowImage.Get()) i->SetSprite(tower.Icon);
    if (auto* t = _chapterText.Get()) t->SetText(fmt::format("Chapter {0}", towerItem.UnlockAtChapterNumber));
}

LockedTowerCard* LockedTowerCard::Build(engine::Object* parent) {
    const glm::vec2 size = InventoryLayout::CardSize;
    engine::ui::Image* face = engine::ui::Widgets::CreatePanel(parent, "LockedTowerCard", MenuLook::CardLightColor(), MenuLook::SmallRadius, true);
    face->rectTransform()->SetSizeDelta(size);
    face->SetShadow(glm::vec4(0.0f, 0.0f, 0.0f, 0.35f), 10.0f, {0.0f, -5.0f});
    face->SetOutline(engine::ui::Rgb(0xFFFFFF, 0.08f), 2.0f);
    auto* le = face->gameObject()->AddComponent<engine::ui::LayoutElement>();
    le->preferredWidth = size.x;
    le->preferredHeight = size.y;
    auto* card = face->gameObject()->AddComponent<LockedTowerCard>();
    engine::Object* f = face->gameObject();
    // Only the outline of the tower shows, dark, until it is owned.
    engine::ui::Image* shadow = MenuLook::Picture(f, "IconShadow", "", {0.5f, 1.0f}, {4.0f, -30.0f}, {96.0f, 96.0f});
    shadow->SetColor(glm::vec4(0.0f, 0.0f, 0.0f, 0.45f));
    card->_iconShadowImage.Reset(shadow);
    engine::ui::Image* icon = MenuLook::Picture(f, "Icon", "", {0.5f, 1.0f}, {0.0f, -26.0f}, {96.0f, 96.0f});
    icon->SetColor(glm::vec4(0.18f, 0.2f, 0.28f, 1.0f));
    card->_iconImage.Reset(icon);
    // Comes after both pictures, so the lock is drawn on top of the silhouette.
    MenuLook::Picture(f, "Lock", "UI/Lock", {0.5f, 1.0f}, {0.0f, -60.0f}, {44.0f, 44.0f});
    card->_chapterText.Reset(MenuLook::Label(f, "ChapterText", "", 20.0f, {0.5f, 0.0f}, {0.0f, 16.0f}, {size.x - 16.0f, 30.0f},
                                             MenuLook::MutedColor()));
    return card;
}

} // namespace varnok
