/*
 * Implements the player's collection: granting, finding, removing, mending and saving owned
 * entries. Entries live behind unique_ptr, so a pointer handed out by a query survives growth of
 * the list and the removal of other entries. Adding asks the catalogue whether an item stacks and
 * takes fresh ids from a growing counter; changes then raise Updated. For a saved inventory the
 * order is ReadFrom, MendDamage, Initialize: reading may replace the wallet object, and only
 * Initialize links the wallet's own event to Updated.
 */
#include "data/inventory/PlayerInventory.h"

#include "data/json/JsonReader.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace varnok {

namespace {
std::invalid_argument NoInstance(uint64_t instanceId) {
    return std::invalid_argument("There is no item in inventory with instance id " + std::to_string(instanceId));
}
// Adds in 64 bits and clamps to the int range, so INT_MAX plus 5 stays INT_MAX instead of
// overflowing. The second operand is a long long so that RemoveItemUnsafe can negate any int
// amount, INT_MIN included.
int SaturatingAdd(int a, long long b) {
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}
} // namespace

PlayerInventory::PlayerInventory() { _items.reserve(32); }

PlayerInventory::PlayerInventory(ResourceContainer currencies, std::vector<InventoryItem> items, uint64_t currentInstanceId)
    : PlayerInventory() {
    _currencies.emplace(currencies);
    // The entries keep the instance ids they came with; nothing is checked for duplicates here.
    for (InventoryItem& item : items) _items.push_back(std::make_unique<InventoryItem>(std::move(item)));
    _currentInstanceId = currentInstanceId;
}

PlayerInventory::PlayerInventory(const PlayerInventory& other)
    : _currentInstanceId(other._currentInstanceId), _catalogue(other._catalogue) {
    if (other._currencies) _currencies.emplace(*other._currencies);
    _items.reserve(std::max<size_t>(32, other._items.size()));
    // Each entry is cloned, so a change in the copy does not reach the original. The catalogue, by
    // contrast, is shared between the two.
    for (const auto& item : other._items) _items.push_back(std::make_unique<InventoryItem>(*item));
}

void PlayerInventory::Initialize() {
    if (!_currencies) throw std::logic_error("The inventory has no wallet (\"_currencies\").");
    // The handler captures this, so it belongs to this very object; that is why the copy
    // constructor leaves the connection out and a copy needs its own Initialize.
    _currenciesConnection = _currencies->Updated.Subscribe([this] { Updated.Raise(); });
}

ResourceContainer& PlayerInventory::Currencies() {
    if (!_currencies) throw std::logic_error("The inventory has no wallet (\"_currencies\").");
    return *_currencies;
}

const ResourceContainer& PlayerInventory::Currencies() const {
    if (!_currencies) throw std::logic_error("The inventory has no wallet (\"_currencies\").");
    return *_currencies;
}

// Throws std::out_of_range without a catalogue, the same type an unknown item gives, so callers of
// AddItem meet one kind of failure for both.
bool PlayerInventory::IsStackable(const ItemId& itemId) const {
    if (!_catalogue) throw std::out_of_range("There is no item configuration to look up the item " + itemId.ToString());
    return _catalogue->IsStackable(itemId);
}

uint64_t PlayerInventory::NextInstanceId() {
    // Ids only grow. A save edited by hand may hold entries at or above the counter; the new
    // id still goes past all of them so that no two entries ever share one.
    uint64_t id = _currentInstanceId;
    // With the counter at 3 and entries 2 and 7, the id goes 3, 3, 8: 8 is returned and the
    // counter becomes 9.
    for (const auto& item : _items) id = std::max(id, item->InstanceId() + 1);
    _currentInstanceId = id + 1;
    return id;
}

uint64_t PlayerInventory::AddItem(const ItemId& itemId, int amount, int level) {
    // The lookup comes before any change, so when it throws the list and the counter are
    // untouched.
    if (IsStackable(itemId)) {
        for (auto& item : _items) {
            if (item->ItemId() == itemId) {
                item->SetAmount(SaturatingAdd(item->Amount(), amount));
                Updated.Raise();
                return item->InstanceId();
            }
        }
    }
    // An item that does not stack gets one entry carrying the whole amount, not one entry for each
    // copy.
    uint64_t id = NextInstanceId();
    _items.push_back(std::make_unique<InventoryItem>(itemId, id, level, amount));
    Updated.Raise();
    return id;
}

std::vector<uint64_t> PlayerInventory::AddItem(const std::vector<ItemAndCount>& itemContents,
                                               const ResourceContainer& resourceContents) {
    // A grant is all or nothing: an unknown item stops it before anything is added.
    for (const ItemAndCount& entry : itemContents) IsStackable(entry.ItemId);
    std::vector<uint64_t> ids;
    ids.reserve(itemContents.size());
    // The ids line up with itemContents. A stackable item listed twice joins its own entry the
    // second time, so its id appears twice: counts 2 and 3 of a new item give one entry of 5.
    for (const ItemAndCount& entry : itemContents) ids.push_back(AddItem(entry.ItemId, entry.Count, 1));
    Currencies().Add(resourceContents);
    return ids;
}

