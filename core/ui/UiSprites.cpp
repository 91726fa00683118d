#include "core/ui/UiSprites.h"

#include "core/logger/TvkLogger.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/TextLayout.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <mutex>

namespace varnok {

namespace {

UiSprites::Look ReadLook(const nlohmann::json& node, const std::string& file, const std::string& where) {
    if (!node.is_object()) throw engine::ResourceError(file + ": " + where + " must be an object");
    UiSprites::Look look;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string field = where + "." + it.key();
        if (it.key() == "glyph") {
            if (!it.value().is_string()) throw engine::ResourceError(file + ": " + field + " must be a text");
            look.glyph = it.value().get<std::string>();
        } else if (it.key() == "color") {
            if (!it.value().is_string() || !engine::ui::TextLayout::ParseColor(it.value().get<std::string>(), look.color)) {
                throw engine::ResourceError(file + ": " + field + " must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            }
        } else if (it.key() == "scale") {
            if (!it.value().is_number() || it.value().get<float>() <= 0.0f) {
                throw engine::ResourceError(file + ": " + field + " must be a number above 0");
            }
            look.scale = it.value().get<float>();
        } else {
            throw engine::ResourceError(file + ": " + field + " is not a field of a sprite");
        }
    }
    return look;
}

const UiSprites::Look& Fallback() {
    static const UiSprites::Look look{"\xE2\x97\x8F", {0.6f, 0.62f, 0.68f, 1.0f}, 0.6f}; // ●
    return look;
}

} // namespace

UiSprites UiSprites::FromJson(const nlohmann::json& doc, const std::string& file) {
    if (!doc.is_object()) throw engine::ResourceError(file + ": must be an object");
    UiSprites sprites;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "sprites" && it.key() != "prefixes") {
            throw engine::ResourceError(file + ": \"" + it.key() + "\" is not a field (sprites, prefixes)");
        }
        if (!it.value().is_object()) throw engine::ResourceError(file + ": " + it.key() + " must be an object");
        for (auto s = it.value().begin(); s != it.value().end(); ++s) {
            Look look = ReadLook(s.value(), file, it.key() + "." + s.key());
            if (it.key() == "sprites") sprites._exact[s.key()] = std::move(look);
            else sprites._prefixes.emplace_back(s.key(), std::move(look));
        }
    }
    std::stable_sort(sprites._prefixes.begin(), sprites._prefixes.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    return sprites;
}

const UiSprites& UiSprites::Current() {
    static const UiSprites sprites = [] {
        try {
            return FromJson(engine::Resources::LoadJson("UISprites"), "UISprites.json");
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
        if (spriteName.compare(0, prefix.size(), prefix) == 0) return look;
    }
    if (!spriteName.empty()) {
        static std::mutex mutex;
        static std::set<std::string> reported;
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
    image.SetSprite("");
    const Look look = Current().Find(spriteName);
    image.SetIcon(look.glyph, look.scale);
    image.SetColor(look.color);
}


} // namespace varnok
