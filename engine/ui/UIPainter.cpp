#include "engine/ui/UIPainter.h"

#include "engine/Screen.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine::ui {

namespace {
constexpr float kPi = 3.14159265358979f;
}

UIPainter::UIPainter(ImDrawList* list, UIFonts& fonts, float screenHeight) : UIPainter(list, fonts, screenHeight, _own) {}

UIPainter::UIPainter(ImDrawList* list, UIFonts& fonts, float screenHeight, Scratch& scratch)
    : _list(list), _fonts(fonts), _height(screenHeight), _clips(scratch.clips), _points(scratch.points), _ring(scratch.ring),
      _hole(scratch.hole), _turns(scratch.turns) {
    _clips.clear();
    _turns.clear();
    _clips.push_back({{0.0f, 0.0f}, {static_cast<float>(Screen::Width()), screenHeight}});
}

unsigned UIPainter::Color(const glm::vec4& c) const {
    glm::vec4 k = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
    return ImGui::ColorConvertFloat4ToU32(ImVec4(k.r, k.g, k.b, k.a * std::clamp(_alpha, 0.0f, 1.0f)));
}

bool UIPainter::Opaque(const glm::vec4& color) const { return ((Color(color) >> IM_COL32_A_SHIFT) & 0xFF) == 0xFF; }

