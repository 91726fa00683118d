#pragma once

#include "engine/PreferenceStore.h"

#include <memory>

namespace engine {

// The process's preference store. Until one is set, an in-memory store serves.
class Preferences {
public:
    static PreferenceStore& Store();
    static void SetStore(std::shared_ptr<PreferenceStore> store);
    static std::shared_ptr<PreferenceStore> Shared();
};

} // namespace engine
