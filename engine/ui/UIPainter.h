#pragma once

#include "engine/ui/UIRect.h"

#include <optional>
#include <string>
#include <vector>

struct ImDrawList;
struct ImFont;

namespace engine::ui {

class UIFonts;

// Draws shapes and text into a Dear ImGui draw list, in screen pixels with y up. Colours are
// multiplied by the alpha of the canvas groups above what is drawn.
class UIPainter {
public:
    UIPainter(ImDrawList* list, UIFonts& fonts, float screenHeight);
    // A turn begun and not yet ended: its first vertex in the draw list.
    struct Turn {
        int firstVertex;
        glm::vec2 pivot;
        float radians;
    };
    // What a painter works in: kept by a caller that paints every frame, so its room stays.
    struct Scratch {
        std::vector<UIRect> clips;
        std::vector<glm::vec2> points, ring, hole;
        std::vector<Turn> turns;
    };
    // As above, working in `scratch` (its clips emptied first).
    UIPainter(ImDrawList* list, UIFonts& fonts, float screenHeight, Scratch& scratch);

    UIFonts& Fonts() { return _fonts; }
    ImDrawList* List() { return _list; }
    float Alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a; }

    void FillRect(const UIRect& r, const glm::vec4& color, float radius);
    // Whether an opaque square-cornered rectangle over the whole screen, painted before anything
    // else, is left out of the draw list and kept as the colour to clear the screen with (a
    // clear costs a software renderer next to nothing where painting shades every pixel).
    void LiftScreenCover(bool lift) { _liftCover = lift; }
    // The colour of the cover that was lifted out, as painting it would have left the pixels.
    const std::optional<glm::vec4>& ScreenCover() const { return _cover; }
    void StrokeRect(const UIRect& r, const glm::vec4& color, float radius, float thickness);
    // A soft shadow: the rectangle filled and its edge fading out `softness` pixels around it,
    // each pixel drawn once. `caster`, when given, is the rounded rectangle (of the same radius)
    // that is filled opaquely right after: what it will hide of the shadow is not shaded.
    void Shadow(const UIRect& r, const glm::vec4& color, float radius, float softness, const UIRect* caster = nullptr);
    // The inner rounded rectangle filled with `innerColor`, and the space between it and the
    // outer one shaded from `innerColor` to `outerColor` (smoothly, in `bands` steps), each
    // pixel drawn once: one soft shape instead of a stack of translucent ones. Both rectangles'
    // corners are arcs; the inner one should lie inside the outer one. `shade` gives the share of
    // the inner colour from 0 at the outer edge to 1 at the inner one (a smooth step when null).
    // `hole`, when given, is a square-cornered rectangle inside the inner one left unfilled.
    void FillBlend(const UIRect& outer, float outerRadius, const glm::vec4& outerColor, const UIRect& inner,
                   float innerRadius, const glm::vec4& innerColor, int bands = 4, float (*shade)(float) = nullptr,
                   const UIRect* hole = nullptr);
    // Whether a colour is drawn fully opaque, the canvas groups' alpha included.
    bool Opaque(const glm::vec4& color) const;
    // A pie from the top, clockwise or not, clipped to the rectangle.
    void FillPie(const UIRect& r, const glm::vec4& color, float amount, bool clockwise);
    // Shapes for pictures drawn by code (sprites); points in pixels, y up.
    void FillCircle(const glm::vec2& center, float radius, const glm::vec4& color);
    void StrokeCircle(const glm::vec2& center, float radius, const glm::vec4& color, float thickness);
    // A convex polygon, its points in order around it.
    void FillConvex(const std::vector<glm::vec2>& points, const glm::vec4& color);
    void Line(const glm::vec2& a, const glm::vec2& b, const glm::vec4& color, float thickness);
    // `topLeft` is the top-left corner of the text (y up, so the top edge).
    void Text(ImFont* font, float pixelSize, const glm::vec2& topLeft, const glm::vec4& color, const char* begin,
              const char* end);

    // What is painted until the matching EndTurn is turned about `pivot` (pixels, y up) by
    // `radians`, anticlockwise on screen. Turns nest: an inner one turns with the outer one.
    void BeginTurn(const glm::vec2& pivot, float radians);
    void EndTurn();

    // Clips what follows to the rectangle (intersected with the current clip).
    void PushClip(const UIRect& r);
    void PopClip();
    const UIRect& Clip() const { return _clips.back(); }

private:
    unsigned Color(const glm::vec4& c) const;
    // The outline of a rounded rectangle, `perCorner` points on each corner arc, clockwise on
    // screen from the top-left corner; into _points.
    void RoundedOutline(const UIRect& r, float radius, int perCorner);

    ImDrawList* _list;
    UIFonts& _fonts;
    float _height;
    float _alpha = 1.0f;
    bool _liftCover = false;
    std::optional<glm::vec4> _cover;
    Scratch _own;
    std::vector<UIRect>& _clips;
    std::vector<glm::vec2>&_points, &_ring, &_hole; // kept from shape to shape
    std::vector<Turn>& _turns;
};

} // namespace engine::ui