void UIPainter::FillRect(const UIRect& r, const glm::vec4& color, float radius) {
    if (!_list || r.Empty() || color.a * _alpha <= 0.0f) return;
    radius = std::min(radius, std::min(r.Width(), r.Height()) * 0.5f);
    const ImU32 packed = Color(color);
    const UIRect& screen = _clips.front();
    if (_liftCover && _list->VtxBuffer.Size == 0 && _clips.size() == 1 && _turns.empty() && radius <= 0.0f &&
        Opaque(color) && r.min.x <= screen.min.x && r.min.y <= screen.min.y &&
        r.max.x >= screen.max.x && r.max.y >= screen.max.y) {
        // In the bytes the draw list would have had, so the cleared pixels are the painted ones.
        const auto channel = [packed](int shift) { return static_cast<float>((packed >> shift) & 0xFF) / 255.0f; };
        _cover = glm::vec4(channel(IM_COL32_R_SHIFT), channel(IM_COL32_G_SHIFT), channel(IM_COL32_B_SHIFT), 1.0f);
        return;
    }
    _list->AddRectFilled(ImVec2(r.min.x, _height - r.max.y), ImVec2(r.max.x, _height - r.min.y), packed,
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

void UIPainter::Shadow(const UIRect& r, const glm::vec4& color, float radius, float softness, const UIRect* caster) {
    if (!_list || r.Empty() || softness <= 0.0f) return;
    // As dark inside as six growing layers of a fading shadow were, and fading out as they did:
    // a layer's share falls with its size, so the shade thins quickly off the edge and then
    // slowly (where two shadows overlap in a narrow gap, what lies below still shows through).
    glm::vec4 inner = color;
    inner.a = color.a * 0.79f;
    glm::vec4 outer = color;
    outer.a = 0.0f;
    radius = std::max(0.0f, std::min(radius, std::min(r.Width(), r.Height()) * 0.5f));
    // Under the caster the shadow cannot be seen: a square inside both rounded shapes (through
    // their corner arcs' middles) is left out, kept clear of the caster's soft edge and of how far
    // the drawn arcs fall inside the true ones.
    std::optional<UIRect> hole;
    if (caster) {
        const float inset = radius * (1.0f - 0.70710678f) + 2.0f + radius * 0.01f;
        const UIRect h{glm::max(r.min, caster->min) + glm::vec2(inset), glm::min(r.max, caster->max) - glm::vec2(inset)};
        if (h.max.x > h.min.x && h.max.y > h.min.y) hole = h;
    }
    FillBlend(r.Expanded(softness), radius + softness, outer, r, radius, inner, 6, [](float t) { return std::pow(t, 1.25f); },
              hole ? &*hole : nullptr);
}

void UIPainter::RoundedOutline(const UIRect& r, float radius, int perCorner) {
    _points.clear();
    radius = std::max(0.0f, std::min(radius, std::min(r.Width(), r.Height()) * 0.5f));
    // Screen space, y down: corner centres from the top left, clockwise.
    const float top = _height - r.max.y, bottom = _height - r.min.y;
    const glm::vec2 centres[4] = {{r.min.x + radius, top + radius},
                                  {r.max.x - radius, top + radius},
                                  {r.max.x - radius, bottom - radius},
                                  {r.min.x + radius, bottom - radius}};
    for (int c = 0; c < 4; ++c) {
        const float from = kPi * (1.0f + 0.5f * static_cast<float>(c));
        for (int i = 0; i < perCorner; ++i) {
            const float a = from + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(perCorner - 1);
            _points.push_back(centres[c] + glm::vec2(std::cos(a), std::sin(a)) * radius);
        }
    }
}

void UIPainter::FillBlend(const UIRect& outer, float outerRadius, const glm::vec4& outerColor, const UIRect& inner,
                          float innerRadius, const glm::vec4& innerColor, int bands, float (*shade)(float), const UIRect* hole) {
    if (!_list || outer.Empty() || (outerColor.a * _alpha <= 0.0f && innerColor.a * _alpha <= 0.0f)) return;
    bands = std::max(1, bands);
    // Enough points on the arcs for the larger one to look round.
    const float reach = std::max(outerRadius, innerRadius);
    const int perCorner = std::clamp(static_cast<int>(reach / 6.0f) + 2, 2, 24);
    if (hole) {
        RoundedOutline(*hole, 0.0f, perCorner);
        _hole = _points;
    }
    RoundedOutline(inner, innerRadius, perCorner);
    _ring = _points;
    RoundedOutline(outer, outerRadius, perCorner);
    const int n = static_cast<int>(_points.size());
    const int rings = bands + 1;
    // The inner shape as a fan (or, round a hole, as one more strip out to the hole's edge),
    // then one strip of quads per band, outer ring first.
    const int vertices = n * (rings + (hole ? 1 : 0));
    const int indices = (hole ? n * 6 : (n - 2) * 3) + bands * n * 6;
    const ImVec2 uv = _list->_Data->TexUvWhitePixel;
    _list->PrimReserve(indices, vertices);
    // Read after the reserve, which may have started a new run of indices.
    const auto base = static_cast<int>(_list->_VtxCurrentIdx);
    ImU32 col = 0;
    for (int k = 0; k < rings; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(bands); // 0 outer .. 1 inner
        const float eased = shade ? shade(t) : t * t * (3.0f - 2.0f * t);
        col = Color(outerColor + (innerColor - outerColor) * eased);
        for (int i = 0; i < n; ++i) {
            const glm::vec2 p = _points[static_cast<size_t>(i)] + (_ring[static_cast<size_t>(i)] - _points[static_cast<size_t>(i)]) * t;
            _list->PrimWriteVtx(ImVec2(p.x, p.y), uv, col);
        }
    }
    const auto at = [&](int ring, int i) { return static_cast<ImDrawIdx>(base + ring * n + (i % n)); };
    if (hole) {
        // In the inner ring's colour, so the strip is shaded as the fan was.
        for (const glm::vec2& p : _hole) _list->PrimWriteVtx(ImVec2(p.x, p.y), uv, col);
    } else {
        for (int i = 1; i + 1 < n; ++i) {
            _list->PrimWriteIdx(at(bands, 0));
            _list->PrimWriteIdx(at(bands, i));
            _list->PrimWriteIdx(at(bands, i + 1));
        }
    }
    for (int k = 0; k < bands + (hole ? 1 : 0); ++k) {
        for (int i = 0; i < n; ++i) {
            _list->PrimWriteIdx(at(k, i));
            _list->PrimWriteIdx(at(k, i + 1));
            _list->PrimWriteIdx(at(k + 1, i + 1));
            _list->PrimWriteIdx(at(k, i));
            _list->PrimWriteIdx(at(k + 1, i + 1));
            _list->PrimWriteIdx(at(k + 1, i));
        }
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

void UIPainter::BeginTurn(const glm::vec2& pivot, float radians) {
    _turns.push_back({_list ? _list->VtxBuffer.Size : 0, pivot, radians});
}

void UIPainter::EndTurn() {
    if (_turns.empty()) return;
    const Turn turn = _turns.back();
    _turns.pop_back();
    if (!_list) return;
    // The draw list is y down, so anticlockwise on screen is clockwise in its numbers.
    const float c = std::cos(turn.radians), s = std::sin(turn.radians);
    const ImVec2 pivot(turn.pivot.x, _height - turn.pivot.y);
    for (int i = turn.firstVertex; i < _list->VtxBuffer.Size; ++i) {
        ImVec2& p = _list->VtxBuffer[i].pos;
        const float dx = p.x - pivot.x, dy = p.y - pivot.y;
        p = ImVec2(pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c);
    }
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
