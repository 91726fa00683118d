/*
 * Keeps one process-wide list of frame builders, filled by registrations and read when the UI is
 * built. Entries sorts a copy, so the stored list stays in registration order.
 */
#include "core/ui/TvkFrameRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace varnok {

namespace {
// Created on first use, so a registration made during static initialization of another source file
// finds the list ready.
std::vector<TvkFrameRegistry::Entry>& Registry() {
    static std::vector<TvkFrameRegistry::Entry> entries;
    return entries;
}
} // namespace

void TvkFrameRegistry::Register(Entry entry) {
    auto& r = Registry();
    // One frame per name: a second registration replaces the first.
    auto it = std::find_if(r.begin(), r.end(), [&](const Entry& e) { return e.name == entry.name; });
    if (it != r.end()) {
        *it = std::move(entry);
    } else {
        r.push_back(std::move(entry));
    }
}

void TvkFrameRegistry::Sort(std::vector<Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
        return a.name < b.name;
    });
}

std::vector<TvkFrameRegistry::Entry> TvkFrameRegistry::Entries() {
    std::vector<Entry> out = Registry();
    Sort(out);
    return out;
}

} // namespace varnok
