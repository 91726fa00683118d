/*
 * Builds the bottom of a popup card from the texts, colours and heights the caller passes in. The
 * tile row comes back empty and the buttons come back unconnected, so the caller fills the one and
 * listens to the others.
 */
#include "progression/ui/upgrade/UpgradePopupParts.h"

#include "engine/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/upgrade/UpgradeLayout.h"

namespace varnok {

UpgradePopupFooter UpgradePopupFooter::Build(engine::Object* card, float width, const std::string& title, float titleY, float rowY,
                                             float tileSize, const ButtonLook& left, const ButtonLook& right, float buttonY) {
    UpgradePopupFooter footer;
    MenuLook::Label(card, "TilesTitle", title, 22.0f, {0.5f, 0.0f}, {0.0f, titleY}, {300.0f, 30.0f}, MenuLook::MutedColor());
    engine::ui::RectTransform* tiles = engine::ui::Widgets::CreateRect(card, "ItemIndicatorGrid");
    // Leaves 40 units of the card's width free in all, so a 500-wide card gets a 460-wide row.
    tiles->Place({0.5f, 0.0f}, {0.0f, rowY}, {width - 40.0f, tileSize});
    auto* row = tiles->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->spacing = 18.0f;
    row->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    footer.tileRow = tiles->gameObject();
    // Offsets of 30 and -30 from opposite bottom corners keep the pair symmetric whatever the
    // card's width.
    footer.left = MenuLook::ColorButton(card, left.name, left.label, {0.0f, 0.0f}, {30.0f, buttonY}, UpgradeLayout::ButtonSize, left.color, 28.0f);
    footer.right = MenuLook::ColorButton(card, right.name, right.label, {1.0f, 0.0f}, {-30.0f, buttonY}, UpgradeLayout::ButtonSize, right.color, 28.0f);
    return footer;
}

} // namespace varnok
