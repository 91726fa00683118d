#pragma once

#include "engine/Resources.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

// Data files of one kind read once and shared: "folder/name" is parsed by T's reader on
// first use; a bad file throws each time it is asked for and is not kept.
template <class T>
class ResourceCache {
public:
    using Parse = T (*)(const nlohmann::ordered_json& doc, const std::string& file);

    static std::shared_ptr<const T> Load(const std::string& folder, const std::string& name, Parse parse) {
        std::lock_guard<std::mutex> lock(Mutex());
        auto& cache = Cache();
        const std::string resource = folder + "/" + name;
        auto it = cache.find(resource);
        if (it != cache.end()) return it->second;
        auto value = std::make_shared<const T>(parse(Resources::LoadOrderedJson(resource), Resources::PathOf(resource).string()));
        cache.emplace(resource, value);
        return value;
    }
    // Forgets what was read (tests that point the resources elsewhere).
    static void Clear() {
        std::lock_guard<std::mutex> lock(Mutex());
        Cache().clear();
    }

private:
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
    static std::map<std::string, std::shared_ptr<const T>>& Cache() {
        static std::map<std::string, std::shared_ptr<const T>> c;
        return c;
    }
};

} // namespace engine
