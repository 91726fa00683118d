#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace varnok {

class JsonReader;

// How often a campaign level has been started.
struct LevelPlayCount {
    std::string WorldName;
    int PlayCount = 0;

    friend bool operator==(const LevelPlayCount&, const LevelPlayCount&) = default;
};

void to_json(nlohmann::ordered_json& j, const LevelPlayCount& value);
void ReadFrom(const JsonReader& reader, LevelPlayCount& value);

} // namespace varnok
