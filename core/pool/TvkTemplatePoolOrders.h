#pragma once

#include "core/pool/PoolElementData.h"
#include "core/utils/SerializableDictionary.h"

#include <string>

namespace varnok {

// The pools to build: pool key to template and starting amount, in the order they are built.
class TvkTemplatePoolOrders : public SerializableDictionary<std::string, PoolElementData> {};

} // namespace varnok
