#pragma once

#include <algorithm>
#include <glm/glm.hpp>

namespace engine::ui {

// Objects of the UI live on this layer; hit tests report it.
constexpr int UILayer = 5;
// UI sizes are given in units of a screen this many pixels high; the UI scales with the window.
constexpr float ReferenceHeight = 960.0f;

// An axis-aligned rectangle in screen pixels, origin at the bottom-left corner, y up.
struct UIRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(const glm::vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    UIRect Intersect(const UIRect& o) const {
        UIRect r{glm::max(min, o.min), glm::min(max, o.max)};
        if (r.max.x < r.min.x) r.max.x = r.min.x;
        if (r.max.y < r.min.y) r.max.y = r.min.y;
        return r;
    }
    UIRect Expanded(float by) const { return {min - glm::vec2(by), max + glm::vec2(by)}; }
};

// Colour from 0xRRGGBB, with alpha 0..1.
inline glm::vec4 Rgb(unsigned hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

// Where content sits inside a rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0 left/bottom, 0.5 centre, 1 right/top.
inline glm::vec2 AnchorFraction(TextAnchor a) {
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

} // namespace engine::ui
