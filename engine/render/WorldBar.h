#pragma once

#include "engine/Component.h"
#include "engine/render/Color.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

// A bar, a label or both, drawn on screen over its object's position (a boss's life bar, the
// base's health bar and its label). Sizes are in pixels at a 960 px tall screen and scale with
// the screen height, like the rest of the UI.
class WorldBar : public Component {
public:
    WorldBar();
    ~WorldBar() override;

    // 0..1; values outside are clamped when drawn.
    float Value() const { return _value; }
    void SetValue(float v) { _value = v; }
    const std::string& Label() const { return _label; }
    void SetLabel(std::string text) { _label = std::move(text); }
    bool ShowBar() const { return _showBar; }
    void SetShowBar(bool show) { _showBar = show; }

    glm::vec2 Size{90.0f, 12.0f};
    // Pixels added to the projected position (negative y is up the screen).
    glm::vec2 ScreenOffset{0.0f, 0.0f};
    Color Fill{0.86f, 0.2f, 0.2f, 1.0f};
    Color Background{0.1f, 0.1f, 0.12f, 0.8f};
    Color LabelColor{1, 1, 1, 1};
    float LabelSize = 18.0f;

    // Where the bar and its label were last drawn, in screen pixels from the bottom left; empty
    // (min above max) before the first drawing. Controls that follow world objects keep clear of it.
    glm::vec2 DrawnMin() const { return _drawnMin; }
    glm::vec2 DrawnMax() const { return _drawnMax; }
    void SetDrawn(const glm::vec2& min, const glm::vec2& max) {
        _drawnMin = min;
        _drawnMax = max;
    }

    static const std::vector<WorldBar*>& ActiveBars();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _value = 1.0f;
    std::string _label;
    bool _showBar = true;
    glm::vec2 _drawnMin{1.0f}, _drawnMax{0.0f};
};

} // namespace engine
