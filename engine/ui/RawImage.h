#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine::ui {

// A picture repeated over the rectangle. The picture is one tile: a background colour (the
// graphic's colour) with a motif glyph of the icon font in its middle. The UV rectangle says
// which part of the endless tiling shows, in tiles: (x, y) is the corner shown at the
// rectangle's bottom left and (w, h) how many tiles fit across and up, as a texture in repeat
// mode would show it.
class RawImage : public Graphic {
public:
    struct UVRect {
        float x = 0.0f;
        float y = 0.0f;
        float width = 1.0f;
        float height = 1.0f;
    };

    const UVRect& UvRect() const { return _uv; }
    void SetUvRect(const UVRect& uv) { _uv = uv; }

    void SetMotif(const std::string& glyph, const glm::vec4& color, float scale = 0.5f) {
        _motif = glyph;
        _motifColor = color;
        _motifScale = scale;
    }
    const std::string& Motif() const { return _motif; }
    // Every other row shifted by half a tile, for a brick-like scatter.
    void SetStaggered(bool on) { _staggered = on; }

    void Draw(UIPainter& painter) override;

    // The screen rectangle of tile (column, row) of the tiling for a drawn rectangle; tests and
    // the drawing share it.
    static UIRect TileRect(const UIRect& area, const UVRect& uv, int column, int row, bool staggered);

private:
    UVRect _uv;
    std::string _motif;
    glm::vec4 _motifColor{1.0f, 1.0f, 1.0f, 0.25f};
    float _motifScale = 0.5f;
    bool _staggered = false;
};

} // namespace engine::ui
