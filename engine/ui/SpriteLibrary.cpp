/*
 * Maps sprite names to drawing functions held in one program-wide library. Draw looks for an exact
 * name, then the longest matching prefix, then the fallback, and last paints a grey tile.
 * Registering the same name or prefix again replaces the earlier drawing.
 */
#include "engine/ui/SpriteLibrary.h"

#include "engine/Debug.h"
#include "engine/ui/UIPainter.h"

#include <map>
#include <set>

namespace engine::ui {

namespace {

struct Library {
    std::map<std::string, SpriteLibrary::Drawing> exact;
    std::map<std::string, SpriteLibrary::Drawing> prefixes;
    SpriteLibrary::Drawing fallback;
    std::set<std::string> reported;
};

// Built on first use, so registering from another file's static initialiser works.
Library& Get() {
    static Library library;
    return library;
}

const SpriteLibrary::Drawing* Find(const std::string& name) {
    Library& lib = Get();
    if (auto it = lib.exact.find(name); it != lib.exact.end()) return &it->second;
    const SpriteLibrary::Drawing* best = nullptr;
    size_t bestLength = 0;
    for (const auto& [prefix, drawing] : lib.prefixes) {
        // For "Icons/Towers/Bow", the prefixes "Icons/" (6) and "Icons/Towers/" (13) both match
        // and the 13 wins. An empty prefix matches every name but loses to any longer match.
        if (prefix.size() >= bestLength && name.compare(0, prefix.size(), prefix) == 0) {
            best = &drawing;
            bestLength = prefix.size();
        }
    }
    return best;
}

} // namespace

void SpriteLibrary::Register(const std::string& name, Drawing drawing) { Get().exact[name] = std::move(drawing); }

void SpriteLibrary::RegisterPrefix(const std::string& prefix, Drawing drawing) { Get().prefixes[prefix] = std::move(drawing); }

void SpriteLibrary::SetFallback(Drawing drawing) { Get().fallback = std::move(drawing); }

bool SpriteLibrary::Has(const std::string& name) { return Find(name) != nullptr; }

void SpriteLibrary::Draw(UIPainter& painter, const UIRect& rect, const glm::vec4& tint, const std::string& name) {
    if (const Drawing* drawing = Find(name)) {
        (*drawing)(painter, rect, tint, name);
        return;
    }
    if (Get().fallback) {
        Get().fallback(painter, rect, tint, name);
        return;
    }
    // The insert succeeds only the first time, which keeps a sprite drawn each frame from flooding
    // the log.
    if (Get().reported.insert(name).second) Debug::LogWarning("No drawing for sprite \"" + name + "\"; a grey tile stands in.");
    painter.FillRect(rect, glm::vec4(0.5f, 0.5f, 0.55f, 1.0f) * tint, std::min(rect.Width(), rect.Height()) * 0.15f);
}

// Forgetting the reported names means a name still missing is warned about again.
void SpriteLibrary::Clear() {
    Get().exact.clear();
    Get().prefixes.clear();
    Get().fallback = nullptr;
    Get().reported.clear();
}

} // namespace engine::ui
