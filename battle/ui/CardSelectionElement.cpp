/*
 * Fills, opens and closes the row of cards offered to the player and turns a tap into an event
 * with a building or a boost card. SetupCards makes the cards, OpenCards plays them in one by one,
 * and the last step of that timeline starts listening for taps. A refresh runs through the same
 * setup and opening again. The current timeline and the tap connection are the shared state:
 * starting a timeline kills the one before it, and a tap, a refresh, a close or destruction drops
 * the connection. SetupCards has to run before OpenCards, which animates just the cards already in
 * the slots.
 */
#include "battle/ui/CardSelectionElement.h"

#include "battle/ui/RefreshCardsButton.h"
#include "battle/ui/SelectionCard.h"
#include "data/config/GameConfiguration.h"
#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/Widgets.h"

namespace varnok {

namespace {

constexpr float CardWidth = 154.0f;
constexpr float CardHeight = 214.0f;
constexpr float CardGap = 14.0f;

// Lays out one card under `parent` and adds the T component last, once the widgets it refers to
// exist. Without `withTier` no tier label is made, so a BuildingSelectionCard built that way would
// hold an empty tier reference.
template <class T>
SelectionCard* BuildCard(engine::Object* parent, bool withTier) {
    const engine::ui::UITheme& theme = engine::ui::UITheme::Current();
    engine::ui::Image* background = engine::ui::Widgets::CreatePanel(parent, "Card", theme.panel, 20.0f, true);
    background->rectTransform()->SetSizeDelta({CardWidth, CardHeight});
    background->SetOutline({1.0f, 1.0f, 1.0f, 0.35f}, 3.0f);
    engine::Object* root = background->gameObject();
    engine::ui::Text* tier = nullptr;
    if (withTier) {
        tier = engine::ui::Widgets::CreateLabel(root, "Tier", "", 19.0f, theme.text, true);
        tier->rectTransform()->Place({0.5f, 1.0f}, {0.0f, -8.0f}, {CardWidth - 16.0f, 28.0f});
        tier->SetWrap(false);
        tier->SetShadow(true, {0.0f, 0.0f, 0.0f, 0.6f}, 1.5f);
    }
    engine::ui::Image* disc = engine::ui::Widgets::CreatePanel(root, "IconDisc", {0.0f, 0.0f, 0.0f, 0.22f}, 48.0f);
    disc->rectTransform()->Place({0.5f, 1.0f}, {0.0f, -38.0f}, {88.0f, 88.0f});
    // The disc, icon and strip take no taps, so a finger on them still reaches the card's
    // background.
    disc->SetRaycastTarget(false);
    engine::ui::RectTransform* iconRt = engine::ui::Widgets::CreateRect(disc->gameObject(), "Icon");
    // An inset of 6 on each side leaves the icon 88 - 12 = 76 units across.
    iconRt->Stretch(6.0f, 6.0f, 6.0f, 6.0f);
    auto* icon = iconRt->gameObject()->AddComponent<engine::ui::Image>();
    icon->SetRaycastTarget(false);
    // A dark strip under the description keeps it readable on any card background.
    engine::ui::Image* strip = engine::ui::Widgets::CreatePanel(root, "DescriptionStrip", {0.0f, 0.0f, 0.0f, 0.38f}, 12.0f);
    strip->rectTransform()->Place({0.5f, 0.0f}, {0.0f, 7.0f}, {CardWidth - 14.0f, 78.0f});
    strip->SetRaycastTarget(false);
    engine::ui::Text* description = engine::ui::Widgets::CreateLabel(strip->gameObject(), "Description", "", 17.0f, theme.text, true,
                                                                    engine::ui::TextAnchor::MiddleCenter);
    description->rectTransform()->Stretch(5.0f, 3.0f, 5.0f, 3.0f);
    description->SetBestFit(true, 11.0f);
    description->SetShadow(true, {0.0f, 0.0f, 0.0f, 0.6f}, 1.5f);
    T* card = root->AddComponent<T>();
    card->_backgroundImage.Reset(background);
    card->_iconImage.Reset(icon);
    card->_descriptionText.Reset(description);
    // Decided at compile time, so the other card type needs no _cardTierText member for this
    // template to build.
    if constexpr (std::is_same_v<T, BuildingSelectionCard>) card->_cardTierText.Reset(tier);
    return card;
}

} // namespace

// Hides the caption until the row has opened and connects the refresh button. The button is given
// the address of _sources and a callback that captures this element, so the element must outlive
// the button's use of both.
void CardSelectionElement::Initialize() {
    if (engine::Object* group = _selectACardGroup.Get()) group->SetActive(false);
    if (RefreshCardsButton* refresh = _refreshCardsButton.Get()) {
        refresh->SetSources(&_sources);
        refresh->Initialize([this](const std::vector<CardId>& cards) { OnCardsRefreshed(cards); });
    }
}

// The button points at the member itself, whose address does not change with the move. Cards get
// their tier answer in SetupCards, so cards already in the row keep the one they were made with.
void CardSelectionElement::SetSources(CardRowSources sources) {
    _sources = std::move(sources);
    if (RefreshCardsButton* refresh = _refreshCardsButton.Get()) refresh->SetSources(&_sources);
}

// Returns one entry per slot, in row order, and null for a slot without a card. Whoever receives
// the list has to check each pointer.
std::vector<SelectionCard*> CardSelectionElement::LiveCards() const {
    std::vector<SelectionCard*> cards;
    for (const auto& ref : _selectionCards) cards.push_back(ref.Get());
    return cards;
}

// Replaces the whole row: the old cards are destroyed and each id gets a card of its own, even if
// the same id comes twice. An empty list leaves an empty row.
void CardSelectionElement::SetupCards(const std::vector<CardId>& cardIds) {
    for (const auto& ref : _selectionCards) {
        if (SelectionCard* card = ref.Get()) engine::Object::Destroy(card->gameObject());
    }
    // Slots are sized up front so that slot i belongs to cardIds[i]. If no card can be made for an
    // id, its slot stays empty and its place in the row stays free.
    _selectionCards.assign(cardIds.size(), {});
    engine::Object* parent = _cardParent ? _cardParent.Get() : gameObject();
    const CardConfiguration& cards = GameConfiguration::Instance()->CardConfiguration();
    const float step = CardWidth + CardGap;
    for (std::size_t i = 0; i < cardIds.size(); ++i) {
        const CardSpecification& spec = cards.GetCardSpecification(cardIds[i]);
        // Every type other than Boost takes the building template, so tower and path cards share
        // one layout.
        const CardTemplate& make = spec.UIData.Type == CardType::Boost ? _boostCardTemplate : _buildingCardTemplate;
        SelectionCard* card = make ? make(parent) : nullptr;
        if (!card) continue;
        // Set before Initialize and SetupCardData, so the tier answer is in place when they run.
        // Boost cards fail the cast and get none.
        if (auto* building = dynamic_cast<BuildingSelectionCard*>(card)) building->TierOfCard = _sources.TierOfCard;
        if (auto* rt = card->gameObject()->GetComponent<engine::ui::RectTransform>()) {
            // Centres the row on the parent. The step is 154 + 14 = 168, so three cards sit at
            // -168, 0 and 168, and two at -84 and 84. The size() - 1 cannot wrap, because the loop
            // body runs only when there is at least one id.
            const float x = (static_cast<float>(i) - static_cast<float>(cardIds.size() - 1) * 0.5f) * step;
            rt->SetAnchoredPosition({x, 0.0f});
        }
        card->Initialize();
        card->SetupCardData(cardIds[i]);
        _selectionCards[i].Reset(card);
    }
}

bool CardSelectionElement::Toggling() const { return _toggleSequence && _toggleSequence->IsActive(); }

// A card counts while it is active and its x scale is above zero, so one that has shrunk to
// nothing no longer does. The caption is enough by itself, but nothing counts while the element or
// a parent is inactive.
bool CardSelectionElement::Showing() const {
    if (!gameObject()->ActiveInHierarchy()) return false;
    if (engine::Object* caption = _selectACardGroup.Get(); caption && caption->ActiveSelf()) return true;
    for (const engine::Ref<SelectionCard>& card : _selectionCards) {
        if (card && card->gameObject()->ActiveSelf() && card->transform().LocalScale().x > 0.0f) return true;
    }
    return false;
}

void CardSelectionElement::OpenCards() { PlayOpenTimeline(); }

void CardSelectionElement::PlayOpenTimeline() {
    if (_toggleSequence) _toggleSequence->Kill();
    auto sequence = engine::Tweens::NewSequence();
    for (const auto& ref : _selectionCards) {
        SelectionCard* card = ref.Get();
        if (!card) break;
        // A Ref rather than the raw pointer, because SetupCards may destroy the card before its
        // turn comes; the callback then finds null and does nothing.
        engine::Ref<SelectionCard> target(card);
        sequence->AppendInterval(CardStepDuration);
        sequence->AppendCallback([target] {
            if (SelectionCard* c = target.Get()) c->OpenCard();
        });
    }
    sequence->AppendInterval(SelectionCard::CardOpenCloseTime());
    // Taps are connected before CardsOpenedForTutorial goes out, so its listeners find a row that
    // already reacts to a selection.
    sequence->AppendCallback([this] {
        ToggleButtonsSubscription(true);
        if (engine::Object* group = _selectACardGroup.Get()) group->SetActive(true);
        if (RefreshCardsButton* refresh = _refreshCardsButton.Get()) refresh->Show();
        CardsOpenedForTutorial.Raise(LiveCards());
    });
    // Ties the timeline to this element, whose pointer the callback above captures.
    sequence->SetLink(this);
    _toggleSequence = sequence;
}

void CardSelectionElement::CloseCards() {
    if (RefreshCardsButton* refresh = _refreshCardsButton.Get()) refresh->Hide();
    // An opening timeline left running would reach its last callback during the close, and would
    // connect the taps and show the caption and refresh button again.
    if (_toggleSequence) _toggleSequence->Kill();
    // Taps stop as the close begins, not when its timeline gets its first frame.
    ToggleButtonsSubscription(false);
    if (engine::Object* group = _selectACardGroup.Get()) group->SetActive(false);
    auto sequence = engine::Tweens::NewSequence();
    for (const auto& ref : _selectionCards) {
        engine::Ref<SelectionCard> target(ref);
        sequence->AppendInterval(CardStepDuration);
        // A slot whose card was never made, or is gone, is passed over.
        sequence->AppendCallback([target] {
            if (SelectionCard* c = target.Get()) c->CloseCard();
        });
    }
    // Nothing follows this interval; it keeps the sequence, and with it Toggling(), active until
    // the last card has had time to close.
    sequence->AppendInterval(SelectionCard::CardOpenCloseTime());
    sequence->SetLink(this);
    _toggleSequence = sequence;
}

// Safe to repeat: a second subscribe keeps the existing connection, so one tap is not reported
// twice. OnSelected belongs to the class and not to a single card, so while connected this element
// hears selections from any SelectionCard, including one outside its own row.
void CardSelectionElement::ToggleButtonsSubscription(bool subscribe) {
    if (subscribe) {
        if (!_selectedConnection.Connected()) {
            _selectedConnection =
                SelectionCard::OnSelected.Subscribe([this](const CardId& id, CardType type) { OnCardSelected(id, type); });
        }
    } else {
        _selectedConnection = {};
    }
}

void CardSelectionElement::OnCardSelected(const CardId& cardId, CardType cardType) {
    // One card per opening: a second finger on another card in the same frame, or a second
    // tap before the row has closed, finds the row no longer listening.
    if (!_selectedConnection.Connected()) return;
    // Disconnected before any event is raised, so that a handler which selects again or reopens
    // the row does not meet the old connection, and nothing here undoes what it did.
    ToggleButtonsSubscription(false);
    ACardSelectedForTutorial.Raise();
    if (cardType == CardType::Boost) {
        BoostCardSelected.Raise(cardId);
    } else {
        // Listeners place buildings, so the card id is translated first; boost cards are passed on
        // under their own id.
        BuildingCardSelected.Raise(GameConfiguration::Instance()->CardConfiguration().GetBuildingIdOfCard(cardId));
    }
}

// Taps stop before the old cards are destroyed. The new row gets its taps and its refresh button
// back at the end of the opening timeline, just like a first offer.
void CardSelectionElement::OnCardsRefreshed(const std::vector<CardId>& newCards) {
    if (RefreshCardsButton* refresh = _refreshCardsButton.Get()) refresh->Hide();
    ToggleButtonsSubscription(false);
    SetupCards(newCards);
    PlayOpenTimeline();
}

void CardSelectionElement::OnLevelPanelClosed() { ToggleButtonsSubscription(false); }

void CardSelectionElement::OnDestroy() {
    if (_toggleSequence) _toggleSequence->Kill();
    ToggleButtonsSubscription(false);
}

CardSelectionElement* CardSelectionElement::Build(engine::Object* parent) {
    const engine::ui::UITheme& theme = engine::ui::UITheme::Current();
    engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(parent, "CardSelection");
    rt->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rt->SetPivot({0.5f, 0.0f});
    rt->SetSizeDelta({0.0f, 400.0f});
    rt->SetAnchoredPosition({0.0f, 100.0f});
    engine::Object* root = rt->gameObject();

    engine::ui::Image* caption = engine::ui::Widgets::CreatePanel(root, "SelectACard", {0.05f, 0.07f, 0.12f, 0.75f}, 22.0f, true);
    caption->rectTransform()->Place({0.5f, 1.0f}, {0.0f, -6.0f}, {300.0f, 50.0f});
    caption->SetRaycastTarget(false);
    engine::ui::Text* captionText = engine::ui::Widgets::CreateLabel(caption->gameObject(), "Text", "Choose a card", 26.0f, theme.accent, true);
    captionText->SetShadow(true, theme.panelShadow, 2.0f);

    engine::ui::RectTransform* strip = engine::ui::Widgets::CreateRect(root, "Cards");
    // Wide enough for three cards and the two gaps between them: 3 * 154 + 2 * 14 = 490.
    strip->Place({0.5f, 1.0f}, {0.0f, -68.0f}, {3.0f * CardWidth + 2.0f * CardGap, CardHeight});

    engine::ui::RectTransform* area = engine::ui::Widgets::CreateRect(root, "RefreshArea");
    area->Place({0.5f, 0.0f}, {0.0f, 4.0f}, {250.0f, 72.0f});
    RefreshCardsButton* refresh = RefreshCardsButton::Build(area->gameObject());
    refresh->gameObject()->GetComponent<engine::ui::RectTransform>()->Stretch();

    auto* element = root->AddComponent<CardSelectionElement>();
    element->_selectACardGroup.Reset(caption->gameObject());
    element->_refreshCardsButton.Reset(refresh);
    element->_refreshArea.Reset(area->gameObject());
    element->_cardParent.Reset(strip->gameObject());
    element->_buildingCardTemplate = [](engine::Object* p) { return BuildCard<BuildingSelectionCard>(p, true); };
    element->_boostCardTemplate = [](engine::Object* p) { return BuildCard<BoostSelectionCard>(p, false); };
    return element;
}

} // namespace varnok
