/*
 * Holds the process's one store in a function-local static, built on the first call even if that
 * comes during static initialization.
 */
#include "engine/Preferences.h"

#include "engine/MemoryPreferenceStore.h"

namespace engine {

namespace {
std::shared_ptr<PreferenceStore>& Current() {
    static std::shared_ptr<PreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    return store;
}
} // namespace

PreferenceStore& Preferences::Store() { return *Current(); }
void Preferences::SetStore(std::shared_ptr<PreferenceStore> store) {
    // Current() is never left null, so Store() can dereference it.
    Current() = store ? std::move(store) : std::make_shared<MemoryPreferenceStore>();
}
std::shared_ptr<PreferenceStore> Preferences::Shared() { return Current(); }

} // namespace engine
