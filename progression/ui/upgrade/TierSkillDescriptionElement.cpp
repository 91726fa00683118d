/*
 * Builds and fills one row that shows a tier's bonuses as text. Build creates the row with both
 * its locked and its unlocked marks, and SetView later decides which of them show, tints them and
 * writes the text. TowerUpgradePopup builds a fixed number of these rows and fills them again when
 * it opens for a card, so SetView has to overwrite whatever the previous card left.
 */
#include "progression/ui/upgrade/TierSkillDescriptionElement.h"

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

void TierSkillDescriptionElement::SetView(ItemTier tier, bool locked, const std::vector<Stat>& bonusStats) {
    const GameConfiguration& config = *GameConfiguration::Instance();
    const glm::vec4 color = config.ItemConfiguration().GetSpecificationOfTier(tier).Color;
    for (const auto& ref : _lockedImages) {
        if (engine::ui::Image* i = ref.Get()) {
            i->gameObject()->SetActive(locked);
            i->SetColor(color);
        }
    }
    // Takes the opposite flag of the locked images, so the tick never shows together with the
    // padlock.
    if (engine::ui::Image* i = _unlockedImage.Get()) {
        i->gameObject()->SetActive(!locked);
        i->SetColor(color);
    }
    std::string text;
    // One line per bonus. A format of "Damage +{0}" with the value 15.7 shown as a whole number
    // becomes "Damage +15"; an empty list clears the text.
    for (const Stat& stat : bonusStats) {
        const auto [format, asFloat] = config.StatConfiguration().GetStatDescriptionFormat(stat.StatId, stat.Type);
        if (!text.empty()) text += "\n";
        text += StatText::Fill(format, StatText::Value(stat.Value, asFloat));
    }
    if (engine::ui::Text* t = _descriptionText.Get()) t->SetText(text);
    // TowerUpgradePopup hides rows it has no bonus for, so a row that is used again must be
    // switched back on.
    gameObject()->SetActive(true);
}

TierSkillDescriptionElement* TierSkillDescriptionElement::Build(engine::Object* parent) {
    const glm::vec2 size = UpgradeLayout::TierSize;
    engine::ui::Image* row = engine::ui::Widgets::CreatePanel(parent, "TierSkillDescriptionElement", MenuLook::CardLightColor(), MenuLook::SmallRadius);
    row->rectTransform()->SetSizeDelta(size);
    row->SetRaycastTarget(false);
    auto* le = row->gameObject()->AddComponent<engine::ui::LayoutElement>();
    le->preferredWidth = size.x;
    le->preferredHeight = size.y;
    auto* element = row->gameObject()->AddComponent<TierSkillDescriptionElement>();
    // Locked: a padlock on a band of the tier's colour; unlocked: a tick in it.
    engine::ui::Image* band = engine::ui::Widgets::CreatePanel(row->gameObject(), "LockedBand", glm::vec4(1.0f), MenuLook::SmallRadius);
    band->rectTransform()->Place({0.0f, 0.5f}, {0.0f, 0.0f}, {12.0f, size.y});
    band->SetRaycastTarget(false);
    // Band and padlock go into the same list, so SetView switches and tints them together.
    element->_lockedImages.emplace_back(band);
    engine::ui::Image* lock = MenuLook::Picture(row->gameObject(), "LockedImage", "UI/Lock", {0.0f, 0.5f}, {20.0f, 0.0f}, {36.0f, 36.0f});
    element->_lockedImages.emplace_back(lock);
    // Created white; the tier's colour arrives with SetView.
    engine::ui::Image* tick = engine::ui::Widgets::CreatePanel(row->gameObject(), "UnlockedImage", glm::vec4(1.0f), 0.0f);
    tick->rectTransform()->Place({0.0f, 0.5f}, {18.0f, 0.0f}, {40.0f, 40.0f});
    tick->SetIcon("\xE2\x9C\x94", 0.9f); // ✔
    tick->SetRaycastTarget(false);
    element->_unlockedImage.Reset(tick);
    // The 80 taken off the width is the offset of 70 plus a margin of 10.
    element->_descriptionText.Reset(MenuLook::Label(row->gameObject(), "DescriptionText", "", 21.0f, {0.0f, 0.5f}, {70.0f, 0.0f},
                                                    {size.x - 80.0f, size.y - 6.0f}, MenuLook::TextColor(),
                                                    engine::ui::TextAnchor::MiddleLeft));
    return element;
}

} // namespace varnok
