#pragma once

#include "engine/Component.h"
#include "engine/render/Color.h"

#include <vector>

namespace engine {

// The sun: a directional light shining along its object's forward direction.
class Light : public Component {
public:
    Light();
    ~Light() override;

    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float i) { _intensity = i; }

    static const std::vector<Light*>& ActiveLights();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color _color{1.0f, 0.96f, 0.88f, 1.0f};
    float _intensity = 0.7f;
};

} // namespace engine
