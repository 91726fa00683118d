#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine::ui {

class UIFonts;

// Lays out text in lines: simple rich-text tags, word wrapping and measuring.
// Tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> ... </color> (or </color=name>), and
// <b> ... </b>. Tags nest; an unknown or broken tag is shown as it is written.
class TextLayout {
public:
    struct Span {
        std::string text;
        glm::vec4 color{1.0f};
        bool bold = false;
    };
    struct Run {
        std::string text;
        glm::vec4 color{1.0f};
        bool bold = false;
        float x = 0.0f; // from the line's left edge, pixels
        float width = 0.0f;
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0.0f;
    };
    struct Result {
        std::vector<Line> lines;
        float lineHeight = 0.0f;
        glm::vec2 size{0.0f}; // widest line, all lines
    };
    struct Style {
        float pixelSize = 24.0f;
        bool bold = false;
        glm::vec4 color{1.0f};
        bool richText = true;
        // Wrap at this width in pixels; 0 or less never wraps.
        float wrapWidth = 0.0f;
        float lineSpacing = 1.0f;
        bool operator==(const Style&) const = default;
    };

    static std::vector<Span> Parse(const std::string& text, const glm::vec4& color, bool bold, bool richText);
    // A colour tag's value; false when it is not one.
    static bool ParseColor(const std::string& value, glm::vec4& out);
    static Result Layout(const std::string& text, const Style& style, UIFonts& fonts);
    // Width in pixels of a piece of text in one font.
    static float Measure(UIFonts& fonts, float pixelSize, bool bold, const std::string& text);
};

} // namespace engine::ui
