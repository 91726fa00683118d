/*
 * Draws a tower card, reports presses on it and flies it to a merge slot. Initialize ties the card
 * to an inventory item and wires the click, while SetPreview fills the same view from an id and
 * level alone; both end in Show. The status methods combine tick, grey cover and interaction, and
 * the flight runs as a pair of tweens that are killed with the card.
 */
#include "progression/ui/merge/TowerItemMergeElement.h"

#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/merge/MergeLayout.h"

#include <fmt/format.h>

namespace varnok {

using engine::ui::Image;

// The id is stored before SetupView, which looks the item up by it. Calling this again points the
// card at another item and replaces the click connection.
void TowerItemMergeElement::Initialize(uint64_t itemInstanceId) {
    _itemInstanceId = itemInstanceId;
    SetupView();
    if (engine::ui::Button* b = _self.Get()) _clickConnection = b->Clicked.Subscribe([this] { OnClicked(); });
}

// With no callback set, the press is ignored.
void TowerItemMergeElement::OnClicked() {
    // The callback may replace itself or destroy this card; it runs from a copy.
    if (auto callback = _onClickCallback) callback(_itemInstanceId);
}

// Needs a live PlayerDataController and an id that is in the inventory; neither is checked here.
void TowerItemMergeElement::SetupView() {
    const IReadOnlyInventoryItem& item = PlayerDataController::Instance()->Inventory().GetItem(_itemInstanceId);
    Show(item.ItemId(), item.Level());
}

// Leaves the instance id and click connection as they were, so a card used this way should also be
// made not interactable.
void TowerItemMergeElement::SetPreview(const ItemId& itemId, int level) { Show(itemId, level); }

void TowerItemMergeElement::Show(const ItemId& itemId, int level) {
    const GameConfiguration& config = *GameConfiguration::Instance();
    // The item leads to its related tower, which gives the picture, and to its tier, which gives
    // the frame.
    const auto& towerItem = config.ItemConfiguration().GetSpecificationOfItem<TowerItemSpecification>(itemId);
    const std::string& icon = config.BuildingConfiguration().GetSpecificationOfTower(towerItem.RelatedTower).Icon;
    if (Image* i = _towerImage.Get()) i->SetSprite(icon);
    // The shadow is the same picture, darkened by the colour set in Build.
    if (Image* i = _towerShadowImage.Get()) i->SetSprite(icon);
    if (Image* i = _rarityFrameImage.Get()) i->SetSprite(config.ItemConfiguration().GetSpecificationOfTier(towerItem.Tier).FrameIcon);
    if (engine::ui::Text* t = _levelText.Get()) t->SetText(fmt::format("Level {0}", level));
}

engine::ui::RectTransform* TowerItemMergeElement::RectTransform() const { return gameObject()->GetComponent<engine::ui::RectTransform>(); }

// Follows the position tween alone; the resize starts with it and lasts as long.
bool TowerItemMergeElement::IsMoving() const { return _moveTween && _moveTween->IsActive(); }

void TowerItemMergeElement::MoveToMergeSlotAndScale(const glm::vec2& targetScreenPoint, const glm::vec2& targetSize,
                                                    std::function<void()> onComplete) {
    // An unfinished flight is completed rather than killed, so the card first lands where it was
    // going and the new flight starts from there.
    if (_moveTween && _moveTween->IsActive()) _moveTween->Complete();
    if (_scaleTween && _scaleTween->IsActive()) _scaleTween->Complete();
    engine::ui::RectTransform* rt = RectTransform();
    // The screen point is turned into an anchored position for the card as it is now, so its
    // parent and anchors must not change during the flight.
    const glm::vec2 target = engine::ui::RectTransformUtility::AnchoredPositionForScreenPoint(*rt, targetScreenPoint);
    _moveTween = engine::ui::UITweens::AnchorPos(*rt, target, MergeLayout::MoveDuration);
    // The callback hangs on the move alone, so it is given once for the pair of tweens.
    _moveTween->SetLink(this).OnComplete(std::move(onComplete));
    _scaleTween = engine::ui::UITweens::SizeDelta(*rt, targetSize, MergeLayout::MoveDuration);
    _scaleTween->SetLink(this);
}

void TowerItemMergeElement::SetStatusToDefault() {
    ToggleCheckmark(false);
    ToggleGreyOutImage(false);
    ToggleInteraction(true);
}

// Ticked, greyed and closed to presses, so a chosen card cannot be chosen twice.
void TowerItemMergeElement::SetStatusToSelected() {
    ToggleCheckmark(true);
    ToggleGreyOutImage(true);
    ToggleInteraction(false);
}

// Greyed like a selected card, but without the tick.
void TowerItemMergeElement::SetStatusToDisabled() {
    ToggleCheckmark(false);
    ToggleGreyOutImage(true);
    ToggleInteraction(false);
}

// Looks the same as the default status; the difference is that presses are off.
void TowerItemMergeElement::SetStatusToNotInteractable() {
    ToggleCheckmark(false);
    ToggleGreyOutImage(false);
    ToggleInteraction(false);
}

void TowerItemMergeElement::ToggleCheckmark(bool isEnabled) {
    if (engine::Object* o = _checkMark.Get()) o->SetActive(isEnabled);
}

void TowerItemMergeElement::ToggleGreyOutImage(bool isEnabled) {
    if (engine::Object* o = _greyOutImage.Get()) o->SetActive(isEnabled);
}

void TowerItemMergeElement::ToggleInteraction(bool isEnabled) {
    if (engine::ui::Button* b = _self.Get()) b->SetInteractable(isEnabled);
}

// Shared tween pointers are dropped after the kill, so IsMoving gives false afterwards.
void TowerItemMergeElement::KillTweens() {
    // Killed, not completed: a card that goes mid-flight never lands.
    if (_moveTween) _moveTween->Kill();
    if (_scaleTween) _scaleTween->Kill();
    _moveTween.reset();
    _scaleTween.reset();
}

void TowerItemMergeElement::OnDestroy() { KillTweens(); }

TowerItemMergeElement* TowerItemMergeElement::Build(engine::Object* parent) {
    const glm::vec2 size = MergeLayout::ElementSize;
    Image* frame = engine::ui::Widgets::CreatePanel(parent, "TowerItemMergeElement", glm::vec4(1.0f), MenuLook::SmallRadius);
    frame->rectTransform()->SetSizeDelta(size);
    frame->SetShadow(glm::vec4(0.0f, 0.0f, 0.0f, 0.4f), 8.0f, {0.0f, -4.0f});
    auto* le = frame->gameObject()->AddComponent<engine::ui::LayoutElement>();
    // Preferred sizes tell a layout group how much room to give the card.
    le->preferredWidth = size.x;
    le->preferredHeight = size.y;
    auto* button = frame->gameObject()->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(frame);
    auto* element = frame->gameObject()->AddComponent<TowerItemMergeElement>();
    element->_self.Reset(button);
    element->_rarityFrameImage.Reset(frame);
    engine::Object* f = frame->gameObject();
    // Parts are anchored to the card's share, so a flight that resizes it keeps its look.
    Image* shadow = MenuLook::Picture(f, "TowerShadowImage", "", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Shares of the parent, not units: on a 108 wide card the shadow spans about 17 to 95. The
    // zero size given above adds nothing to that span.
    shadow->rectTransform()->SetAnchors({0.16f, 0.33f}, {0.88f, 0.9f});
    shadow->rectTransform()->SetAnchoredPosition({3.0f, -3.0f});
    shadow->SetColor(glm::vec4(0.0f, 0.0f, 0.0f, 0.4f));
    element->_towerShadowImage.Reset(shadow);
    Image* tower = MenuLook::Picture(f, "TowerImage", "", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // The picture takes 72 percent of the width, about 78 of 108 units, and grows or shrinks with
    // the card during the resize.
    tower->rectTransform()->SetAnchors({0.14f, 0.34f}, {0.86f, 0.91f});
    element->_towerImage.Reset(tower);
    engine::ui::Text* level = MenuLook::Label(f, "LevelText", "", 18.0f, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, MenuLook::TextColor());
    // The label ends at 28 percent of the height, below the picture, which begins at 34.
    level->rectTransform()->SetAnchors({0.05f, 0.04f}, {0.95f, 0.28f});
    level->SetShadow(true, glm::vec4(0.0f, 0.0f, 0.0f, 0.7f), 1.5f);
    element->_levelText.Reset(level);
    // Made after the picture and label so that it draws over them, and before the tick so that the
    // tick stays bright.
    Image* grey = engine::ui::Widgets::CreatePanel(f, "GreyOutImage", glm::vec4(0.05f, 0.06f, 0.1f, 0.62f), MenuLook::SmallRadius);
    grey->rectTransform()->Stretch();
    grey->SetRaycastTarget(false);
    element->_greyOutImage.Reset(grey->gameObject());
    Image* check = engine::ui::Widgets::CreatePanel(f, "CheckMark", MenuLook::GoodColor(), 20.0f, true);
    // Held to the upper right corner and moved 6 units out both ways, so the badge overhangs the
    // card.
    check->rectTransform()->Place({1.0f, 1.0f}, {6.0f, 6.0f}, {40.0f, 40.0f});
    check->SetRaycastTarget(false);
    Image* tick = engine::ui::Widgets::CreatePanel(check->gameObject(), "Tick", MenuLook::TextColor(), 0.0f);
    tick->rectTransform()->Stretch();
    tick->SetIcon("\xE2\x9C\x94", 0.6f); // ✔
    tick->SetRaycastTarget(false);
    // The reference is to the badge's object; its tick is a child, so both show and hide together.
    element->_checkMark.Reset(check->gameObject());
    return element;
}

} // namespace varnok
