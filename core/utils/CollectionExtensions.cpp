/*
 * Keeps the shared generator in a function-local static, created on first use.
 */
#include "core/utils/CollectionExtensions.h"

namespace varnok {

namespace {
std::shared_ptr<engine::RandomSource>& Source() {
    static std::shared_ptr<engine::RandomSource> source;
    return source;
}
} // namespace

engine::RandomSource& CollectionExtensions::Random() {
    if (!Source()) Source() = std::make_shared<engine::RandomSource>(engine::RandomSource::FromTime());
    return *Source();
}

// After a null source, the next Random() call makes a new clock-seeded generator.
void CollectionExtensions::SetRandomSource(std::shared_ptr<engine::RandomSource> source) { Source() = std::move(source); }

} // namespace varnok
