/*
 * Turns a sprite name into something an image can draw. FromJson parses the looks into a map of
 * exact names and a list of prefixes, Current keeps the one table loaded from "UISprites", and
 * Find searches the map, then the prefixes, then falls back. Apply asks SpriteLibrary first and
 * takes a look from the table only when the library lacks the name.
 */
#include "core/ui/UiSprites.h"

#include "core/logger/TvkLogger.h"
#include "engine/Debug.h"
#include "engine/DataNode.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <mutex>

namespace varnok {

namespace {

// A field that is left out keeps the default of Look, so an entry with only a colour has an empty
// glyph and scale 0.8.
UiSprites::Look ReadLook(const engine::DataNode& node) {
    UiSprites::Look look;
    for (const auto& [key, value] : node.ExpectObject().Members()) {
        if (key == "glyph") {
            look.glyph = value.String();
        } else if (key == "color") {
            // A value that is not a string becomes empty text, so ParseColor decides and the
            // failure names the colour format.
            const std::string text = value.Json().is_string() ? value.String() : std::string();
            if (!engine::ui::TextLayout::ParseColor(text, look.color)) value.Fail("must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        } else if (key == "scale") {
            look.scale = value.Float();
            if (look.scale <= 0.0f) value.Fail("must be a number above 0");
        } else {
            value.Fail("is not a field of a sprite");
        }
    }
    return look;
}

const UiSprites::Look& Fallback() {
    static const UiSprites::Look look{"\xE2\x97\x8F", {0.6f, 0.62f, 0.68f, 1.0f}, 0.6f}; // ●
    return look;
}

} // namespace

UiSprites UiSprites::FromJson(const nlohmann::ordered_json& json, const std::string& file) {
    const engine::DataNode doc = engine::DataNode(json, file).ExpectObject();
    UiSprites sprites;
    for (const auto& [group, looks] : doc.Members()) {
        if (group != "sprites" && group != "prefixes") looks.Fail("is not a field (sprites, prefixes)");
        for (const auto& [name, node] : looks.ExpectObject().Members()) {
            Look look = ReadLook(node);
            if (group == "sprites") sprites._exact[name] = std::move(look);
            else sprites._prefixes.emplace_back(name, std::move(look));
        }
    }
    // Find takes the first prefix that matches, so longer ones must come first:
    // "Icons/Backgrounds/" has to be tried before "Icons/". Equal lengths keep their file order.
    std::stable_sort(sprites._prefixes.begin(), sprites._prefixes.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    return sprites;
}

const UiSprites& UiSprites::Current() {
    // The load runs once, on the first call; after a failure the empty table stays for the rest of
    // the run.
    static const UiSprites sprites = [] {
        try {
            const engine::DataFile file = engine::DataFile::Load("UISprites");
            return FromJson(file.Root().Json(), file.File());
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("The UI sprites were not loaded: ") + e.what());
            return UiSprites{};
        }
    }();
    return sprites;
}

bool UiSprites::Knows(const std::string& spriteName) const {
    if (_exact.count(spriteName)) return true;
    return std::any_of(_prefixes.begin(), _prefixes.end(),
                       [&](const auto& p) { return spriteName.compare(0, p.first.size(), p.first) == 0; });
}

UiSprites::Look UiSprites::Find(const std::string& spriteName) const {
    if (auto it = _exact.find(spriteName); it != _exact.end()) return it->second;
    for (const auto& [prefix, look] : _prefixes) {
        // A name shorter than the prefix compares unequal, so it never matches.
        if (spriteName.compare(0, prefix.size(), prefix) == 0) return look;
    }
    // An empty name gets the fallback without a warning.
    if (!spriteName.empty()) {
        static std::mutex mutex;
        static std::set<std::string> reported;
        // The set of reported names is shared by all instances and changed from a const method, so
        // the lock guards it.
        std::lock_guard lock(mutex);
        if (reported.insert(spriteName).second) TvkLogger::LogWarning("No look for the sprite " + spriteName);
    }
    return Fallback();
}

void UiSprites::Apply(engine::ui::Image& image, const std::string& spriteName) {
    // A sprite the game draws in shapes (SpriteArt) is drawn so everywhere; the rest keep
    // their glyph look.
    if (engine::ui::SpriteLibrary::Has(spriteName)) {
        image.SetIcon("");
        image.SetSprite(spriteName);
        image.SetColor(glm::vec4(1.0f));
        return;
    }
    // Both paths set sprite, icon and colour, so an image used again for another name keeps
    // nothing of its former look.
    image.SetSprite("");
    const Look look = Current().Find(spriteName);
    image.SetIcon(look.glyph, look.scale);
    image.SetColor(look.color);
}


} // namespace varnok
