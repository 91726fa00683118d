/*
 * Keeps an ordered list of currency amounts and tells listeners about changes. Additions,
 * subtractions and multiplications compute in floating point and pass through SetAmount, which
 * clamps the result, stores it and only then announces it, so a listener that reads the container
 * sees the new amount. Listeners run inside the changing call and may change the container
 * themselves, which is why the bulk operations loop over a copy of the entries. The JSON reader
 * builds on Add, so it accumulates and announces in the same way.
 */
#include "data/resource/ResourceContainer.h"

#include "data/json/JsonReader.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace varnok {

namespace {
// Fractions are cut toward zero: 2.9 becomes 2 and -2.9 becomes -2.
int Saturate(long double value) {
    if (std::isnan(value)) return 0;
    // The limits are tested before the cast, because converting a floating value outside the range
    // of int is undefined.
    if (value >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
} // namespace

ResourceContainer::ResourceContainer(std::initializer_list<Resource> resources) {
    for (const Resource& r : resources) Add(r);
}

// Updated and _listeners are left out of the initialiser list on purpose: they start empty in the
// copy.
ResourceContainer::ResourceContainer(const ResourceContainer& other) : _resources(other._resources) {}

const ResourceContainer& ResourceContainer::Empty() {
    static const ResourceContainer empty;
    return empty;
}

ResourceContainer::Entry* ResourceContainer::Find(const ResourceType& type) {
    for (Entry& e : _resources) {
        if (e.first == type) return &e;
    }
    return nullptr;
}

const ResourceContainer::Entry* ResourceContainer::Find(const ResourceType& type) const {
    for (const Entry& e : _resources) {
        if (e.first == type) return &e;
    }
    return nullptr;
}

int ResourceContainer::GetAmountUnsafe(const ResourceType& type) const {
    const Entry* e = Find(type);
    if (!e) throw std::out_of_range("The given key '" + type.ToString() + "' was not present in the dictionary.");
    return e->second;
}

bool ResourceContainer::TryGetAmount(const ResourceType& type, int& amount) const {
    const Entry* e = Find(type);
    // A missing currency sets the amount to 0 and overwrites what the caller had there; Add and
    // SubtractUnsafe rely on that to start from 0.
    amount = e ? e->second : 0;
    return e != nullptr;
}

void ResourceContainer::SetAmount(const ResourceType& type, long double amount) {
    int value = Saturate(amount);
    // The entry pointer is finished with before Announce runs, since a listener may add a currency
    // and make the vector move its entries.
    if (Entry* e = Find(type)) {
        e->second = value;
    } else {
        _resources.emplace_back(type, value);
    }
    Announce(type, value);
}

// Listeners of the one currency run first, then those of Updated. Both are raised even when the
// stored amount equals the old one.
void ResourceContainer::Announce(const ResourceType& type, int amount) {
    for (auto& [listenerType, event] : _listeners) {
        if (listenerType == type) {
            // The event may be dropped by a listener that unregisters; keep it alive while it runs.
            std::shared_ptr<engine::Event<int>> keep = event;
            keep->Raise(amount);
            // There is one event per currency, so the search is over. Leaving at once also matters
            // because a listener may have registered for a new currency, which can invalidate this
            // loop's iterators.
            break;
        }
    }
    Updated.Raise();
}

void ResourceContainer::Add(const Resource& resource) {
    int old = 0;
    TryGetAmount(resource.Type(), old);
    // The sum is formed in long double so that it cannot overflow int: 2147483647 + 5 reaches
    // SetAmount intact and is held at 2147483647.
    SetAmount(resource.Type(), static_cast<long double>(old) + resource.Amount());
}

void ResourceContainer::Add(const ResourceContainer& other) {
    // A snapshot: adding a container to itself doubles each entry once.
    const std::vector<Entry> entries = other._resources;
    for (const auto& [type, amount] : entries) Add(Resource(type, amount));
}

// Subtracting 30 of a currency without an entry creates one holding -30.
void ResourceContainer::SubtractUnsafe(const Resource& resource) {
    int old = 0;
    TryGetAmount(resource.Type(), old);
    SetAmount(resource.Type(), static_cast<long double>(old) - resource.Amount());
}

void ResourceContainer::SubtractUnsafe(const ResourceContainer& other) {
    // Copied for the same reason as in Add: subtracting a container from itself changes the list
    // being read, and leaves each entry at 0.
    const std::vector<Entry> entries = other._resources;
    for (const auto& [type, amount] : entries) SubtractUnsafe(Resource(type, amount));
}

void ResourceContainer::Multiply(int multiplier) {
    // Each product is based on the amount in this copy, so a change a listener makes to a later
    // currency is overwritten when its turn comes.
    const std::vector<Entry> entries = _resources;
    for (const auto& [type, amount] : entries) SetAmount(type, static_cast<long double>(amount) * multiplier);
}

void ResourceContainer::MultiplyAndRoundFloor(double multiplier) {
    const std::vector<Entry> entries = _resources;
    // The floor comes before the cut in SetAmount and matters below zero: -5 x 0.5 = -2.5 becomes
    // -3, not -2.
    for (const auto& [type, amount] : entries) SetAmount(type, std::floor(static_cast<double>(amount) * multiplier));
}

bool ResourceContainer::HasEnough(const Resource& resource) const {
    return GetAmountUnsafe(resource.Type()) >= resource.Amount();
}

bool ResourceContainer::HasEnough(const ResourceContainer& other) const {
    // Stops at the first shortfall, so entry order decides the outcome when a currency is missing.
    // With only Coin 10 held, asking for Coin 20 and Gem 1 returns false, while Coin 5 and Gem 1
    // throws.
    for (const auto& [type, amount] : other._resources) {
        if (!HasEnough(Resource(type, amount))) return false;
    }
    return true;
}

// Listeners of one currency share one event, created at the first registration. The currency needs
// no entry yet.
engine::Connection ResourceContainer::RegisterForUpdate(const ResourceType& type, Listener listener) {
    for (auto& [listenerType, event] : _listeners) {
        if (listenerType == type) return event->Subscribe(std::move(listener));
    }
    _listeners.emplace_back(type, std::make_shared<engine::Event<int>>());
    return _listeners.back().second->Subscribe(std::move(listener));
}

// The connection is cut only if an event exists for this currency; the event stays in the list for
// later registrations.
void ResourceContainer::UnRegister(const ResourceType& type, engine::Connection& listener) {
    for (auto& [listenerType, event] : _listeners) {
        if (listenerType == type) {
            listener.Disconnect();
            return;
        }
    }
}

void to_json(nlohmann::ordered_json& j, const ResourceContainer& container) {
    j = nlohmann::ordered_json::object();
    for (const auto& [type, amount] : container) j[type.ToString()] = amount;
}

namespace {
// A whole amount beyond the 32-bit range is held at the limit by a reader that may mend:
// one runaway number should not cost the player the rest of the save.
int AmountOf(const JsonReader& amount) {
    const auto& v = amount.Value();
    if (amount.CanMend() && v.is_number()) {
        // Read by its stored kind first, so that large unsigned and negative integers keep their
        // sign and size as a double.
        const double d = v.is_number_unsigned() ? static_cast<double>(v.get<uint64_t>())
                         : v.is_number_integer() ? static_cast<double>(v.get<int64_t>())
                                                 : v.get<double>();
        // 3000000000 is whole and is held at 2147483647; 2.5 is not, and falls through to Int32
        // like any amount in range.
        const bool whole = std::isfinite(d) && d == std::floor(d);
        if (whole && (d > std::numeric_limits<int>::max() || d < std::numeric_limits<int>::min())) {
            const int held = d > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
            amount.NoteMend("the amount " + v.dump() + " is beyond the 32-bit limit; it is held at " + std::to_string(held));
            return held;
        }
    }
    return amount.Int32();
}
} // namespace

void ReadFrom(const JsonReader& reader, ResourceContainer& container) {
    reader.ExpectObject();
    const auto& value = reader.Value();
    // The container is not cleared first, so amounts it already holds are added to. A null still
    // creates an entry if there was none.
    for (auto it = value.begin(); it != value.end(); ++it) {
        JsonReader amount = reader.Inner(it.value(), it.key());
        container.Add(Resource(ResourceType(it.key()), amount.IsNull() ? 0 : AmountOf(amount)));
    }
}

} // namespace varnok
