#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace engine::ui {

// A label: text in DejaVu Sans (bold if asked) with rich-text colour tags, wrapped to its
// rectangle and placed by its alignment. With best fit the size shrinks until the text fits.
class Text : public Graphic {
public:
    const std::string& Value() const { return _text; }
    void SetText(const std::string& text) { _text = text; }
    // In UI units.
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    bool RichText() const { return _richText; }
    void SetRichText(bool rich) { _richText = rich; }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s) { _lineSpacing = s; }
    // Shrinks from the font size down to minSize (UI units) while the text does not fit.
    void SetBestFit(bool on, float minSize = 12.0f) {
        _bestFit = on;
        _bestFitMin = minSize;
    }
    // A dark copy behind the text, offset by this many UI units down-right, for contrast.
    void SetShadow(bool on, const glm::vec4& color = {0.0f, 0.0f, 0.0f, 0.45f}, float offset = 2.0f) {
        _shadow = on;
        _shadowColor = color;
        _shadowOffset = offset;
    }

    // The size the text needs in UI units; with a width (UI units) it wraps at that width.
    glm::vec2 PreferredSize(float width = 0.0f) const;
    // The font size used in the last drawing, after best fit.
    float ShownFontSize() const { return _shownSize; }
    // The layout as drawn for the current rectangle (pixels).
    TextLayout::Result LayoutForRect(float& pixelSize) const;

    void Draw(UIPainter& painter) override;

private:
    // The layout last drawn and what it was made from: a text drawn again unchanged, frame after
    // frame, is not laid out (nor allocated) again.
    // Everything but the text that the layout depends on (the font size is in the style's pixels).
    struct LayoutInputs {
        TextLayout::Style style;
        glm::vec2 rect{0.0f};
        bool bestFit = false;
        float bestFitMin = 0.0f;
        const void* fonts = nullptr;
        float fontsScale = 0.0f;
        bool operator==(const LayoutInputs&) const = default;
    };
    struct LaidOut {
        bool valid = false;
        std::string text;
        LayoutInputs inputs;
        float pixelSize = 0.0f;
        TextLayout::Result result;
    };
    const TextLayout::Result& CachedLayoutForRect(float& pixelSize) const;
    TextLayout::Style StyleForRect(const UIRect& rect) const;
    mutable LaidOut _laidOut;

    std::string _text;
    float _fontSize = 28.0f;
    bool _bold = false;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _wrap = true;
    bool _richText = true;
    float _lineSpacing = 1.0f;
    bool _bestFit = false;
    float _bestFitMin = 12.0f;
    bool _shadow = false;
    glm::vec4 _shadowColor{0.0f, 0.0f, 0.0f, 0.45f};
    float _shadowOffset = 2.0f;
    float _shownSize = 0.0f;
};

} // namespace engine::ui
