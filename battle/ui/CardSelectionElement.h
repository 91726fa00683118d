#pragma once

#include "battle/ui/CardRowSources.h"
#include "data/config/cards/CardType.h"
#include "data/ids/BuildingId.h"
#include "data/ids/CardId.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Object;
class Sequence;
} // namespace engine

namespace varnok {

class RefreshCardsButton;
class SelectionCard;

// The row of offered cards at each card stage. Cards open one after another; once the row has
// opened it takes one tap: the chosen card is reported (a tower or path card as the building it
// places, a boost card as itself) and further taps are ignored until the row opens again.
class CardSelectionElement : public engine::Component {
public:
    static constexpr float CardStepDuration = 0.1f;

    static inline engine::Event<const std::vector<SelectionCard*>&> CardsOpenedForTutorial;
    static inline engine::Event<> ACardSelectedForTutorial;

    engine::Event<const BuildingId&> BuildingCardSelected;
    engine::Event<const CardId&> BoostCardSelected;

    using CardTemplate = std::function<SelectionCard*(engine::Object* parent)>;
    CardTemplate _buildingCardTemplate;
    CardTemplate _boostCardTemplate;
    engine::Ref<engine::Object> _selectACardGroup;
    engine::Ref<RefreshCardsButton> _refreshCardsButton;
    // Holds the refresh control; a panel that offers no refresh (the tutorial) hides it.
    engine::Ref<engine::Object> _refreshArea;
    // Where the cards are made (a row layout); the element's own object when unset.
    engine::Ref<engine::Object> _cardParent;

    void Initialize();
    // The battle's answers for tiers and refreshes; kept, so they must outlive the row.
    void SetSources(CardRowSources sources);
    void SetupCards(const std::vector<CardId>& cardIds);
    void OpenCards();
    void CloseCards();
    void ToggleButtonsSubscription(bool subscribe);
    void OnLevelPanelOpened() {}
    void OnLevelPanelClosed();

    const std::vector<engine::Ref<SelectionCard>>& SelectionCards() const { return _selectionCards; }
    bool Subscribed() const { return _selectedConnection.Connected(); }
    bool Toggling() const;
    // Whether the row shows on the screen: its caption, or a card that is opening, open or closing.
    bool Showing() const;

    // The row's layout: caption, card strip and refresh control, under `parent`.
    static CardSelectionElement* Build(engine::Object* parent);

    std::string TypeName() const override { return "CardSelectionElement"; }

protected:
    void OnDestroy() override;

private:
    void OnCardSelected(const CardId& cardId, CardType cardType);
    void OnCardsRefreshed(const std::vector<CardId>& newCards);
    void PlayOpenTimeline();
    std::vector<SelectionCard*> LiveCards() const;

    std::vector<engine::Ref<SelectionCard>> _selectionCards;
    std::shared_ptr<engine::Sequence> _toggleSequence;
    engine::ScopedConnection _selectedConnection;
    CardRowSources _sources;
};

} // namespace varnok
