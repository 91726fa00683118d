#pragma once

#include "data/ids/ResourceType.h"
#include "data/resource/Resource.h"
#include "engine/Event.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace varnok {

class JsonReader;

// Amounts of several currencies, in the order they were first added. A screen listens to one
// currency, or to every change through Updated. An entry of 0, or below 0, is still an entry.
// Amounts saturate at the 32-bit limits instead of wrapping round.
class ResourceContainer {
public:
    using Entry = std::pair<ResourceType, int>;
    using Listener = std::function<void(int)>;

    ResourceContainer() = default;
    ResourceContainer(std::initializer_list<Resource> resources);
    // A copy has the same entries in the same order and no listeners (the same as Clone).
    ResourceContainer(const ResourceContainer& other);
    ResourceContainer& operator=(const ResourceContainer&) = delete;

    // The shared container without entries. It cannot be changed.
    static const ResourceContainer& Empty();

    // The amount of a currency; std::out_of_range when there is no entry for it.
    int operator[](const ResourceType& type) const { return GetAmountUnsafe(type); }
    int GetAmountUnsafe(const ResourceType& type) const;
    bool TryGetAmount(const ResourceType& type, int& amount) const;
    bool IsEmpty() const { return _resources.empty(); }
    ResourceContainer Clone() const { return ResourceContainer(*this); }

    void Add(const Resource& resource);
    void Add(const ResourceContainer& other);
    // Never refuses: callers check HasEnough first; a larger subtraction leaves a negative amount.
    void SubtractUnsafe(const Resource& resource);
    void SubtractUnsafe(const ResourceContainer& other);
    void Multiply(int multiplier);
    // Each amount becomes floor(amount x multiplier), computed in double precision.
    void MultiplyAndRoundFloor(double multiplier);

    // std::out_of_range when this container has no entry for the currency asked for.
    bool HasEnough(const Resource& resource) const;
    // True when every entry of `other` is covered (true for an empty `other`).
    bool HasEnough(const ResourceContainer& other) const;

    // The listener receives the new amount of that currency after each change of it.
    engine::Connection RegisterForUpdate(const ResourceType& type, Listener listener);
    void UnRegister(const ResourceType& type, engine::Connection& listener);

    // Raised after every change, once per changed currency.
    engine::Event<> Updated;

    std::vector<Entry>::const_iterator begin() const { return _resources.begin(); }
    std::vector<Entry>::const_iterator end() const { return _resources.end(); }
    size_t Count() const { return _resources.size(); }

    // Same entries in the same order; listeners do not count.
    friend bool operator==(const ResourceContainer& a, const ResourceContainer& b) { return a._resources == b._resources; }

private:
    Entry* Find(const ResourceType& type);
    const Entry* Find(const ResourceType& type) const;
    void SetAmount(const ResourceType& type, long double amount);
    void Announce(const ResourceType& type, int amount);

    std::vector<Entry> _resources;
    std::vector<std::pair<ResourceType, std::shared_ptr<engine::Event<int>>>> _listeners;
};

// {"Coin": 120, "Gem": 5} in entry order.
void to_json(nlohmann::ordered_json& j, const ResourceContainer& container);
// Each member is added in order, so a currency named twice adds up; a null amount counts 0.
void ReadFrom(const JsonReader& reader, ResourceContainer& container);

} // namespace varnok
