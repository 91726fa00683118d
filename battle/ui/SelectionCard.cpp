/*
 * Fills a card from the configuration, scales it in and out, and announces a press through a
 * static event shared by all cards. SetupCardData does the common part and then calls DoOnSetup,
 * where the derived classes choose the background and, for buildings, the tier text. Initialize
 * leaves the card at scale zero, so it stays unseen until OpenCard. The configuration must be
 * loaded before a card is set up, as its instance is used without a check.
 */
#include "battle/ui/SelectionCard.h"

#include "core/ui/UiSprites.h"
#include "data/config/GameConfiguration.h"
#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>

namespace varnok {

void SelectionCard::Initialize() { transform().SetLocalScale(glm::vec3(0.0f)); }

// Returns a reference to the member buffer, so the text holds until the next call. The four
// characters a, backslash, n, b become three; a lone backslash at the end is kept.
const std::string& SelectionCard::BuildEnvironmentText(const std::string& description) {
    _descriptionBuilder.clear();
    for (std::size_t i = 0; i < description.size(); ++i) {
        if (description[i] == '\\' && i + 1 < description.size() && description[i + 1] == 'n') {
            _descriptionBuilder += '\n';
            ++i;
        } else {
            _descriptionBuilder += description[i];
        }
    }
    return _descriptionBuilder;
}

// The type is written with its namespace because the member function CardId() hides the name
// inside the class.
void SelectionCard::SetupCardData(const varnok::CardId& id) {
    _cardId = id;
    const CardSpecification& spec = GameConfiguration::Instance()->CardConfiguration().GetCardSpecification(id);
    if (engine::ui::Text* text = _descriptionText.Get()) text->SetText(BuildEnvironmentText(spec.UIData.Description));
    // Must be stored before DoOnSetup, which looks up the background by CardType().
    _cardType = spec.UIData.Type;
    if (engine::ui::Image* icon = _iconImage.Get()) UiSprites::Apply(*icon, spec.UIData.Icon);
    DoOnSetup(id);
}

void SelectionCard::SetupBackground(const std::string& sprite) {
    if (engine::ui::Image* background = _backgroundImage.Get()) {
        UiSprites::Apply(*background, sprite);
        // The picture of a background is its colour; its corners and shadow stay the card's.
        background->SetIcon("");
    }
}

void SelectionCard::OpenCard() {
    // A tween still running from CloseCard would otherwise pull the scale the other way.
    if (_toggleAnimationTween) _toggleAnimationTween->Kill();
    transform().SetLocalScale(glm::vec3(0.0f));
    _toggleAnimationTween = engine::Tweens::Scale(transform(), glm::vec3(1.0f), CardOpenCloseTime())
                                ->SetEase(engine::Ease::OutBounce)
                                .OnStart([this] { Interactable = true; })
                                .Ptr();
}

void SelectionCard::CloseCard() {
    if (_toggleAnimationTween) _toggleAnimationTween->Kill();
    // Shrinks from the current scale, so closing a half-opened card does not jump.
    _toggleAnimationTween = engine::Tweens::Scale(transform(), glm::vec3(0.0f), CloseDuration)->Ptr();
}

void SelectionCard::OnPointerDown(engine::ui::PointerEventData&) {
    if (!Interactable) return;
    OnSelected.Raise(_cardId, _cardType);
}

void SelectionCard::OnDestroy() {
    // The tween works on this card's transform and its start callback captures this, so it must
    // not outlive the card.
    if (_toggleAnimationTween) _toggleAnimationTween->Kill();
}

void BoostSelectionCard::DoOnSetup(const varnok::CardId&) {
    SetupBackground(GameConfiguration::Instance()->CardConfiguration().GetSpecificationOfType(CardType()).BackgroundImage);
}

void BuildingSelectionCard::DoOnSetup(const varnok::CardId& id) {
    const GameConfiguration& config = *GameConfiguration::Instance();
    const BuildingId& building = config.CardConfiguration().GetBuildingIdOfCard(id);
    engine::ui::Text* tierText = _cardTierText.Get();
    switch (config.BuildingConfiguration().GetPlaceableBuildingType(building)) {
    case PlaceableBuildingType::Tower: {
        // Without a TierOfCard function the card falls back to the None tier.
        const ItemTier tier = TierOfCard ? TierOfCard(id) : ItemTier::None;
        const ItemTierSpecification& tierSpec = config.ItemConfiguration().GetSpecificationOfTier(tier);
        if (tierText) {
            std::string name = ToString(tier);
            // Through unsigned char, because std::toupper is undefined for negative values other
            // than EOF.
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            tierText->SetText(name);
            tierText->SetColor(tierSpec.TextColor);
            // Undoes the hiding done by the path case when one card object is set up again.
            tierText->gameObject()->SetActive(true);
        }
        SetupBackground(tierSpec.CardBackground);
        break;
    }
    case PlaceableBuildingType::Path:
        SetupBackground(config.CardConfiguration().GetSpecificationOfType(CardType()).BackgroundImage);
        if (tierText) tierText->gameObject()->SetActive(false);
        break;
    // Other building types keep the background and tier text they had.
    default:
        break;
    }
}

} // namespace varnok
