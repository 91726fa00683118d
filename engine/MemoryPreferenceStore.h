/*
 * Holds preferences in a map from key to one value of a remembered kind. The setters write
 * straight into the map, and WriteTogether wraps a batch of them so that an exception puts back
 * the earlier contents.
 */
#pragma once

#include "engine/PreferenceStore.h"

#include <map>
#include <variant>

namespace engine {

// Preferences kept in memory only; for tests and tools.
class MemoryPreferenceStore : public PreferenceStore {
public:
    bool HasKey(const std::string& key) const override { return _values.count(key) > 0; }
    std::optional<Kind> KindOf(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    // Replaces whatever was there, kind included: after SetString then SetInt on one key,
    // GetString returns its default.
    void SetInt(const std::string& key, int value) override { _values[key] = value; }
    void SetFloat(const std::string& key, float value) override { _values[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { _values[key] = value; }
    // An unknown key is simply ignored.
    void DeleteKey(const std::string& key) override { _values.erase(key); }
    void DeleteAll() override { _values.clear(); }
    void WriteTogether(const std::function<void()>& writes) override;

private:
    // KindOf relies on the order of the alternatives.
    std::map<std::string, std::variant<int, float, std::string>> _values;
};

} // namespace engine
