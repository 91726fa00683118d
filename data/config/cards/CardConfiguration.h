#pragma once

#include "core/utils/CollectionExtensions.h"
#include "data/config/ConfigurationAsset.h"
#include "data/config/cards/CardSpecification.h"
#include "data/resource/Resource.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace varnok {

// The battle cards and how they are offered.
class CardConfiguration : public ConfigurationAsset {
public:
    using CardPredicate = std::function<bool(const CardSpecification&)>;

    CardConfiguration() : ConfigurationAsset("CardConfiguration") {}

    // Cards offered at a card stage.
    int BaseCardCount = 0;
    Resource _cardRefreshCost;
    std::vector<CardTypeSpecification> _typeSpecifications;
    std::vector<std::shared_ptr<const BuildingCardSpecification>> _buildingCardSpecifications;
    std::vector<std::shared_ptr<const BoostCardSpecification>> _boostCardSpecifications;

    const Resource& CardRefreshCost() const { return _cardRefreshCost; }

    // Every boost card, then every building card: a card id in both arrays is found as a boost.
    void BuildAllCards();
    const std::vector<std::shared_ptr<const CardSpecification>>& AllCards() const { return _allCards; }

    const CardTypeSpecification& GetSpecificationOfType(CardType type) const;
    const BuildingId& GetBuildingIdOfCard(const CardId& cardId) const;
    const BoostId& GetBoostIdOfCard(const CardId& cardId) const;
    const CardSpecification& GetCardSpecification(const CardId& cardId) const;
    const CardId& GetCardIdOfTower(const BuildingId& buildingId) const;
    std::vector<std::shared_ptr<const CardSpecification>> GetCards(const CardPredicate& predicate) const;
    // A uniformly drawn card among those that satisfy the predicate; std::invalid_argument
    // when none does, since an offer cannot be made from nothing.
    CardId GetRandomCardId(const CardPredicate& predicate) const;
    CardId GetRandomBuildingCardId() const;

    template <class T>
    static bool TryGetCard(const std::vector<std::shared_ptr<const T>>& cards, const varnok::CardId& cardId,
                           std::shared_ptr<const T>& card) {
        for (const auto& c : cards) {
            if (c->CardId == cardId) {
                card = c;
                return true;
            }
        }
        card.reset();
        return false;
    }
    // A uniformly drawn card of the array; std::invalid_argument for an empty one.
    template <class T>
    static varnok::CardId GetRandomCardId(const std::vector<std::shared_ptr<const T>>& cards) {
        if (cards.empty()) throw std::invalid_argument("There is no card to draw from.");
        return CollectionExtensions::GetRandomElement(cards)->CardId;
    }

private:
    std::vector<std::shared_ptr<const CardSpecification>> _allCards;
};

} // namespace varnok
