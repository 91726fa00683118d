#pragma once

#include "engine/Component.h"
#include "engine/render/Color.h"

#include <vector>

namespace engine {

// A level's sky: a gradient from the colour overhead through the horizon to the colour
// below. Cameras that clear to the sky draw the first active one, else RenderSettings'.
class SkyGradient : public Component {
public:
    struct Colors {
        Color top{0.33f, 0.58f, 0.9f, 1.0f};
        Color horizon{0.78f, 0.89f, 0.97f, 1.0f};
        Color bottom{0.55f, 0.66f, 0.6f, 1.0f};
    };

    SkyGradient();
    ~SkyGradient() override;

    const Colors& colors() const { return _colors; }
    void SetColors(const Colors& c) { _colors = c; }

    static const std::vector<SkyGradient*>& ActiveSkies();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Colors _colors;
};

} // namespace engine
