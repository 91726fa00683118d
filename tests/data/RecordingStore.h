#pragma once

#include "engine/MemoryPreferenceStore.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

// An in-memory store that remembers which keys were written, in order, knows its keys, and
// can be told to fail a write.
class RecordingStore : public engine::MemoryPreferenceStore {
public:
    void SetInt(const std::string& key, int value) override {
        Write(key);
        MemoryPreferenceStore::SetInt(key, value);
        _keys[key] = true;
    }
    void SetFloat(const std::string& key, float value) override {
        Write(key);
        MemoryPreferenceStore::SetFloat(key, value);
        _keys[key] = true;
    }
    void SetString(const std::string& key, const std::string& value) override {
        Write(key);
        MemoryPreferenceStore::SetString(key, value);
        _keys[key] = true;
    }
    void DeleteKey(const std::string& key) override {
        MemoryPreferenceStore::DeleteKey(key);
        _keys.erase(key);
    }

    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        // A key written in a step that was undone is not there.
        for (const auto& [k, present] : _keys) {
            if (HasKey(k)) keys.push_back(k);
        }
        return keys;
    }
    std::vector<std::string> KeysStartingWith(const std::string& prefix) const {
        std::vector<std::string> keys;
        for (const std::string& k : Keys()) {
            if (k.rfind(prefix, 0) == 0) keys.push_back(k);
        }
        return keys;
    }
    int WritesOf(const std::string& key) const {
        int n = 0;
        for (const std::string& w : writes) n += (w == key);
        return n;
    }

    std::vector<std::string> writes;
    // Return true to make the write throw before it happens.
    std::function<bool(const std::string& key)> failWrite;

private:
    void Write(const std::string& key) {
        if (failWrite && failWrite(key)) throw std::runtime_error("the disk is full");
        writes.push_back(key);
    }
    std::map<std::string, bool> _keys;
};

} // namespace testsupport
