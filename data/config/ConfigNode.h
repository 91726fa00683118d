#pragma once

#include "data/config/ConfigurationError.h"
#include "engine/DataNode.h"

namespace varnok {

// The configuration files are read by the one reader of data files, so that their complaints
// name the file and the field as every other data file's do.
using ConfigNode = engine::DataNode;
using engine::DescribeField;

} // namespace varnok
