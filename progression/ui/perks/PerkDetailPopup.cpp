/*
 * Shows a bubble above a pressed perk with its description and, if the perk can be bought, a buy
 * button with the price. Build assembles the parts, and Initialize must follow to shrink the
 * bubble out of sight and connect the button. Show places the bubble, fills it and scales it up;
 * Hide scales it down again while the object stays active. A press on the button goes to
 * PerkManager, and the callback given to Initialize runs if the unlock succeeds.
 */
#include "progression/ui/perks/PerkDetailPopup.h"

#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "progression/perks/PerkManager.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/perks/PerkElement.h"
#include "progression/ui/perks/PerksLayout.h"

#include <algorithm>

namespace varnok {

// The old connection is dropped first, so calling this again does not make one press count twice.
void PerkBuyButton::Initialize(std::function<void()> perkBoughtCallback) {
    _perkBoughtCallback = std::move(perkBoughtCallback);
    _clickConnection.Disconnect();
    if (_self) _clickConnection = _self->Clicked.Subscribe([this] { OnClicked(); });
}

// A cost of 50 gems reads "x50" with the gem icon on and the coin icon off. Whether the player can
// pay is checked at this moment; a balance that changes while the bubble is open shows at the next
// call.
void PerkBuyButton::Toggle(bool show, const Resource& cost, const PerkId& perkId) {
    gameObject()->SetActive(show);
    _perkId = perkId;
    if (!show) return;
    if (_priceText) _priceText->SetText("x" + std::to_string(cost.Amount()));
    if (_coinIcon) _coinIcon->gameObject()->SetActive(cost.Type() == ResourceType::Coin);
    if (_gemIcon) _gemIcon->gameObject()->SetActive(cost.Type() == ResourceType::Gem);
    PlayerDataController* player = PlayerDataController::Instance();
    if (_self) _self->SetInteractable(player && player->Inventory().Currencies().HasEnough(cost));
}

void PerkBuyButton::OnClicked() {
    PerkManager* perks = PerkManager::Instance();
    if (!perks || !perks->TryUnlockPerk(_perkId)) return;
    // Hidden before the callback runs, so a callback that shows the popup again has the last word
    // on the button.
    gameObject()->SetActive(false);
    if (_perkBoughtCallback) _perkBoughtCallback();
}

void PerkDetailPopup::Initialize(std::function<void()> onPerkBoughtCallback) {
    if (_buyButton) _buyButton->Initialize(std::move(onPerkBoughtCallback));
    transform().SetLocalScale(glm::vec3(0.0f));
    _shown = false;
}

// Calling this while the bubble is open moves it to the new perk and plays the opening from zero
// again. The opened event is then raised again too, without a closed event in between.
void PerkDetailPopup::Show(const PerkElement& showOn, bool isUnlocked, bool buyable, const PerkId& perkId, const Resource& cost,
                           const std::string& description) {
    auto* self = gameObject()->GetComponent<engine::ui::RectTransform>();
    auto* on = showOn.gameObject()->GetComponent<engine::ui::RectTransform>();
    if (self && on) {
        // Taking over the perk's anchors lets its anchored position be used directly for the
        // bubble.
        self->SetAnchors(on->AnchorMin(), on->AnchorMax());
        glm::vec2 at = on->AnchoredPosition() + glm::vec2(0.0f, on->Size().y * PerksLayout::BubbleRise);
        // Kept inside the tab's width, so that no side is cut off at the screen's edge.
        if (engine::ui::RectTransform* area = self->ParentRect()) {
            // Half is how far the bubble's centre may lie from the middle of the area. For an area
            // of 1000, a bubble of 400 and a margin of 20 it is 280. A perk anchored at the left
            // edge has centre -500; at x 100 it sits at -400, is clamped to -280, and becomes 220
            // relative to its anchor.
            const float half = area->Size().x * 0.5f - self->Size().x * 0.5f - PerksLayout::BubbleMargin;
            const float centre = (on->AnchorMin().x - 0.5f) * area->Size().x;
            // An area too narrow for bubble and margins gives no valid range, and std::clamp
            // requires the lower bound not to exceed the upper.
            if (half > 0.0f) at.x = std::clamp(at.x + centre, -half, half) - centre;
        }
        self->SetAnchoredPosition(at);
    }
    _shown = true;
    Animate(0.0f, 1.0f);
    if (_buyButton) _buyButton->Toggle(buyable && !isUnlocked, cost, perkId);
    if (_description) _description->SetText(description);
    OpenedForTutorial.Raise();
}

// The flag lets repeated calls raise the closed event once per opening, and it is cleared before
// the event so that a listener calling Hide returns at once.
void PerkDetailPopup::Hide() {
    if (!_shown) return;
    _shown = false;
    ClosedForTutorial.Raise();
    Animate(1.0f, 0.0f);
}

// Stops the previous tween so that two do not write the scale together. It starts from the given
// value, not the current one: a Hide halfway through opening shrinks from 1.
void PerkDetailPopup::Animate(float from, float to) {
    if (_toggleAnimationTween) _toggleAnimationTween->Kill();
    transform().SetLocalScale(glm::vec3(from));
    _toggleAnimationTween = engine::Tweens::Scale(transform(), to, _toggleAnimationDuration);
}

void PerkDetailPopup::OnDestroy() {
    if (_toggleAnimationTween) _toggleAnimationTween->Kill();
    _toggleAnimationTween.reset();
}

PerkDetailPopup* PerkDetailPopup::Build(engine::Object* parent) {
    engine::ui::Image* card =
        MenuLook::CardPanel(parent, "PerkDetailPopup", {0.5f, 0.0f}, {0.0f, 0.0f}, PerksLayout::BubbleSize, MenuLook::CardLightColor());
    // The bottom centre is the fixed point, so the bubble grows upwards from the perk. The
    // clamping in Show also counts on the horizontal centre.
    card->rectTransform()->SetPivot({0.5f, 0.0f});
    card->SetOutline(engine::ui::Rgb(0xFFFFFF, 0.12f), 2.0f);
    // A control of its own, so that a press anywhere on the bubble keeps it open.
    card->gameObject()->AddComponent<engine::ui::Selectable>();
    auto* bubble = card->gameObject()->AddComponent<PerkDetailPopup>();
    bubble->_description.Reset(MenuLook::Label(card->gameObject(), "Description", "", 26.0f, {0.5f, 1.0f}, {0.0f, -14.0f},
                                               {PerksLayout::BubbleSize.x - 28.0f, 80.0f}, MenuLook::TextColor()));

    engine::ui::Button* buy = MenuLook::ColorButton(card->gameObject(), "PerkBuyButton", "", {0.5f, 0.0f}, {0.0f, 18.0f},
                                                    PerksLayout::BuyButtonSize, MenuLook::GoodColor());
    // Sits on the button's own object, so switching that object off hides price and icons with it.
    auto* buyButton = buy->gameObject()->AddComponent<PerkBuyButton>();
    buyButton->_self.Reset(buy);
    const float iconSize = 40.0f;
    // Both icons share one place; Toggle shows the one that matches the cost.
    buyButton->_coinIcon.Reset(MenuLook::Picture(buy->gameObject(), "CoinIcon", "Icons/Currencies/Coin", {0.5f, 0.5f}, {-52.0f, 0.0f},
                                                 glm::vec2(iconSize)));
    buyButton->_gemIcon.Reset(MenuLook::Picture(buy->gameObject(), "GemIcon", "Icons/Currencies/Gem", {0.5f, 0.5f}, {-52.0f, 0.0f},
                                                glm::vec2(iconSize)));
    buyButton->_priceText.Reset(MenuLook::Label(buy->gameObject(), "Price", "", 30.0f, {0.5f, 0.5f}, {22.0f, 0.0f}, {120.0f, 50.0f},
                                                MenuLook::TextColor()));
    bubble->_buyButton.Reset(buyButton);
    return bubble;
}

} // namespace varnok
