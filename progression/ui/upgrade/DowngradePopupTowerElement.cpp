/*
 * Fills a small tower card with a level, an icon and a tier frame, for showing a tower as it is
 * now or as it would be after a downgrade. Build makes the card and its parts; one of the two
 * SetupAs... methods then fills it by way of Setup, which looks the data up, and SetupCardView,
 * which writes it to the widgets.
 */
#include "progression/ui/upgrade/DowngradePopupTowerElement.h"

#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/upgrade/UpgradeLayout.h"

#include <fmt/format.h>

namespace varnok {

// A null level tells Setup to show the level the item has now.
void DowngradePopupTowerElement::SetupAsCurrentTurret(uint64_t itemInstanceId) { Setup(itemInstanceId, nullptr); }

// The pointer is to the parameter itself, which is enough because Setup reads it before returning
// and does not keep it.
void DowngradePopupTowerElement::SetupAsDowngradedTurret(uint64_t itemInstanceId, int newTowerLevel) { Setup(itemInstanceId, &newTowerLevel); }

// Goes from the owned item to its item specification, and from there to the tower for the icon and
// to the tier for the frame. The configuration and the player data must exist by then, as neither
// instance is tested. The item itself is not changed by showing another level.
void DowngradePopupTowerElement::Setup(uint64_t itemInstanceId, const int* level) {
    const GameConfiguration& config = *GameConfiguration::Instance();
    const IReadOnlyInventoryItem& item = PlayerDataController::Instance()->Inventory().GetItem(itemInstanceId);
    const auto& towerItem = config.ItemConfiguration().GetSpecificationOfItem<TowerItemSpecification>(item.ItemId());
    const TowerSpecification& tower = config.BuildingConfiguration().GetSpecificationOfTower(towerItem.RelatedTower);
    SetupCardView(level ? *level : item.Level(), tower.Icon, config.ItemConfiguration().GetSpecificationOfTier(towerItem.Tier).FrameIcon);
}

// Parts that are not set are passed over. The icon and its shadow get the same sprite, so the
// shadow keeps the icon's outline.
void DowngradePopupTowerElement::SetupCardView(int level, const std::string& icon, const std::string& background) {
    if (auto* t = _levelText.Get()) t->SetText(fmt::format("Level {0}", level));
    if (auto* i = _iconImage.Get()) i->SetSprite(icon);
    if (auto* i = _iconShadowImage.Get()) i->SetSprite(icon);
    if (auto* i = _cardBackground.Get()) i->SetSprite(background);
}

DowngradePopupTowerElement* DowngradePopupTowerElement::Build(engine::Object* parent, const std::string& name) {
    const glm::vec2 size = UpgradeLayout::DowngradeCardSize;
    engine::ui::Image* face = engine::ui::Widgets::CreatePanel(parent, name, glm::vec4(1.0f), MenuLook::SmallRadius);
    face->rectTransform()->SetSizeDelta(size);
    face->SetShadow(glm::vec4(0.0f, 0.0f, 0.0f, 0.4f), 10.0f, {0.0f, -5.0f});
    face->SetRaycastTarget(false);
    auto* element = face->gameObject()->AddComponent<DowngradePopupTowerElement>();
    element->_cardBackground.Reset(face);
    // The same size as the icon below, but 4 units further right and 4 lower, so it shows at the
    // icon's edge.
    engine::ui::Image* shadow = MenuLook::Picture(face->gameObject(), "IconShadow", "", {0.5f, 1.0f}, {4.0f, -18.0f}, {110.0f, 110.0f});
    shadow->SetColor(glm::vec4(0.0f, 0.0f, 0.0f, 0.4f));
    element->_iconShadowImage.Reset(shadow);
    element->_iconImage.Reset(MenuLook::Picture(face->gameObject(), "Icon", "", {0.5f, 1.0f}, {0.0f, -14.0f}, {110.0f, 110.0f}));
    element->_levelText.Reset(MenuLook::Label(face->gameObject(), "LevelText", "", 24.0f, {0.5f, 0.0f}, {0.0f, 12.0f},
                                              {size.x - 16.0f, 34.0f}, MenuLook::TextColor()));
    return element;
}

} // namespace varnok
