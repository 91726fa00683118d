/*
 * Looks values up in one map whose variant records each value's kind, and lets a group of writes
 * be undone as a whole. Reads never convert between kinds.
 */
#include "engine/MemoryPreferenceStore.h"

namespace engine {

std::optional<PreferenceStore::Kind> MemoryPreferenceStore::KindOf(const std::string& key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    // The cases follow the order of the variant's alternatives (int, float, string); reordering
    // those changes the answer here.
    switch (it->second.index()) {
    case 0: return Kind::Int;
    case 1: return Kind::Float;
    default: return Kind::String;
    }
}

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // A value of another kind counts as absent: a key holding 2.0f gives the default, not 2.
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float MemoryPreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void MemoryPreferenceStore::WriteTogether(const std::function<void()>& writes) {
    // A full copy, so the cost grows with the number of stored keys, not with the writes made.
    auto before = _values;
    try {
        writes();
    } catch (...) {
        _values = std::move(before);
        // The caller still sees the failure, after the old values are back.
        throw;
    }
}

} // namespace engine
