/*
 * Holds a line's points and material and hands out the points in world space. The constructor and
 * destructor keep the active list's living count balanced, while enabling and disabling only join
 * and leave the list.
 */
#include "engine/render/LineRenderer.h"

#include "engine/Transform.h"
#include "engine/render/ActiveList.h"

namespace engine {

LineRenderer::LineRenderer() : _material(Material::Create("Line")) { ActiveList<LineRenderer>::KeepRoomForOneMore(); }
LineRenderer::~LineRenderer() { ActiveList<LineRenderer>::Gone(this); }
void LineRenderer::OnEnable() { ActiveList<LineRenderer>::Add(this); }
void LineRenderer::OnDisable() { ActiveList<LineRenderer>::Remove(this); }
const std::vector<LineRenderer*>& LineRenderer::ActiveLines() { return ActiveList<LineRenderer>::Items(); }

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    if (index >= 0 && index < PositionCount()) _positions[static_cast<size_t>(index)] = p;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return glm::vec3(0.0f);
    return _positions[static_cast<size_t>(index)];
}

const std::shared_ptr<Material>& LineRenderer::material() {
    // Only the first call clones; later calls return that copy until SetSharedMaterial clears the
    // flag.
    if (!_instanced) {
        _material = _material->Clone();
        _instanced = true;
    }
    return _material;
}

void LineRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    // Null is replaced by a fresh "Line" material, so material() has something to clone.
    _material = m ? std::move(m) : Material::Create("Line");
    _instanced = false;
}

void LineRenderer::WorldPoints(std::vector<glm::vec3>& out) const {
    out.clear();
    if (_worldSpace) {
        out = _positions;
    } else {
        const glm::mat4 m = transform().LocalToWorldMatrix();
        for (const auto& p : _positions) out.push_back(glm::vec3(m * glm::vec4(p, 1.0f)));
    }
    // Three points come out as four, the first repeated last; with two, closing would only retrace
    // the segment.
    if (_loop && out.size() > 2) out.push_back(out.front());
}

} // namespace engine
