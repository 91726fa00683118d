/*
 * Builds and fills one stat tile: an icon beside a value, with an optional green increase after
 * it. Build creates the tile empty, and SetView looks up the icon and number style in the stat
 * configuration and writes both parts. TowerUpgradePopup calls SetView again on the same tile
 * after an upgrade.
 */
#include "progression/ui/upgrade/TowerStatElement.h"

#include "data/config/GameConfiguration.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/upgrade/StatText.h"
#include "progression/ui/upgrade/UpgradeLayout.h"

namespace varnok {

void TowerStatElement::SetView(const Stat& stat, float nextLevelIncrease) {
    const StatConfiguration& stats = GameConfiguration::Instance()->StatConfiguration();
    if (auto* i = _statImage.Get()) i->SetSprite(stats.GetStatIcon(stat.StatId));
    // Only the number style is needed here; the description text that comes with it is ignored.
    const bool asFloat = stats.GetStatDescriptionFormat(stat.StatId, stat.Type).second;
    std::string text = StatText::Value(stat.Value, asFloat);
    // The increase keeps its fraction even where the value is truncated: 120.9 with an increase of
    // 1.5 reads "120" and then a green "+1.5". Zero adds nothing, which is how the popup shows a
    // card that cannot be upgraded.
    if (nextLevelIncrease != 0.0f) text += "<color=\"green\">+" + StatText::Shortest(nextLevelIncrease) + "</color>";
    if (auto* t = _statValueText.Get()) t->SetText(text);
    // Undoes the hiding of a tile that an earlier tower had no stat for.
    gameObject()->SetActive(true);
}

TowerStatElement* TowerStatElement::Build(engine::Object* parent) {
    engine::ui::Image* row = engine::ui::Widgets::CreatePanel(parent, "TowerStatElement", MenuLook::CardLightColor(), MenuLook::SmallRadius);
    row->rectTransform()->SetSizeDelta(UpgradeLayout::StatSize);
    row->SetRaycastTarget(false);
    auto* le = row->gameObject()->AddComponent<engine::ui::LayoutElement>();
    le->preferredWidth = UpgradeLayout::StatSize.x;
    le->preferredHeight = UpgradeLayout::StatSize.y;
    auto* element = row->gameObject()->AddComponent<TowerStatElement>();
    element->_statImage.Reset(MenuLook::Picture(row->gameObject(), "StatImage", "", {0.0f, 0.5f}, {6.0f, 0.0f}, {40.0f, 40.0f}));
    // Offset 54 and the 60 taken off the width leave 6 at the right, the same gap as left of the
    // icon.
    element->_statValueText.Reset(MenuLook::Label(row->gameObject(), "StatValueText", "", 24.0f, {0.0f, 0.5f}, {54.0f, 0.0f},
                                                  {UpgradeLayout::StatSize.x - 60.0f, 40.0f}, MenuLook::TextColor(),
                                                  engine::ui::TextAnchor::MiddleLeft));
    return element;
}

} // namespace varnok
