#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace varnok {

// The frames of the game, registered from where each screen is written, so that adding a screen
// touches no list. The UI controller's template builds them under itself, panels under its panel
// layer and popups under its popup layer, in order of sort key (then name).
//   static TvkFrameRegistration reg("MainMenuPanel", TvkFrameRegistry::Kind::Panel, 100,
//                                   [](engine::Object* parent) { ...return frameObject; });
class TvkFrameRegistry {
public:
    enum class Kind { Panel, Popup };
    using Builder = std::function<engine::Object*(engine::Object* parent)>;
    struct Entry {
        std::string name;
        Kind kind = Kind::Panel;
        int sortKey = 0;
        Builder builder;
    };

    static void Register(Entry entry);
    // In building order.
    static std::vector<Entry> Entries();
    static void Sort(std::vector<Entry>& entries);
};

struct TvkFrameRegistration {
    TvkFrameRegistration(const std::string& name, TvkFrameRegistry::Kind kind, int sortKey, TvkFrameRegistry::Builder builder) {
        TvkFrameRegistry::Register({name, kind, sortKey, std::move(builder)});
    }
};

} // namespace varnok