std::vector<std::unique_ptr<InventoryItem>>::iterator PlayerInventory::FindInstance(uint64_t instanceId) {
    return std::find_if(_items.begin(), _items.end(), [&](const auto& item) { return item->InstanceId() == instanceId; });
}

std::vector<std::unique_ptr<InventoryItem>>::const_iterator PlayerInventory::FindInstance(uint64_t instanceId) const {
    return std::find_if(_items.begin(), _items.end(), [&](const auto& item) { return item->InstanceId() == instanceId; });
}

InventoryItem& PlayerInventory::GetItemUnsafe(uint64_t instanceId) {
    auto it = FindInstance(instanceId);
    if (it == _items.end()) throw NoInstance(instanceId);
    return **it;
}

const IReadOnlyInventoryItem& PlayerInventory::GetItem(uint64_t instanceId) const {
    auto it = FindInstance(instanceId);
    if (it == _items.end()) throw NoInstance(instanceId);
    return **it;
}

// The reference points into the entry, so it lasts only as long as the entry is owned.
const ItemId& PlayerInventory::GetItemIdOf(uint64_t instanceId) const { return GetItem(instanceId).ItemId(); }

// Changing the level here rather than through GetItemUnsafe is what raises Updated; an unknown id
// throws before that.
void PlayerInventory::SetItemLevelUnsafe(uint64_t instanceId, int newLevel) {
    GetItemUnsafe(instanceId).SetLevel(newLevel);
    Updated.Raise();
}

int PlayerInventory::GetItemAmount(const ItemId& itemId) const {
    int total = 0;
    for (const auto& item : _items) {
        // An item that does not stack can have many entries, so the whole list is summed; the
        // total stops at INT_MAX.
        if (item->ItemId() == itemId) total = SaturatingAdd(total, item->Amount());
    }
    return total;
}

// Shared filter of the two tower queries: the catalogue's test is passed as a member pointer,
// which still dispatches virtually. Without a catalogue the result is empty, whereas IsStackable
// throws.
std::vector<const IReadOnlyInventoryItem*> PlayerInventory::ItemsWhere(bool (IItemCatalogue::*test)(const ItemId&) const) const {
    std::vector<const IReadOnlyInventoryItem*> list;
    if (!_catalogue) return list;
    for (const auto& item : _items) {
        if ((_catalogue.get()->*test)(item->ItemId())) list.push_back(item.get());
    }
    return list;
}

std::vector<const IReadOnlyInventoryItem*> PlayerInventory::GetOwnedTowerItems() const {
    return ItemsWhere(&IItemCatalogue::IsTowerItem);
}

std::vector<const IReadOnlyInventoryItem*> PlayerInventory::GetOwnedTowerFragments() const {
    return ItemsWhere(&IItemCatalogue::IsTowerFragment);
}

std::vector<const IReadOnlyInventoryItem*> PlayerInventory::Items() const {
    std::vector<const IReadOnlyInventoryItem*> list;
    list.reserve(_items.size());
    for (const auto& item : _items) list.push_back(item.get());
    return list;
}

// Only the first matching entry is touched. Removing 5 from an entry of 3 gives -2, so the entry
// goes, and the remaining 2 are not taken from a later entry of the same item.
void PlayerInventory::RemoveItemUnsafe(const ItemId& itemId, int removeAmount) {
    auto it = std::find_if(_items.begin(), _items.end(), [&](const auto& item) { return item->ItemId() == itemId; });
    if (it == _items.end()) throw std::invalid_argument("There is no item in inventory with item id " + itemId.ToString());
    (*it)->SetAmount(SaturatingAdd((*it)->Amount(), -static_cast<long long>(removeAmount)));
    if ((*it)->Amount() <= 0) _items.erase(it);
    Updated.Raise();
}

void PlayerInventory::RemoveItemUnsafe(uint64_t instanceId) {
    auto it = FindInstance(instanceId);
    if (it == _items.end()) throw NoInstance(instanceId);
    _items.erase(it);
    Updated.Raise();
}

