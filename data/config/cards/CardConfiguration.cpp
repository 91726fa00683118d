/*
 * Merges the boost and building cards into one list and serves lookups and random draws from it.
 * BuildAllCards has to run once both arrays are filled, and again after they change, because
 * GetCardSpecification, GetCards and the predicate draw read only the merged list. The lookups
 * that return a building, a boost or a tower's card scan their own array and do not depend on it.
 */
#include "data/config/cards/CardConfiguration.h"

#include <fmt/format.h>

namespace varnok {

void CardConfiguration::BuildAllCards() {
    // Clearing first makes a repeated build replace the list instead of appending to it. With 3
    // boost cards and 5 building cards, the building cards end up at indexes 3 to 7.
    _allCards.clear();
    _allCards.reserve(_boostCardSpecifications.size() + _buildingCardSpecifications.size());
    // Only the shared pointers are copied, so the merged list and the source arrays refer to the
    // same card objects.
    _allCards.insert(_allCards.end(), _boostCardSpecifications.begin(), _boostCardSpecifications.end());
    _allCards.insert(_allCards.end(), _buildingCardSpecifications.begin(), _buildingCardSpecifications.end());
}

const CardTypeSpecification& CardConfiguration::GetSpecificationOfType(CardType type) const {
    for (const auto& record : _typeSpecifications) {
        if (record.Type == type) return record;
    }
    throw std::invalid_argument(fmt::format("No entry for type [{0}] in [{1}]", ToString(type), "_typeSpecifications"));
}

const BuildingId& CardConfiguration::GetBuildingIdOfCard(const CardId& cardId) const {
    for (const auto& card : _buildingCardSpecifications) {
        if (card->CardId == cardId) return card->BuildingToPlace;
    }
    throw std::invalid_argument("No entry for CardId [" + cardId.ToString() + "] in [_buildingCardSpecifications]");
}

const BoostId& CardConfiguration::GetBoostIdOfCard(const CardId& cardId) const {
    for (const auto& card : _boostCardSpecifications) {
        if (card->CardId == cardId) return card->BoostId;
    }
    throw std::invalid_argument("No entry for CardId [" + cardId.ToString() + "] in [_boostCardSpecifications]");
}

const CardSpecification& CardConfiguration::GetCardSpecification(const CardId& cardId) const {
    for (const auto& card : _allCards) {
        if (card->CardId == cardId) return *card;
    }
    throw std::invalid_argument("No entry for CardId [" + cardId.ToString() + "] in [_allCards]");
}

// The reverse of GetBuildingIdOfCard. When several cards place the same building, the first one
// listed is returned.
const CardId& CardConfiguration::GetCardIdOfTower(const BuildingId& buildingId) const {
    for (const auto& card : _buildingCardSpecifications) {
        if (card->BuildingToPlace == buildingId) return card->CardId;
    }
    throw std::invalid_argument("No entry for Building Id [" + buildingId.ToString() + "] in [_buildingCardSpecifications]");
}

std::vector<std::shared_ptr<const CardSpecification>> CardConfiguration::GetCards(const CardPredicate& predicate) const {
    std::vector<std::shared_ptr<const CardSpecification>> cards;
    for (const auto& card : _allCards) {
        if (predicate(*card)) cards.push_back(card);
    }
    return cards;
}

CardId CardConfiguration::GetRandomCardId(const CardPredicate& predicate) const {
    auto cards = GetCards(predicate);
    if (cards.empty()) throw std::invalid_argument("No card of [_allCards] matches the rule of this draw.");
    // The id is returned by value because the filtered list is local and ends with this call.
    return CollectionExtensions::GetRandomElement(cards)->CardId;
}

CardId CardConfiguration::GetRandomBuildingCardId() const {
    // Checking here lets the message name the empty array; the template overload's own message
    // does not. The argument below is an array of cards, not a predicate, so that overload is the
    // one chosen.
    if (_buildingCardSpecifications.empty()) throw std::invalid_argument("There is no card in [_buildingCardSpecifications] to draw.");
    return GetRandomCardId(_buildingCardSpecifications);
}

} // namespace varnok
