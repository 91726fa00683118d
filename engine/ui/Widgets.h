#pragma once

#include "engine/ui/UIRect.h"

#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace engine::ui {

class Button;
class Canvas;
class Dropdown;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;

// Builders for the usual widgets, styled from the current UI theme. Every object they make is
// on the UI layer with a rectangle; sizes are UI units. Place them with the rectangle after.
class Widgets {
public:
    static RectTransform* CreateRect(Object* parent, const std::string& name);
    static Canvas* CreateCanvas(const std::string& name, Object* parent = nullptr, int sortingOrder = 0);
    // A rounded panel; with a shadow when asked.
    static Image* CreatePanel(Object* parent, const std::string& name, const glm::vec4& color, float radius,
                              bool shadow = false);
    // A label that fills its parent unless placed.
    static Text* CreateLabel(Object* parent, const std::string& name, const std::string& text, float size,
                             const glm::vec4& color, bool bold = false, TextAnchor alignment = TextAnchor::MiddleCenter);
    // A rounded button with a bold label; the label is the button object's first child.
    static Button* CreateButton(Object* parent, const std::string& name, const std::string& label,
                                const glm::vec2& size = {260.0f, 88.0f});
    // A round button showing a glyph of the icon font.
    static Button* CreateIconButton(Object* parent, const std::string& name, const std::string& glyph,
                                    float size = 88.0f);
    // A box with a check mark, and a label to its right.
    static Toggle* CreateToggle(Object* parent, const std::string& name, const std::string& label, bool on);
    static Slider* CreateSlider(Object* parent, const std::string& name, float min, float max, float value);
    static Dropdown* CreateDropdown(Object* parent, const std::string& name, const std::vector<std::string>& options);
    // A masked viewport filling the object and a content column that grows with its children:
    // add rows under ScrollRect::Content().
    static ScrollRect* CreateScrollView(Object* parent, const std::string& name, float spacing = 12.0f);
    // A full-screen image that catches touches.
    static Image* CreateBlocker(Object* parent, const std::string& name, const glm::vec4& color);
};

} // namespace engine::ui
