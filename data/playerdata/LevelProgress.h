/*
 * Pairs a level's name with its highest wave as a plain value.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace varnok {

// A declaration is enough for a reference parameter and keeps the reader's header out of this one.
class JsonReader;

// The best wave reached in one level.
struct LevelProgress {
    std::string LevelName;
    int MaxReachedWave = 0;

    LevelProgress() = default;
    LevelProgress(std::string levelName, int maxReachedWave) : LevelName(std::move(levelName)), MaxReachedWave(maxReachedWave) {}
    friend bool operator==(const LevelProgress&, const LevelProgress&) = default;
};

void to_json(nlohmann::ordered_json& j, const LevelProgress& value);
void ReadFrom(const JsonReader& reader, LevelProgress& value);

} // namespace varnok
