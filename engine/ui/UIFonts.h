#pragma once

#include <string>

struct ImFont;
struct ImFontAtlas;

namespace engine::ui {

// The UI's fonts in one Dear ImGui atlas: DejaVu Sans regular and bold at a few sizes, and an
// icon font of symbols, rasterised for the window's UI scale. Text of other sizes is drawn with
// the nearest font scaled.
class UIFonts {
public:
    // Reference sizes in UI units; the atlas holds each times the scale.
    static constexpr float TextSizes[] = {16.0f, 24.0f, 36.0f, 56.0f};
    static constexpr float IconSize = 56.0f;
    // Past this scale glyphs are enlarged instead of rasterised bigger, to keep the atlas small.
    static constexpr float MaximumBuildScale = 2.0f;

    // Builds the atlas of the current ImGui context for a UI scale (pixels per unit), unless it
    // was built for (nearly) that scale. Returns whether it was rebuilt.
    bool Build(float scale);
    // The same into a given atlas, saying nothing: this can run on a worker thread while
    // nothing else touches the atlas or ImGui.
    bool Build(ImFontAtlas& atlas, float scale);
    // Tells the log, once, that the UI is drawn with the plain font.
    void WarnIfPlain() const;
    bool Built() const { return _built; }
    float BuiltScale() const { return _scale; }
    // Whether DejaVu Sans was found; without it ImGui's own font stands in.
    bool HasDejaVu() const { return _dejaVu; }

    // The font to draw text of a pixel size with.
    ImFont* Pick(float pixelSize, bool bold) const;
    ImFont* Icons() const { return _icons; }

    static std::string FindFontFile(const std::string& fileName);

private:
    bool _built = false;
    bool _dejaVu = false;
    float _scale = 0.0f;
    ImFont* _regular[4] = {};
    ImFont* _bold[4] = {};
    ImFont* _icons = nullptr;
};

} // namespace engine::ui
