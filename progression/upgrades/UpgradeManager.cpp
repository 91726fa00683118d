/*
 * Applies the rules for raising a tower card's level, taking it back to level 1 for a refund, and
 * merging three equal cards into one of the next tier. Costs, tiers and towers come from the
 * current game configuration, while cards, currencies and the deck belong to the player data, so
 * the only thing kept here is a scratch buffer. The Can and Is methods check without changing
 * anything, and the methods that change things call them first. Each change is wrapped in one
 * ChangeBatch and committed at its end.
 */
#include "progression/upgrades/UpgradeManager.h"

#include "core/gamesystem/GameSystemTemplate.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"

#include <algorithm>
#include <optional>
#include <set>

namespace varnok {

namespace {

const GameSystemTemplate<UpgradeManager> registration("UpgradeManager");

const ItemConfiguration& Items() { return GameConfiguration::Current().ItemConfiguration(); }

} // namespace

PlayerDataController& UpgradeManager::PlayerData() { return PlayerDataController::Current(); }

// Null means the item is not a tower card; callers use that to refuse the action.
const TowerItemSpecification* UpgradeManager::TowerOf(const ItemId& itemId) {
    const TowerItemSpecification* tower = nullptr;
    return Items().TryGetItemSpecification(itemId, tower) ? tower : nullptr;
}

const ItemId& UpgradeManager::FragmentOf(const BuildingId& buildingId) {
    return GameConfiguration::Current().BuildingConfiguration().GetSpecificationOfTower(buildingId).RelatedFragment;
}

// ---- upgrades ----

UpgradeManager::Requirements UpgradeManager::GetUpgradeRequirementsOf(const BuildingId& buildingId, int level) const {
    // The cost is looked up by the level the card has now, so the entry for level 3 pays for the
    // step from 3 to 4.
    const auto [fragments, currency] = Items().GetUpgradeCostOfLevel(level);
    return {ItemAndCount(FragmentOf(buildingId), fragments), currency};
}

UpgradeManager::Requirements UpgradeManager::GetUpgradeRequirementsOf(uint64_t itemInstanceId) const {
    const IReadOnlyInventoryItem& card = PlayerData().Inventory().GetItem(itemInstanceId);
    const TowerItemSpecification* tower = TowerOf(card.ItemId());
    // An item that is not a tower card has no fragments to name, so the first part stays empty;
    // callers must check it before reading it.
    if (!tower) return {std::nullopt, Resource()};
    return GetUpgradeRequirementsOf(tower->RelatedTower, card.Level());
}

bool UpgradeManager::CanUpgrade(uint64_t itemInstanceId) const {
    const PlayerInventory& inventory = PlayerData().Inventory();
    const IReadOnlyInventoryItem& card = inventory.GetItem(itemInstanceId);
    const TowerItemSpecification* tower = TowerOf(card.ItemId());
    if (!tower) return false;
    // A card above its tier's maximum (a save from a data set with higher maxima) stays there.
    if (card.Level() >= Items().GetSpecificationOfTier(tower->Tier).MaxLevel) return false;
    const auto [fragments, currency] = GetUpgradeRequirementsOf(tower->RelatedTower, card.Level());
    // The fragments can be read without a check here, because the overload that takes a level
    // always fills them in.
    return inventory.Currencies().HasEnough(currency) && inventory.GetItemAmount(fragments->ItemId) >= fragments->Count;
}

void UpgradeManager::UpgradeUnsafe(uint64_t itemInstanceId) {
    // Checked again so that a call for a card that cannot be upgraded spends nothing; the caller
    // gets no signal of it.
    if (!CanUpgrade(itemInstanceId)) return;
    PlayerInventory& inventory = PlayerData().Inventory();
    // The price and the level are both read before anything is spent or raised, so the payment
    // matches the step being bought.
    const auto [fragments, currency] = GetUpgradeRequirementsOf(itemInstanceId);
    const int level = inventory.GetItem(itemInstanceId).Level();
    PlayerDataController::ChangeBatch batch(PlayerData());
    inventory.Currencies().SubtractUnsafe(currency);
    // A level may cost currency alone, and then there is nothing to remove.
    if (fragments->Count > 0) inventory.RemoveItemUnsafe(fragments->ItemId, fragments->Count);
    inventory.SetItemLevelUnsafe(itemInstanceId, level + 1);
    batch.Commit();
}

bool UpgradeManager::AnyUpgradeAvailable() const {
    const PlayerDataController& playerData = PlayerData();
    for (const DeckSlot& slot : playerData.GetSelectedDeck()) {
        const auto owned = playerData.GetPlayerData().Inventory.Items();
        // CanUpgrade looks the card up by its id, so a deck slot whose card is not in the
        // inventory is skipped before that lookup.
        const bool present = std::any_of(owned.begin(), owned.end(), [&](const auto* i) { return i->InstanceId() == slot.ItemInstanceId; });
        if (present && CanUpgrade(slot.ItemInstanceId)) return true;
    }
    return false;
}

// ---- downgrades ----

bool UpgradeManager::CanDowngrade(uint64_t itemInstanceId) const { return PlayerData().Inventory().GetItem(itemInstanceId).Level() > 1; }

// Sums what was paid to reach the level, from level - 1 down to 1: a card at level 4 adds the
// costs of levels 3, 2 and 1, and a card at level 1 adds nothing. Amounts are added to what the
// containers already hold, so one pair can collect several cards.
void UpgradeManager::AddLevelUpCosts(const BuildingId& buildingId, int level, ResourceContainer& currencies, ItemAndCount& fragments) {
    fragments.ItemId = FragmentOf(buildingId);
    for (int paid = level - 1; paid >= 1; --paid) {
        const auto [fragmentCount, currency] = Items().GetUpgradeCostOfLevel(paid);
        currencies.Add(currency);
        fragments.Count += fragmentCount;
    }
}

// Shows what Downgrade would give back without changing the player's data. When it returns false,
// both refunds are empty and the level is 0.
bool UpgradeManager::TryGetDowngradeRefundsOf(uint64_t itemInstanceId, Refund& refundedCurrencies,
                                              std::optional<ItemAndCount>& refundedFragments, int& newTowerLevel) const {
    refundedCurrencies.reset();
    refundedFragments.reset();
    newTowerLevel = 0;
    if (!CanDowngrade(itemInstanceId)) return false;
    const IReadOnlyInventoryItem& card = PlayerData().Inventory().GetItem(itemInstanceId);
    const TowerItemSpecification& tower = Items().GetSpecificationOfItem<TowerItemSpecification>(card.ItemId());
    auto currencies = std::make_shared<ResourceContainer>();
    ItemAndCount fragments;
    AddLevelUpCosts(tower.RelatedTower, card.Level(), *currencies, fragments);
    refundedCurrencies = std::move(currencies);
    refundedFragments = fragments;
    newTowerLevel = 1;
    return true;
}

// Does the downgrade without any check or batch of its own, so that a merge can run it for several
// cards inside one batch; callers check CanDowngrade and open the batch. The refund goes to the
// player's inventory and is also added to the two output parameters, which only report it and must
// not be paid out again.
void UpgradeManager::ApplyDowngrade(uint64_t itemInstanceId, ResourceContainer& refundedCurrencies, ItemAndCount& refundedFragments) {
    PlayerInventory& inventory = PlayerData().Inventory();
    const IReadOnlyInventoryItem& card = inventory.GetItem(itemInstanceId);
    const TowerItemSpecification& tower = Items().GetSpecificationOfItem<TowerItemSpecification>(card.ItemId());
    ResourceContainer currencies;
    ItemAndCount fragments;
    // Must run before the level is set to 1, as the sum is taken from the card's current level.
    AddLevelUpCosts(tower.RelatedTower, card.Level(), currencies, fragments);
    inventory.SetItemLevelUnsafe(itemInstanceId, 1);
    inventory.Currencies().Add(currencies);
    if (fragments.Count > 0) inventory.AddItem(fragments.ItemId, fragments.Count, 1);
    refundedCurrencies.Add(currencies);
    refundedFragments.ItemId = fragments.ItemId;
    refundedFragments.Count += fragments.Count;
}

void UpgradeManager::Downgrade(uint64_t itemInstanceId, Refund& refundedCurrencies, std::optional<ItemAndCount>& refundedFragments) {
    // Cleared first, so a card already at level 1 leaves both outputs empty and the caller can
    // tell that nothing happened.
    refundedCurrencies.reset();
    refundedFragments.reset();
    if (!CanDowngrade(itemInstanceId)) return;
    auto currencies = std::make_shared<ResourceContainer>();
    ItemAndCount fragments;
    PlayerDataController::ChangeBatch batch(PlayerData());
    ApplyDowngrade(itemInstanceId, *currencies, fragments);
    batch.Commit();
    refundedCurrencies = std::move(currencies);
    refundedFragments = fragments;
}

// ---- merges ----

bool UpgradeManager::IsMergeable(uint64_t itemInstanceId) const {
    const PlayerInventory& inventory = PlayerData().Inventory();
    const ItemId& itemId = inventory.GetItemIdOf(itemInstanceId);
    const TowerItemSpecification* tower = TowerOf(itemId);
    ItemTier next = ItemTier::None;
    // The amount counts copies of the same item whatever their levels, and the card itself is one
    // of them, so more than 2 means it has at least two partners.
    return tower && Items().TryGetNextTier(tower->Tier, next) && inventory.GetItemAmount(itemId) > 2;
}

bool UpgradeManager::AnyMergeableItems() const {
    const auto cards = PlayerData().GetPlayerData().Inventory.GetOwnedTowerItems();
    return std::any_of(cards.begin(), cards.end(), [this](const IReadOnlyInventoryItem* card) { return IsMergeable(card->InstanceId()); });
}

// The result points into a buffer that the next call refills, so use it or copy it before calling
// again. The card asked about is left out.
std::span<const uint64_t> UpgradeManager::GetItemsMergeableWith(uint64_t itemInstanceId) {
    const PlayerInventory& inventory = PlayerData().Inventory();
    const ItemId& itemId = inventory.GetItemIdOf(itemInstanceId);
    _mergeableBuffer.clear();
    // The clamp keeps a negative amount from turning into a huge size in the cast.
    _mergeableBuffer.reserve(static_cast<size_t>(std::max(inventory.GetItemAmount(itemId), 0)));
    for (const IReadOnlyInventoryItem* card : inventory.GetOwnedTowerItems()) {
        if (card->ItemId() == itemId && card->InstanceId() != itemInstanceId) _mergeableBuffer.push_back(card->InstanceId());
    }
    return _mergeableBuffer;
}

bool UpgradeManager::TryGetMergePreviewOfItem(uint64_t itemInstanceId, ItemId& itemId, int& level) const {
    itemId = ItemId();
    level = 0;
    const IReadOnlyInventoryItem& card = PlayerData().Inventory().GetItem(itemInstanceId);
    const TowerItemSpecification* tower = TowerOf(card.ItemId());
    ItemTier next = ItemTier::None;
    if (!tower || !Items().TryGetNextTier(tower->Tier, next)) return false;
    // TryMergeItems expects this lookup to throw std::invalid_argument when the tower has no card
    // of the next tier; the exception is not caught here, so other callers can meet it too.
    itemId = Items().GetTowerItemsNextTierUnsafe(card.ItemId()).Id;
    // The merged card keeps the level of the card passed in.
    level = card.Level();
    return true;
}

// Merges three cards into one that takes the first card's level, so the order of the ids matters.
// With levels 5, 3 and 1 the new card is level 5, the second card refunds the costs of levels 2
// and 1, and the third refunds nothing. On false the new id is 0 and both refunds are present but
// empty.
bool UpgradeManager::TryMergeItems(std::span<const uint64_t> itemInstanceIds, uint64_t& newItem, Refund& refundedCurrencies,
                                   ItemAndCount& refundedFragments) {
    newItem = 0;
    refundedCurrencies = std::make_shared<ResourceContainer>();
    refundedFragments = ItemAndCount();
    PlayerInventory& inventory = PlayerData().Inventory();
    // Everything is checked before anything changes: three different owned cards of one item,
    // each mergeable, with a next-tier card to become.
    if (itemInstanceIds.size() != 3) return false;
    // The same id given twice would pass the ownership and item checks below, so repeats are
    // caught by comparing sizes.
    const std::set<uint64_t> distinct(itemInstanceIds.begin(), itemInstanceIds.end());
    if (distinct.size() != itemInstanceIds.size()) return false;
    const auto owned = inventory.Items();
    const ItemId* mergedItem = nullptr;
    for (uint64_t id : itemInstanceIds) {
        auto card = std::find_if(owned.begin(), owned.end(), [&](const IReadOnlyInventoryItem* i) { return i->InstanceId() == id; });
        // Ownership is settled before IsMergeable, which looks the id up in the inventory.
        if (card == owned.end()) return false;
        if (!mergedItem) mergedItem = &(*card)->ItemId();
        if ((*card)->ItemId() != *mergedItem || !IsMergeable(id)) return false;
    }
    ItemId nextItem;
    int level = 0;
    try {
        if (!TryGetMergePreviewOfItem(itemInstanceIds[0], nextItem, level)) return false;
    } catch (const std::invalid_argument&) {
        // The tier table has a next tier, but this tower has no card of it.
        return false;
    }

    PlayerDataController::ChangeBatch batch(PlayerData());
    // The first card is skipped because its level lives on in the new card; refunding it as well
    // would pay for the same levels twice.
    for (uint64_t id : itemInstanceIds.subspan(1)) {
        if (CanDowngrade(id)) ApplyDowngrade(id, *refundedCurrencies, refundedFragments);
    }
    // The three cards are one tower kind, so at most one of them is in the deck; the new card
    // takes its place there, and a deck of that card alone is never left empty.
    std::optional<int> deckPlace;
    // Read before the cards leave the deck below, since the place could not be found afterwards.
    for (const DeckSlot& slot : PlayerData().GetSelectedDeck()) {
        if (std::find(itemInstanceIds.begin(), itemInstanceIds.end(), slot.ItemInstanceId) != itemInstanceIds.end()) {
            deckPlace = slot.Slot;
            break;
        }
    }
    for (uint64_t id : itemInstanceIds) {
        // Each card leaves the deck before it leaves the inventory, so no slot is left pointing at
        // a removed card.
        PlayerData().DeleteItemFromDeckSlot(id);
        inventory.RemoveItemUnsafe(id);
    }
    newItem = inventory.AddItem(nextItem, 1, level);
    // Only possible now, as the slot needs the id that AddItem has just returned; if none of the
    // three was in the deck, the deck is not given the new card.
    if (deckPlace) PlayerData().SetDeckSlot(*deckPlace, newItem);
    batch.Commit();
    return true;
}

} // namespace varnok
