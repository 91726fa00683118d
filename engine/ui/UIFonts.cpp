/*
 * Finds the DejaVu files and rasterises them into an ImGui atlas at four text sizes and one icon
 * size for a UI scale, then picks among them by pixel size. Build must have run before Pick or
 * Icons give a font, and a rebuild replaces the pointers handed out earlier. Unless both files are
 * found, ImGui's default font fills every slot.
 */
#include "engine/ui/UIFonts.h"

#include "engine/Debug.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace engine::ui {

namespace {

// Latin-1, punctuation, the euro and the few symbols texts use inline.
const ImWchar kTextRanges[] = {
    0x0020, 0x00FF, 0x2010, 0x2027, 0x20AC, 0x20AC, 0x2190, 0x2193, 0x25B2, 0x25B2, 0x25B6, 0x25B6,
    0x25BC, 0x25BC, 0x25C0, 0x25C0, 0x25CF, 0x25CF, 0x2605, 0x2606, 0x2665, 0x2665, 0x26A1, 0x26A1,
    0x2713, 0x2716, 0,
};
// Arrows, technical symbols, shapes, miscellaneous symbols and dingbats for glyph icons.
const ImWchar kIconRanges[] = {
    0x0020, 0x007F, 0x2190, 0x21FF, 0x2300, 0x23FF, 0x25A0, 0x25FF, 0x2600, 0x26FF, 0x2700, 0x27BF, 0,
};

} // namespace

std::string UIFonts::FindFontFile(const std::string& fileName) {
    namespace fs = std::filesystem;
    std::vector<fs::path> dirs;
    if (const char* env = std::getenv("VARNOK_FONT_DIR"); env && *env) dirs.emplace_back(env);
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    dirs.emplace_back("/usr/share/fonts/dejavu");
    dirs.emplace_back("/usr/share/fonts/TTF");
    for (const auto& d : dirs) {
        // With an error code, a missing or unreadable directory counts as not found instead of
        // throwing.
        std::error_code ec;
        fs::path p = d / fileName;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

bool UIFonts::Build(float scale) {
    const bool rebuilt = Build(*ImGui::GetIO().Fonts, scale);
    WarnIfPlain();
    return rebuilt;
}

void UIFonts::WarnIfPlain() const {
    static bool warned = false;
    if (_built && !_dejaVu && !warned) {
        warned = true;
        Debug::LogWarning("DejaVu Sans was not found (install fonts-dejavu-core); the UI falls back to a plain font.");
    }
}

bool UIFonts::Build(ImFontAtlas& atlas, float scale) {
    scale = std::clamp(scale, 0.25f, MaximumBuildScale);
    // Compared after clamping, so going from scale 2 to 3 rebuilds nothing; neither does 1.0 to
    // 1.04.
    if (_built && std::abs(scale - _scale) < 0.05f) return false;
    atlas.Clear();
    _scale = scale;
    const std::string regular = FindFontFile("DejaVuSans.ttf");
    const std::string bold = FindFontFile("DejaVuSans-Bold.ttf");
    _dejaVu = !regular.empty() && !bold.empty();
    ImFontConfig config;
    config.OversampleH = 1;
    config.OversampleV = 1;
    config.PixelSnapH = true;
    for (int i = 0; i < 4; ++i) {
        float px = std::round(TextSizes[i] * scale);
        if (_dejaVu) {
            _regular[i] = atlas.AddFontFromFileTTF(regular.c_str(), px, &config, kTextRanges);
            _bold[i] = atlas.AddFontFromFileTTF(bold.c_str(), px, &config, kTextRanges);
        } else {
            ImFontConfig fallback;
            fallback.SizePixels = px;
            _regular[i] = _bold[i] = atlas.AddFontDefault(&fallback);
        }
    }
    _icons = _dejaVu ? atlas.AddFontFromFileTTF(regular.c_str(), std::round(IconSize * scale), &config, kIconRanges)
                     : _regular[3];
    // Asking for the pixels makes the atlas rasterise now; the buffer stays the atlas's own and is
    // not used here.
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Coverage only: the renderer uploads it as one channel.
    atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
    _built = true;
    return true;
}

ImFont* UIFonts::Pick(float pixelSize, bool bold) const {
    ImFont* const* set = bold ? _bold : _regular;
    for (int i = 0; i < 4; ++i) {
        // Takes the smallest font needing at most about 2% enlarging: at scale 1, 16.3 px uses the
        // 16 px font (16.3 * 0.98 = 15.97), while 20 px uses the 24 px one.
        if (set[i] && set[i]->FontSize >= pixelSize * 0.98f) return set[i];
    }
    // Beyond the largest size its font is enlarged; before a build this is null.
    return set[3];
}

} // namespace engine::ui
