/*
 * Decides which cards the player is offered in a battle and restores the boosts of a resumed
 * level. Initialization picks one selector by the level type of the selected world, so it must run
 * before the first offer is drawn. The campaign and daily selectors take a fresh snapshot of the
 * battle for each offer, then fill it slot by slot through CardDraw::FillSlot, which keeps the
 * cards distinct. Wave starts and both kinds of refresh end in DrawOffer.
 */
#include "battle/cards/CardManager.h"

#include "battle/SystemTemplate.h"
#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/building/BattleTowers.h"
#include "battle/building/BuildingManager.h"
#include "battle/level/LevelManager.h"
#include "battle/level/VarnokLevelBehaviour.h"
#include "core/utils/CollectionExtensions.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "data/stats/BattleStatsController.h"
#include "engine/Debug.h"
#include "progression/perks/PerkManager.h"
#include "services/ads/TvkAdController.h"

#include <algorithm>
#include <stdexcept>

namespace varnok {

namespace {
const engine::TemplateRegistration registration = SystemTemplate<CardManager>("CardManager");

// The most draws a slot makes before it takes a remaining card directly; with at least one
// card left, the redraws end long before this.
constexpr int MaximumDrawsPerSlot = 1000;

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Empty when there is no player data or no world is selected.
std::string WorldToPlay() {
    PlayerDataController* playerData = PlayerDataController::Instance();
    if (!playerData || !playerData->HasPlayerData()) return {};
    return playerData->GetSelectedWorldToPlay().value_or(std::string());
}

const CardConfiguration& Cards() { return GameConfiguration::Current().CardConfiguration(); }

// Checks for an empty match first, so GetRandomElement is not handed an empty list; callers treat
// nullopt as a draw that gave nothing.
std::optional<CardId> RandomCardWhere(const CardConfiguration::CardPredicate& rule) {
    const auto matching = Cards().GetCards(rule);
    if (matching.empty()) return std::nullopt;
    return CollectionExtensions::GetRandomElement(matching)->CardId;
}

std::vector<CardId> CardsWhere(const CardConfiguration::CardPredicate& rule) {
    std::vector<CardId> out;
    for (const auto& card : Cards().GetCards(rule)) out.push_back(card->CardId);
    return out;
}

std::optional<CardId> RandomOf(const std::vector<CardId>& cards) {
    if (cards.empty()) return std::nullopt;
    return CollectionExtensions::GetRandomElement(cards);
}

// A boost card that may be offered: not the repair while the base is whole, and a tower boost
// only for a tower of this battle.
bool BoostRule(const CardSpecification& card, const std::vector<BuildingId>& towers, bool baseAtFullHp) {
    // The rule is run over cards of other kinds too; for those the cast gives null and they are
    // refused.
    const auto* boost = dynamic_cast<const BoostCardSpecification*>(&card);
    if (!boost) return false;
    if (baseAtFullHp && boost->BoostId == BoostId::RepairBaseBy100HpBoost) return false;
    BuildingId related;
    // related is read only when IsTowerBoost returns true; a boost tied to no tower passes
    // whatever the battle's towers are.
    if (GameConfiguration::Current().BoostConfiguration().IsTowerBoost(boost->BoostId, related)) return Contains(towers, related);
    return true;
}

// A building card: a path piece, or with r >= 0.6 one of the battle's tower cards.
bool BuildingRule(const CardSpecification& card, float r, const std::vector<CardId>& towerCards) {
    const auto* building = dynamic_cast<const BuildingCardSpecification*>(&card);
    if (!building) return false;
    // Anything that is not a tower passes at every r. With r = 0.3 only such pieces match; with r
    // = 0.7 the battle's tower cards match as well.
    if (!GameConfiguration::Current().BuildingConfiguration().FindTower(building->BuildingToPlace)) return true;
    return r >= 0.6f && Contains(towerCards, card.CardId);
}

std::vector<CardId> TowerCardsOf(const std::vector<BuildingId>& towers) {
    std::vector<CardId> out;
    for (const BuildingId& tower : towers) out.push_back(Cards().GetCardIdOfTower(tower));
    return out;
}

// Keeps the order of a and appends what it lacks: {A, B} and {B, C} give {A, B, C}.
std::vector<CardId> Union(std::vector<CardId> a, const std::vector<CardId>& b) {
    for (const CardId& c : b) {
        if (!Contains(a, c)) a.push_back(c);
    }
    return a;
}
} // namespace

// Appends exactly one card not yet in the offer, or returns false and leaves the offer as it was
// when eligible() has nothing new. eligible() should list every card draw can return, otherwise a
// slot may be given up while a card could still be drawn.
bool CardDraw::FillSlot(std::vector<CardId>& offer, const SlotDraw& draw, const Eligible& eligible,
                        const std::function<float()>& random) {
    std::vector<CardId> left = eligible();
    std::erase_if(left, [&](const CardId& c) { return Contains(offer, c); });
    if (left.empty()) return false;
    // Redrawing with a new random value keeps the odds set by draw. An empty draw and a card
    // already offered both just use up an attempt: with A offered, draws of A, nothing, B append B
    // on the third.
    for (int attempt = 0; attempt < MaximumDrawsPerSlot; ++attempt) {
        const std::optional<CardId> card = draw(random());
        if (card && !Contains(offer, *card)) {
            offer.push_back(*card);
            return true;
        }
    }
    offer.push_back(CollectionExtensions::GetRandomElement(left));
    return true;
}

CardManager::DrawContext CardManager::BattleContext() {
    DrawContext context;
    context.CardCount = CurrentCardCount();
    BuildingManager* buildings = BuildingManager::Instance();
    context.AnyTowerPlaced = buildings && buildings->AnyTowerPlaced();
    BaseBuildingBehaviour* base = buildings ? buildings->BaseBuilding() : nullptr;
    // Without a base this is false, so the repair boost is not held back.
    context.BaseAtFullHp = base && base->AtFullHp();
    context.RandomValue = [] { return CollectionExtensions::Random().Value(); };
    return context;
}

int CardManager::CurrentCardCount() {
    PerkManager* perks = PerkManager::Instance();
    return Cards().BaseCardCount + (perks && perks->IsUnlocked(PerkId::CardFourth) ? 1 : 0);
}

// Members are initialized in declaration order, not in the order written here.
// _selectableTowerCards must stay declared before _selectableBuildings, because it reads
// deckTowers before that is moved away.
CampaignCardSelector::CampaignCardSelector(std::vector<BuildingId> deckTowers, std::function<CardManager::DrawContext()> context)
    : _selectableTowerCards(TowerCardsOf(deckTowers)), _selectableBuildings(std::move(deckTowers)), _context(std::move(context)) {}

std::vector<CardId> CampaignCardSelector::GetCards() {
    const CardManager::DrawContext c = _context();
    std::vector<CardId> offer;
    const auto& towerCards = _selectableTowerCards;
    const auto& towers = _selectableBuildings;
    auto boost = [&](const CardSpecification& card) { return BoostRule(card, towers, c.BaseAtFullHp); };
    for (int slot = 0; slot < c.CardCount; ++slot) {
        bool filled = false;
        // The first slot draws only from the battle's tower cards, so an offer that is not empty
        // starts with a tower.
        if (slot == 0) {
            filled = CardDraw::FillSlot(offer, [&](float) { return RandomOf(towerCards); }, [&] { return towerCards; }, c.RandomValue);
        } else {
            auto draw = [&](float r) -> std::optional<CardId> {
                // With a tower placed, r = 0.1 draws a boost. With none placed, the same r falls
                // through to the building rule, where it is too low for tower cards.
                if (r < 0.25f && c.AnyTowerPlaced) return RandomCardWhere(boost);
                return RandomCardWhere([&](const CardSpecification& card) { return BuildingRule(card, r, towerCards); });
            };
            auto eligible = [&] {
                // Passing 1.0 clears the 0.6 threshold, so this lists the building cards that any
                // r could reach. Boosts join under the same condition as in the draw.
                std::vector<CardId> all = CardsWhere([&](const CardSpecification& card) { return BuildingRule(card, 1.0f, towerCards); });
                return c.AnyTowerPlaced ? Union(std::move(all), CardsWhere(boost)) : all;
            };
            filled = CardDraw::FillSlot(offer, draw, eligible, c.RandomValue);
        }
        // The offer then stays shorter than CardCount, and is empty if there are no tower cards
        // for the first slot.
        if (!filled) break;
    }
    return offer;
}

// The reverse dependency of the campaign selector: the cards are built from _selectableTowers, so
// that member must be declared first.
DailyChallengeCardSelector::DailyChallengeCardSelector(std::vector<BuildingId> dailyTowers,
                                                       std::function<CardManager::DrawContext()> context)
    : _selectableTowers(std::move(dailyTowers)), _selectableTowerCards(TowerCardsOf(_selectableTowers)), _context(std::move(context)) {}

std::vector<CardId> DailyChallengeCardSelector::GetCards() {
    const CardManager::DrawContext c = _context();
    std::vector<CardId> offer;
    const auto& towerCards = _selectableTowerCards;
    auto boost = [&](const CardSpecification& card) { return BoostRule(card, _selectableTowers, c.BaseAtFullHp); };
    for (int slot = 0; slot < c.CardCount; ++slot) {
        auto draw = [&](float r) -> std::optional<CardId> {
            // Later slots give a tower card for r below 0.25 and a boost otherwise, whether or not
            // a tower is placed. If no boost qualifies, the draw comes back empty and FillSlot
            // tries again until a low r picks a tower.
            if (slot == 0 || r < 0.25f) return RandomOf(towerCards);
            return RandomCardWhere(boost);
        };
        auto eligible = [&] { return slot == 0 ? towerCards : Union(towerCards, CardsWhere(boost)); };
        if (!CardDraw::FillSlot(offer, draw, eligible, c.RandomValue)) break;
    }
    return offer;
}

void CardManager::OnInitialize() {
    const GameConfiguration& configuration = GameConfiguration::Current();
    const LevelType type = configuration.LevelConfiguration().GetWorldSpecification(WorldToPlay()).LevelType;
    switch (type) {
    case LevelType::Campaign: _cardSelector = std::make_unique<CampaignCardSelector>(TowerKindsOfBattle()); break;
    case LevelType::Tutorial: _cardSelector = std::make_unique<TutorialCardSelector>(); break;
    case LevelType::DailyChallenge:
        _cardSelector = std::make_unique<DailyChallengeCardSelector>(TowerKindsOfBattle());
        break;
    default: throw std::out_of_range("No card selection for level type " + std::to_string(static_cast<int>(type)) + ".");
    }
    // Cleared before the restore below, which appends, so initializing again does not pile up old
    // entries.
    _selectedBoostCards.clear();
    _selectedBoostCards.reserve(16);
    if (VarnokLevelBehaviour* level = LevelManager::RunningLevel()) {
        if (const UnfinishedLevelData* record = level->RestoredRecord()) SetInitialBoostCards(record->SelectedBoostCards);
    }
}

std::vector<CardId> CardManager::DrawOffer() {
    std::vector<CardId> offer = _cardSelector->GetCards();
    // The log shows what each stage offered, so a replayed touch file can be checked draw by draw.
    std::string line = "Cards offered:";
    for (const CardId& card : offer) line += " " + card.ToString();
    engine::Debug::Log(line);
    return offer;
}

std::vector<CardId> CardManager::GetWaveStartCards() { return DrawOffer(); }

bool CardManager::CanRefreshCardsWithCurrency() const {
    PlayerDataController* playerData = PlayerDataController::Instance();
    if (!playerData || !playerData->HasPlayerData()) return false;
    try {
        return playerData->Inventory().Currencies().HasEnough(Cards().CardRefreshCost());
    } catch (const std::out_of_range&) {
        return false;
    }
}

std::vector<CardId> CardManager::RefreshCardsWithCurrency() {
    // Checked again here because the subtraction below has no check of its own in this code. An
    // empty result from this line means nothing was charged or drawn.
    if (!CanRefreshCardsWithCurrency()) return {};
    PlayerDataController::Instance()->Inventory().Currencies().SubtractUnsafe(Cards().CardRefreshCost());
    return DrawOffer();
}

bool CardManager::CanRefreshCardsWithRewardedAd() const {
    TvkAdController* ads = TvkAdController::Instance();
    return ads && ads->RewardedAdController().CurrentAdStatus() == AdStatus::Ready && WorldToPlay() != "Tutorial";
}

// Neither checks nor charges anything; the caller decides whether the refresh has been earned.
std::vector<CardId> CardManager::RefreshCards() { return DrawOffer(); }

// Only records the card; unlike SetInitialBoostCards, it does not touch the stats.
void CardManager::RegisterBoostCard(const CardId& cardId) { _selectedBoostCards.push_back(cardId); }

// Adds each boost's stat bonus again and records the card. A card listed twice is applied twice,
// and a second call with the same list would add all the bonuses once more.
void CardManager::SetInitialBoostCards(const std::vector<CardId>& cards) {
    const GameConfiguration& configuration = GameConfiguration::Current();
    BattleStatsController* stats = BattleStatsController::Instance();
    for (const CardId& card : cards) {
        const BoostId& boost = Cards().GetBoostIdOfCard(card);
        const auto [stat, amount] = configuration.BoostConfiguration().GetProvidedStatsBy(boost);
        // A boost without a valid stat, or a missing stats controller, skips the bonus, but the
        // card is still recorded.
        if (!stat.IsInvalid() && stats) stats->AddBonusStatValue(stat, amount);
        _selectedBoostCards.push_back(card);
    }
}

} // namespace varnok
