/*
 * Draws an icon glyph, a sprite or a plain rectangle that may be partly filled. An icon wins and
 * returns at once, with no shadow or outline; a sprite gets the shadow but returns before the fill
 * and outline. Lengths held in UI units are multiplied by the vertical screen scale.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UIFonts.h"
#include "engine/ui/UIPainter.h"

#include <imgui.h>

namespace engine::ui {

void Image::SetShadow(const glm::vec4& color, float softness, const glm::vec2& offset) {
    _shadowColor = color;
    _shadowSoftness = softness;
    _shadowOffset = offset;
}

void Image::Draw(UIPainter& p) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    UIRect r = rt->ScreenRect();
    if (r.Empty()) return;
    const float unit = rt->ScreenScale().y;
    const glm::vec4 color = DrawColor();

    if (!_icon.empty()) {
        ImFont* font = p.Fonts().Icons();
        if (!font) return;
        float px = r.Height() * _iconScale;
        ImVec2 size = font->CalcTextSizeA(px, 1e9f, 0.0f, _icon.c_str(), _icon.c_str() + _icon.size());
        glm::vec2 c = r.Center();
        // Text is placed by its top left corner and y grows upwards, so half the height is added.
        p.Text(font, px, {c.x - size.x * 0.5f, c.y + size.y * 0.5f}, color, _icon.c_str(), _icon.c_str() + _icon.size());
        return;
    }

    const float radius = _cornerRadius * unit;
    if (_shadowSoftness > 0.0f) {
        UIRect s{r.min + _shadowOffset * unit, r.max + _shadowOffset * unit};
        // An opaque panel drawn whole over its shadow hides the middle of it.
        const bool hides = _sprite.empty() && _fillMethod == FillMethod::None && p.Opaque(color);
        // The shadow fades with the image: a colour alpha of 0.5 and a tint alpha of 0.5 leave a
        // quarter of its own.
        p.Shadow(s, _shadowColor * glm::vec4(1, 1, 1, Tint().a * Color().a), radius, _shadowSoftness * unit, hides ? &r : nullptr);
    }
    if (!_sprite.empty()) {
        SpriteLibrary::Draw(p, r, color, _sprite);
        return;
    }
    switch (_fillMethod) {
    case FillMethod::None:
        p.FillRect(r, color, radius);
        break;
    case FillMethod::Horizontal:
    case FillMethod::Vertical: {
        if (_fillAmount <= 0.0f) break;
        UIRect clip = r;
        const bool h = _fillMethod == FillMethod::Horizontal;
        // A width of 200 at 0.25 gives 50: the left 50, or the right 50 when filling from the end.
        const float len = (h ? r.Width() : r.Height()) * _fillAmount;
        if (h) {
            if (_fillFromEnd) clip.min.x = r.max.x - len;
            else clip.max.x = r.min.x + len;
        } else {
            if (_fillFromEnd) clip.min.y = r.max.y - len;
            else clip.max.y = r.min.y + len;
        }
        // The filled part drawn as its own shorter rectangle rather than clipped: a clip
        // starts a new draw command, and a battle has hundreds of bars.
        p.FillRect(clip, color, radius);
        break;
    }
    case FillMethod::Radial360:
        p.FillPie(r, color, _fillAmount, _fillClockwise);
        break;
    }
    // The outline follows the whole rectangle even when the fill is partial, and takes the tint
    // but not the image's colour.
    if (_outlineWidth > 0.0f) p.StrokeRect(r, _outlineColor * Tint(), radius, _outlineWidth * unit);
}

} // namespace engine::ui
