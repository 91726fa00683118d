/*
 * Turns a model's data into a flat list of parts and works out poses and bounds from it. FromJson
 * checks the parts in file order and links each one to its parent by index. PartMatrix later
 * follows those indices up to the root, and LocalBounds uses it to place each primitive's box in
 * the model's frame.
 */
#include "engine/render/Model.h"

#include "engine/DataNode.h"
#include "engine/Transform.h"
#include "engine/render/Palette.h"

#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

namespace engine {

Model Model::FromJson(const nlohmann::ordered_json& doc, const std::string& file) {
    const DataNode root = DataNode(doc, file).ExpectObject();
    Model m;
    m._kind = root.StringOr("kind", "");
    m._animator = root.StringOr("animator", "");
    const std::vector<DataNode> parts = root["parts"].Elements();
    if (parts.empty()) root.FailAt("parts", "a model needs parts");
    // A palette error knows nothing of the document, so it is caught and reported again at the
    // field that holds the key.
    auto paletteColor = [](const DataNode& field) {
        try {
            return Palette::Get(field.String());
        } catch (const std::invalid_argument& e) {
            field.Fail(e.what());
        }
    };
    for (const DataNode& j : parts) {
        j.ExpectObject();
        ModelPart p;
        p.name = j.StringOf("name");
        if (p.name.empty()) j["name"].Fail("is empty");
        // Names have to be unique because parents here, and parts and pieces in ModelInstance, are
        // looked up by name.
        for (const auto& other : m._parts) {
            if (other.name == p.name) j["name"].Fail("\"" + p.name + "\" appears twice");
        }
        const std::string parent = j.StringOr("parent", "");
        if (!parent.empty()) {
            // Only parts already added are searched, so a parent's index is smaller than its
            // child's. A part naming itself or a later one is refused, which rules out loops and
            // lets the walk in PartMatrix end.
            for (size_t k = 0; k < m._parts.size(); ++k) {
                if (m._parts[k].name == parent) p.parent = static_cast<int>(k);
            }
            if (p.parent < 0) j["parent"].Fail("no earlier part \"" + parent + "\"");
        }
        const std::string primitive = j.StringOr("primitive", "");
        if (!primitive.empty()) {
            PrimitiveType t;
            if (!Mesh::ParsePrimitive(primitive, t)) {
                j["primitive"].Fail("\"" + primitive + "\" is not one of box, cylinder, cone, sphere, capsule, plane");
            }
            p.primitive = t;
        }
        p.submodel = j.StringOr("model", "");
        if (p.primitive && !p.submodel.empty()) j.Fail("a part is a primitive or a mounted model, not both");
        p.position = j.Vec3Or("position", glm::vec3(0.0f));
        p.rotation = j.Vec3Or("rotation", glm::vec3(0.0f));
        p.scale = j.Vec3Or("scale", glm::vec3(1.0f));
        // Pivots and mounted models draw nothing themselves, so their colour is not read and stays
        // white.
        if (p.primitive) {
            p.colorKey = j.StringOf("color");
            p.color = paletteColor(j["color"]);
        }
        p.emissionKey = j.StringOr("emission", "");
        if (!p.emissionKey.empty()) p.emission = paletteColor(j["emission"]);
        p.slot = j.IntOr("slot", 0, 0, MaxSlots - 1);
        // This is the highest slot plus one, not the number in use: parts on slots 0 and 2 give 3,
        // with slot 1 left unused.
        m._slots = std::max(m._slots, p.slot + 1);
        m._parts.push_back(std::move(p));
    }
    if (m.PrimitiveCount() == 0) root.FailAt("parts", "no part has a primitive");
    return m;
}

int Model::PrimitiveCount() const {
    int n = 0;
    for (const auto& p : _parts) n += p.primitive ? 1 : 0;
    return n;
}

glm::mat4 Model::LocalMatrixOf(const ModelPart& p) {
    // A point is scaled first, then turned, then moved. With scale 2, no rotation and position (1,
    // 0, 0), the point (0.5, 0, 0) lands at (2, 0, 0).
    return glm::scale(glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(EulerToQuat(p.rotation)), p.scale);
}

glm::mat4 Model::PartMatrix(int index) const {
    glm::mat4 m(1.0f);
    // Each ancestor is multiplied on the left, so its scale also affects the child's position:
    // under a parent scaled by 2, a child at x = 1 sits at x = 2. An index of -1 gives the
    // identity.
    for (int i = index; i >= 0; i = _parts[static_cast<size_t>(i)].parent) m = LocalMatrixOf(_parts[static_cast<size_t>(i)]) * m;
    return m;
}

Bounds Model::LocalBounds() const {
    Bounds b;
    bool any = false;
    for (size_t i = 0; i < _parts.size(); ++i) {
        if (!_parts[i].primitive) continue;
        const Bounds lb = Mesh::Primitive(*_parts[i].primitive)->LocalBounds();
        const glm::mat4 m = PartMatrix(static_cast<int>(i));
        // All eight corners are needed, since a rotation can make any of them the outermost. The
        // bits of c choose max or min per axis: 5 takes max x, min y, max z. For a turned round
        // shape the result can be larger than the shape itself.
        for (int c = 0; c < 8; ++c) {
            glm::vec3 corner((c & 1) ? lb.max.x : lb.min.x, (c & 2) ? lb.max.y : lb.min.y, (c & 4) ? lb.max.z : lb.min.z);
            glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
            // The first corner starts the box, so the default Bounds value does not get mixed in.
            if (!any) {
                b = Bounds(w, w);
                any = true;
            } else {
                b.Encapsulate(w);
            }
        }
    }
    return b;
}

} // namespace engine
