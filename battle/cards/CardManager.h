#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "data/ids/BuildingId.h"
#include "data/ids/CardId.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace varnok {

class CardSpecification;

// The cards of a card-selection stage: drawn by a strategy chosen by the level type,
// redrawn for currency or after a rewarded advertisement, and the stat boosts chosen in this
// battle, which a resumed level gets back.
class CardManager : public GameSystemBase<CardManager> {
public:
    // One way of drawing an offer.
    class CardSelector {
    public:
        virtual ~CardSelector() = default;
        virtual std::vector<CardId> GetCards() = 0;
    };

    // What a draw needs to know of the battle; the battle's own answers unless a test gives others.
    struct DrawContext {
        int CardCount = 0;
        bool AnyTowerPlaced = false;
        bool BaseAtFullHp = false;
        std::function<float()> RandomValue;
    };

    const std::vector<CardId>& SelectedBoostCards() const { return _selectedBoostCards; }
    CardSelector* Selector() const { return _cardSelector.get(); }
    static int CurrentCardCount();

    std::vector<CardId> GetWaveStartCards();
    bool CanRefreshCardsWithCurrency() const;
    // Pays the refresh cost and draws anew in one step; an empty offer, with nothing paid,
    // when the currencies do not cover it.
    std::vector<CardId> RefreshCardsWithCurrency();
    bool CanRefreshCardsWithRewardedAd() const;
    std::vector<CardId> RefreshCards();
    void RegisterBoostCard(const CardId& cardId);
    void SetInitialBoostCards(const std::vector<CardId>& cards);

    // The battle's answers for a draw.
    static DrawContext BattleContext();

protected:
    void OnInitialize() override;
    void OnShutdown() override {}

private:
    std::vector<CardId> DrawOffer();

    std::vector<CardId> _selectedBoostCards;
    std::unique_ptr<CardSelector> _cardSelector;
};

// Fills an offer slot by slot. A slot draws with a fresh random value and its rule, and draws
// again on a card already offered; when no card the slot could take is left, the offer ends
// there, shorter.
class CardDraw {
public:
    using SlotDraw = std::function<std::optional<CardId>(float r)>;
    using Eligible = std::function<std::vector<CardId>()>;

    // `draw(r)` is one attempt for a slot (none when its rule matches no card); `eligible()`
    // lists every card the slot could give.
    static bool FillSlot(std::vector<CardId>& offer, const SlotDraw& draw, const Eligible& eligible,
                         const std::function<float()>& random);
    static bool IsTowerCardOf(const CardSpecification& card, const std::vector<CardId>& towerCards);
};

class CampaignCardSelector : public CardManager::CardSelector {
public:
    explicit CampaignCardSelector(std::vector<BuildingId> deckTowers, std::function<CardManager::DrawContext()> context = CardManager::BattleContext);
    std::vector<CardId> GetCards() override;
    const std::vector<CardId>& SelectableTowerCards() const { return _selectableTowerCards; }

private:
    std::vector<CardId> _selectableTowerCards;
    std::vector<BuildingId> _selectableBuildings;
    std::function<CardManager::DrawContext()> _context;
};

class TutorialCardSelector : public CardManager::CardSelector {
public:
    std::vector<CardId> GetCards() override { return {CardId::BuildMachineGunTower, CardId::BuildStraight1X1Path}; }
};

class DailyChallengeCardSelector : public CardManager::CardSelector {
public:
    explicit DailyChallengeCardSelector(std::vector<BuildingId> dailyTowers, std::function<CardManager::DrawContext()> context = CardManager::BattleContext);
    std::vector<CardId> GetCards() override;
    const std::vector<CardId>& SelectableTowerCards() const { return _selectableTowerCards; }

private:
    std::vector<BuildingId> _selectableTowers;
    std::vector<CardId> _selectableTowerCards;
    std::function<CardManager::DrawContext()> _context;
};

} // namespace varnok
