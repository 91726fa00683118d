#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine::ui {

// A filled rectangle with rounded corners, an optional soft shadow and outline, partly filled
// if asked; or, with an icon set, a glyph of the icon font drawn in the colour.
class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    // In UI units.
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float r) { _cornerRadius = r; }

    FillMethod Fill() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount); }
    // Horizontal fills grow from the left (false) or right; vertical ones from the bottom or top.
    bool FillFromEnd() const { return _fillFromEnd; }
    void SetFillFromEnd(bool v) { _fillFromEnd = v; }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool v) { _fillClockwise = v; }

    // A soft shadow below the image, `softness` UI units wide, moved by `offset`.
    void SetShadow(const glm::vec4& color, float softness, const glm::vec2& offset = {0.0f, -4.0f});
    void ClearShadow() { _shadowSoftness = 0.0f; }
    void SetOutline(const glm::vec4& color, float width) {
        _outlineColor = color;
        _outlineWidth = width;
    }

    // A glyph (UTF-8, such as "★") drawn instead of the rectangle, `scale` of its height.
    void SetIcon(const std::string& glyph, float scale = 0.8f) {
        _icon = glyph;
        _iconScale = scale;
    }
    const std::string& Icon() const { return _icon; }
    // A picture of the sprite library drawn in the rectangle, tinted by the colour; an empty
    // name goes back to the plain rectangle.
    void SetSprite(const std::string& name) { _sprite = name; }
    const std::string& Sprite() const { return _sprite; }

    void Draw(UIPainter& painter) override;

private:
    float _cornerRadius = 0.0f;
    FillMethod _fillMethod = FillMethod::None;
    float _fillAmount = 1.0f;
    bool _fillFromEnd = false;
    bool _fillClockwise = true;
    glm::vec4 _shadowColor{0.0f, 0.0f, 0.0f, 0.35f};
    float _shadowSoftness = 0.0f;
    glm::vec2 _shadowOffset{0.0f, -4.0f};
    glm::vec4 _outlineColor{0.0f};
    float _outlineWidth = 0.0f;
    std::string _icon;
    std::string _sprite;
    float _iconScale = 0.8f;
};

} // namespace engine::ui
