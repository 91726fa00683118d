#pragma once

#include "engine/ui/UIRect.h"

#include <functional>
#include <string>

namespace engine::ui {

class UIPainter;

// Pictures drawn by code instead of read from image files: a data file names a sprite
// ("Icons/Currencies/Coin") and the game registers how that name is drawn, for one name or for
// every name under a prefix ("Icons/Towers/"). An image showing a sprite asks here each frame.
class SpriteLibrary {
public:
    // Draws `name` into `rect` (pixels), multiplied by `tint`.
    using Drawing = std::function<void(UIPainter& painter, const UIRect& rect, const glm::vec4& tint, const std::string& name)>;

    static void Register(const std::string& name, Drawing drawing);
    // Every name that starts with the prefix and has no drawing of its own; the longest prefix wins.
    static void RegisterPrefix(const std::string& prefix, Drawing drawing);
    // Draws every name that has no drawing of its own (the game's simple looks).
    static void SetFallback(Drawing drawing);
    // Whether the name has a drawing of its own or of a prefix.
    static bool Has(const std::string& name);
    // Draws the sprite; a name nobody drew goes to the fallback, or without one is shown as a
    // plain grey tile and reported once.
    static void Draw(UIPainter& painter, const UIRect& rect, const glm::vec4& tint, const std::string& name);
    static void Clear();
};

} // namespace engine::ui
