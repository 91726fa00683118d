/*
 * Sizes, lays out and paints a label. Font sizes are kept in UI units and multiplied by the
 * rectangle's vertical screen scale, because layout and painting work in pixels. Draw takes its
 * lines from a cached layout that is rebuilt only when the text or another input differs, then
 * places each run by the alignment.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFonts.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

glm::vec2 Text::PreferredSize(float width) const {
    UIFonts& fonts = UISystem::Get().Fonts();
    RectTransform* rt = rectTransform();
    const float unit = rt ? rt->ScreenScale().y : 1.0f;
    // A scale of zero would make the final division fail, so 1 is used. At scale 2, a size of 28
    // is measured at 56 pixels and the result halved. Best fit plays no part here.
    const float k = unit > 0.0f ? unit : 1.0f;
    TextLayout::Style style;
    style.pixelSize = _fontSize * k;
    style.bold = _bold;
    style.richText = _richText;
    style.lineSpacing = _lineSpacing;
    style.wrapWidth = (_wrap && width > 0.0f) ? width * k : 0.0f;
    TextLayout::Result r = TextLayout::Layout(_text, style, fonts);
    return r.size / k;
}

TextLayout::Style Text::StyleForRect(const UIRect& rect) const {
    TextLayout::Style style;
    style.bold = _bold;
    style.color = DrawColor();
    style.richText = _richText;
    style.lineSpacing = _lineSpacing;
    style.wrapWidth = _wrap ? rect.Width() : 0.0f;
    RectTransform* rt = rectTransform();
    style.pixelSize = _fontSize * (rt ? rt->ScreenScale().y : 1.0f);
    return style;
}

const TextLayout::Result& Text::CachedLayoutForRect(float& pixelSize) const {
    UIFonts& fonts = UISystem::Get().Fonts();
    RectTransform* rt = rectTransform();
    const UIRect rect = rt ? rt->ScreenRect() : UIRect{};
    // Position is left out, so a label that only moves keeps its layout. Colour is part of the
    // style, so a colour change lays out again. The font scale is compared because the same fonts
    // object can be rebuilt at another scale.
    const LayoutInputs inputs{StyleForRect(rect), {rect.Width(), rect.Height()}, _bestFit, _bestFitMin, &fonts, fonts.BuiltScale()};
    LaidOut& c = _laidOut;
    if (!c.valid || !(c.inputs == inputs) || c.text != _text) {
        c.result = LayoutForRect(c.pixelSize);
        c.text = _text;
        c.inputs = inputs;
        c.valid = true;
    }
    pixelSize = c.pixelSize;
    return c.result;
}

TextLayout::Result Text::LayoutForRect(float& pixelSize) const {
    UIFonts& fonts = UISystem::Get().Fonts();
    RectTransform* rt = rectTransform();
    const float unit = rt ? rt->ScreenScale().y : 1.0f;
    const UIRect rect = rt ? rt->ScreenRect() : UIRect{};
    TextLayout::Style style = StyleForRect(rect);
    float size = _fontSize;
    // Without best fit the first pass returns. With it, 28 is tried, then 27 and so on, with half
    // a pixel of slack for rounding. The minimum is returned even if the text still overflows.
    for (;;) {
        style.pixelSize = size * unit;
        TextLayout::Result r = TextLayout::Layout(_text, style, fonts);
        bool fits = r.size.x <= rect.Width() + 0.5f && r.size.y <= rect.Height() + 0.5f;
        if (!_bestFit || fits || size <= _bestFitMin) {
            pixelSize = style.pixelSize;
            return r;
        }
        size = std::max(_bestFitMin, size - 1.0f);
    }
}

void Text::Draw(UIPainter& p) {
    RectTransform* rt = rectTransform();
    if (!rt || _text.empty()) return;
    const UIRect rect = rt->ScreenRect();
    // Scaled down to nothing (a button before its pop-in): nothing to read, so nothing drawn,
    // whatever the smallest best-fit size.
    if (rect.Empty()) return;
    float px = 0.0f;
    const TextLayout::Result& layout = CachedLayoutForRect(px);
    const float unit = rt->ScreenScale().y;
    _shownSize = unit > 0.0f ? px / unit : _fontSize;
    const glm::vec2 a = AnchorFraction(_alignment);
    // y grows upwards. With a height of 100, a layout of 40 and a.y of 0.5, the text starts 30
    // below the top edge.
    float top = rect.max.y - (rect.Height() - layout.size.y) * (1.0f - a.y);
    const float tint = Tint().a;
    for (const auto& line : layout.lines) {
        float left = rect.min.x + (rect.Width() - line.width) * a.x;
        for (const auto& run : line.runs) {
            ImFont* font = p.Fonts().Pick(px, run.bold);
            // Centres the glyph height in the line: 28 pixels in a line of 34 start 3 lower.
            glm::vec2 at(left + run.x, top - (layout.lineHeight - px) * 0.5f);
            const char* b = run.text.c_str();
            const char* e = b + run.text.size();
            if (_shadow) {
                glm::vec4 sc = _shadowColor;
                // The shadow fades along with its run and the tint.
                sc.a *= run.color.a * tint;
                p.Text(font, px, at + glm::vec2(_shadowOffset, -_shadowOffset) * unit, sc, b, e);
            }
            p.Text(font, px, at, run.color, b, e);
        }
        top -= layout.lineHeight;
    }
}

} // namespace engine::ui
