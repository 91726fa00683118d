#pragma once

#include "engine/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// A ribbon through a list of points, its width and colour running from start to end. It
// faces the camera, or lies flat across its object's z axis (a path painted on the
// ground). The material's texture pattern, scale and offset run along it, so moving the
// offset scrolls the pattern.
class LineRenderer : public Component {
public:
    enum class Alignment { View, TransformZ };
    // Stretch spreads the texture once over the whole line; Tile repeats it every width.
    enum class TextureMode { Stretch, Tile };

    LineRenderer();
    ~LineRenderer() override;

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    void SetPositionCount(int n) { _positions.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
    void SetPosition(int index, const glm::vec3& p);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(std::span<const glm::vec3> points) { _positions.assign(points.begin(), points.end()); }
    const std::vector<glm::vec3>& Positions() const { return _positions; }

    bool UseWorldSpace() const { return _worldSpace; }
    void SetUseWorldSpace(bool w) { _worldSpace = w; }
    bool Loop() const { return _loop; }
    void SetLoop(bool l) { _loop = l; }
    float StartWidth() const { return _startWidth; }
    void SetStartWidth(float w) { _startWidth = w; }
    float EndWidth() const { return _endWidth; }
    void SetEndWidth(float w) { _endWidth = w; }
    void SetWidth(float w) { _startWidth = _endWidth = w; }
    const Color& StartColor() const { return _startColor; }
    void SetStartColor(const Color& c) { _startColor = c; }
    const Color& EndColor() const { return _endColor; }
    void SetEndColor(const Color& c) { _endColor = c; }
    void SetColor(const Color& c) { _startColor = _endColor = c; }
    Alignment alignment() const { return _alignment; }
    void SetAlignment(Alignment a) { _alignment = a; }
    TextureMode textureMode() const { return _textureMode; }
    void SetTextureMode(TextureMode m) { _textureMode = m; }

    // The line's own copy of its material (see MeshRenderer::material()).
    const std::shared_ptr<Material>& material();
    const std::shared_ptr<Material>& sharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> m);

    // The points in world space, with the loop closed.
    void WorldPoints(std::vector<glm::vec3>& out) const;

    static const std::vector<LineRenderer*>& ActiveLines();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<glm::vec3> _positions;
    bool _worldSpace = true;
    bool _loop = false;
    float _startWidth = 0.1f, _endWidth = 0.1f;
    Color _startColor = Color::White(), _endColor = Color::White();
    Alignment _alignment = Alignment::View;
    TextureMode _textureMode = TextureMode::Stretch;
    std::shared_ptr<Material> _material;
    bool _instanced = false;
};

} // namespace engine
