#pragma once

#include "data/ids/ResourceType.h"

namespace varnok {

// One amount of one currency: a price, a cost or a reward.
class Resource {
public:
    Resource() = default;
    Resource(ResourceType type, int amount) : _type(std::move(type)), _amount(amount) {}

    const ResourceType& Type() const { return _type; }
    int Amount() const { return _amount; }

    friend bool operator==(const Resource& a, const Resource& b) { return a._type == b._type && a._amount == b._amount; }

private:
    ResourceType _type;
    int _amount = 0;
};

} // namespace varnok