void PlayerInventory::MendDamage(std::vector<std::string>& mends) {
    if (_currencies) {
        // Each currency is mended on a copy of the entries, since setting one announces it.
        const std::vector<ResourceContainer::Entry> entries(_currencies->begin(), _currencies->end());
        for (const auto& [type, amount] : entries) {
            if (amount >= 0) continue;
            // Taking away the negative amount brings the currency to zero: -5 - (-5) = 0.
            _currencies->SubtractUnsafe(Resource(type, amount));
            mends.push_back("inventory._currencies." + type.ToString() + ": " + std::to_string(amount) + " is below 0; it is now 0");
        }
    }

    // Replacement ids start past the counter and past every entry, including those about to be
    // left out. With the counter at 5 and entries 3, 3 and 9, nextId is 10; the second 3 becomes
    // 10 and the counter 11.
    uint64_t nextId = _currentInstanceId;
    for (const auto& item : _items) nextId = std::max(nextId, item->InstanceId() + 1);
    std::vector<uint64_t> seen;
    std::vector<std::unique_ptr<InventoryItem>> kept;
    kept.reserve(std::max<size_t>(32, _items.size()));
    for (size_t i = 0; i < _items.size(); ++i) {
        std::unique_ptr<InventoryItem>& item = _items[i];
        // The index is the position in the list as it was read, so a note still points at the
        // right place after earlier entries were left out.
        const std::string at = "inventory._items[" + std::to_string(i) + "]: ";
        const std::string what = item->ItemId().ToString();
        if (_catalogue && !_catalogue->IsKnownItem(item->ItemId())) {
            mends.push_back(at + "the game has no item \"" + what + "\"; the entry is left out");
            continue;
        }
        if (item->Amount() < 1) {
            mends.push_back(at + "an amount of " + std::to_string(item->Amount()) + " " + what + " owns nothing; the entry is left out");
            continue;
        }
        // Entries left out above never reach this list, so a later entry with the same instance id
        // may keep it.
        if (std::find(seen.begin(), seen.end(), item->InstanceId()) != seen.end()) {
            mends.push_back(at + "the instance id " + std::to_string(item->InstanceId()) + " of " + what +
                            " belongs to an earlier entry; this one now has " + std::to_string(nextId));
            // The instance id has no setter, so the entry is rebuilt with a new one; pointers
            // taken to the old object are no longer valid.
            item = std::make_unique<InventoryItem>(item->ItemId(), nextId++, item->Level(), item->Amount());
            // The counter moves only when an id was handed out. If it merely lags behind the
            // entries, NextInstanceId catches up by itself.
            _currentInstanceId = nextId;
        }
        seen.push_back(item->InstanceId());
        kept.push_back(std::move(item));
    }
    // Entries that were skipped are still owned by the old list and are destroyed here.
    _items = std::move(kept);
}

bool operator==(const PlayerInventory& a, const PlayerInventory& b) {
    if (a._currencies != b._currencies || a._currentInstanceId != b._currentInstanceId) return false;
    // Entries are compared by content and in order, since comparing the unique_ptrs would compare
    // addresses.
    return std::equal(a._items.begin(), a._items.end(), b._items.begin(), b._items.end(),
                      [](const auto& x, const auto& y) { return *x == *y; });
}

void to_json(nlohmann::ordered_json& j, const PlayerInventory& inventory) {
    j = nlohmann::ordered_json::object();
    nlohmann::ordered_json currencies = inventory._currencies ? nlohmann::ordered_json(*inventory._currencies) : nullptr;
    // Copied here because the same value is moved into "currencies" at the end; swapping the two
    // would save an emptied wallet.
    j["_currencies"] = currencies;
    auto items = nlohmann::ordered_json::array();
    for (const auto& item : inventory._items) items.push_back(*item);
    j["_items"] = std::move(items);
    j["_currentInstanceId"] = inventory._currentInstanceId;
    j["currencies"] = std::move(currencies);
}

// A member absent from the JSON leaves that part of the inventory as it was. Values are taken as
// they stand, without looking for negative amounts or repeated ids; that is the work of
// MendDamage.
void ReadFrom(const JsonReader& reader, PlayerInventory& inventory) {
    reader.ExpectObject();
    if (auto m = reader.Member("_currencies")) {
        // A save without a wallet was written as null; it reads back as no wallet.
        if (m->IsNull()) {
            inventory._currencies.reset();
        } else {
            // Reading into a fresh wallet keeps currencies of an earlier one from lingering when
            // the save does not mention them.
            ResourceContainer currencies;
            ReadFrom(*m, currencies);
            inventory._currencies.emplace(currencies);
        }
    }
    if (auto m = reader.Member("_items")) {
        // The list is built aside, so an entry that fails to read throws before the current items
        // are replaced. A null "_items" gives an empty list.
        std::vector<std::unique_ptr<InventoryItem>> items;
        items.reserve(32);
        for (const JsonReader& element : m->Elements()) {
            auto item = std::make_unique<InventoryItem>();
            ReadFrom(element, *item);
            items.push_back(std::move(item));
        }
        inventory._items = std::move(items);
    }
    reader.Read("_currentInstanceId", inventory._currentInstanceId);
}

} // namespace varnok
