#include "engine/ui/UIPainter.h"

#include "engine/Screen.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
constexpr float kPi = 3.14159265358979f;
}

UIPainter::UIPainter(ImDrawList* list, UIFonts& fonts, float screenHeight) : _list(list), _fonts(fonts), _height(screenHeight) {
    _clips.push_back({{0.0f, 0.0f}, {static_cast<float>(Screen::Width()), screenHeight}});
}

unsigned UIPainter::Color(const glm::vec4& c) const {
    glm::vec4 k = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
    return ImGui::ColorConvertFloat4ToU32(ImVec4(k.r, k.g, k.b, k.a * std::clamp(_alpha, 0.0f, 1.0f)));
}

void UIPainter::FillRect(const UIRect& r, const glm::vec4& color, float radius) {
    if (!_list || r.Empty() || color.a * _alpha <= 0.0f) return;
    radius = std::min(radius, std::min(r.Width(), r.Height()) * 0.5f);
    _list->AddRectFilled(ImVec2(r.min.x, _height - r.max.y), ImVec2(r.max.x, _height - r.min.y), Color(color),
                         std::max(0.0f, radius));
}

void UIPainter::StrokeRect(const UIRect& r, const glm::vec4& color, float radius, float thickness) {
    if (!_list || r.Empty() || thickness <= 0.0f || color.a * _alpha <= 0.0f) return;
    float h = thickness * 0.5f;
    UIRect in{r.min + glm::vec2(h), r.max - glm::vec2(h)};
    radius = std::min(std::max(0.0f, radius - h), std::min(in.Width(), in.Height()) * 0.5f);
    _list->AddRect(ImVec2(in.min.x, _height - in.max.y), ImVec2(in.max.x, _height - in.min.y), Color(color), radius, 0,
                   thickness);
}

void UIPainter::Shadow(const UIRect& r, const glm::vec4& color, float radius, float softness) {
    if (!_list || r.Empty() || softness <= 0.0f) return;
    constexpr int layers = 6;
    for (int i = layers; i >= 1; --i) {
        float grow = softness * static_cast<float>(i) / layers;
        glm::vec4 c = color;
        c.a = color.a / layers * 1.6f * (1.0f - static_cast<float>(i - 1) / layers);
        FillRect(r.Expanded(grow), c, radius + grow);
    }
}

void UIPainter::FillCircle(const glm::vec2& c, float radius, const glm::vec4& color) {
    if (!_list || radius <= 0.0f || color.a * _alpha <= 0.0f) return;
    _list->AddCircleFilled(ImVec2(c.x, _height - c.y), radius, Color(color), 0);
}

void UIPainter::StrokeCircle(const glm::vec2& c, float radius, const glm::vec4& color, float thickness) {
    if (!_list || radius <= 0.0f || thickness <= 0.0f || color.a * _alpha <= 0.0f) return;
    _list->AddCircle(ImVec2(c.x, _height - c.y), radius, Color(color), 0, thickness);
}

void UIPainter::FillConvex(const std::vector<glm::vec2>& points, const glm::vec4& color) {
    if (!_list || points.size() < 3 || color.a * _alpha <= 0.0f) return;
    std::vector<ImVec2> flipped;
    flipped.reserve(points.size());
    for (const glm::vec2& p : points) flipped.emplace_back(p.x, _height - p.y);
    _list->AddConvexPolyFilled(flipped.data(), static_cast<int>(flipped.size()), Color(color));
}

void UIPainter::Line(const glm::vec2& a, const glm::vec2& b, const glm::vec4& color, float thickness) {
    if (!_list || thickness <= 0.0f || color.a * _alpha <= 0.0f) return;
    _list->AddLine(ImVec2(a.x, _height - a.y), ImVec2(b.x, _height - b.y), Color(color), thickness);
}

void UIPainter::FillPie(const UIRect& r, const glm::vec4& color, float amount, bool clockwise) {
    if (!_list || r.Empty() || amount <= 0.0f) return;
    amount = std::min(amount, 1.0f);
    PushClip(r);
    glm::vec2 c = r.Center();
    float radius = glm::length(r.Size());
    ImVec2 center(c.x, _height - c.y);
    // In ImGui's y-down space the top is at -90 degrees and clockwise is increasing angles.
    float start = -kPi / 2.0f;
    float sweep = amount * 2.0f * kPi * (clockwise ? 1.0f : -1.0f);
    // Slices of at most a quarter turn keep every piece convex.
    int slices = std::max(1, static_cast<int>(std::ceil(amount * 4.0f)));
    // Without edge smoothing the slices meet without seams; the clip gives the outer edges.
    const auto flags = _list->Flags;
    _list->Flags &= ~ImDrawListFlags_AntiAliasedFill;
    for (int i = 0; i < slices; ++i) {
        float a0 = start + sweep * static_cast<float>(i) / slices;
        float a1 = start + sweep * static_cast<float>(i + 1) / slices;
        _list->PathLineTo(center);
        _list->PathArcTo(center, radius, std::min(a0, a1), std::max(a0, a1), 12);
        _list->PathFillConvex(Color(color));
    }
    _list->Flags = flags;
    PopClip();
}

void UIPainter::Text(ImFont* font, float pixelSize, const glm::vec2& topLeft, const glm::vec4& color, const char* b,
                     const char* e) {
    if (!_list || !font || b == e || color.a * _alpha <= 0.0f) return;
    _list->AddText(font, pixelSize, ImVec2(std::round(topLeft.x), std::round(_height - topLeft.y)), Color(color), b, e);
}

void UIPainter::PushClip(const UIRect& r) {
    UIRect c = _clips.back().Intersect(r);
    _clips.push_back(c);
    if (_list) _list->PushClipRect(ImVec2(c.min.x, _height - c.max.y), ImVec2(c.max.x, _height - c.min.y), false);
}

void UIPainter::PopClip() {
    if (_clips.size() <= 1) return;
    _clips.pop_back();
    if (_list) _list->PopClipRect();
}

} // namespace engine::ui
