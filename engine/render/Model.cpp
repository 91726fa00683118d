#include "engine/render/Model.h"

#include "engine/JsonFields.h"
#include "engine/Transform.h"
#include "engine/render/Palette.h"

#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

namespace engine {

Model Model::FromJson(const nlohmann::json& doc, const std::string& file) {
    JsonFields f(file);
    f.Object(doc, "");
    Model m;
    m._kind = f.String(doc, "kind", "", "");
    m._animator = f.String(doc, "animator", "", "");
    const auto& parts = f.Array(doc, "parts", "");
    if (parts.empty()) f.Fail("parts", "a model needs parts");
    auto paletteColor = [&](const std::string& key, const std::string& where) {
        try {
            return Palette::Get(key);
        } catch (const std::invalid_argument& e) {
            f.Fail(where, e.what());
        }
    };
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string w = JsonFields::Index("parts", i);
        const auto& j = parts[i];
        ModelPart p;
        p.name = f.String(j, "name", w);
        if (p.name.empty()) f.Fail(JsonFields::Join(w, "name"), "empty");
        for (const auto& other : m._parts) {
            if (other.name == p.name) f.Fail(JsonFields::Join(w, "name"), "\"" + p.name + "\" appears twice");
        }
        const std::string parent = f.String(j, "parent", w, "");
        if (!parent.empty()) {
            for (size_t k = 0; k < m._parts.size(); ++k) {
                if (m._parts[k].name == parent) p.parent = static_cast<int>(k);
            }
            if (p.parent < 0) f.Fail(JsonFields::Join(w, "parent"), "no earlier part \"" + parent + "\"");
        }
        const std::string primitive = f.String(j, "primitive", w, "");
        if (!primitive.empty()) {
            PrimitiveType t;
            if (!Mesh::ParsePrimitive(primitive, t))
                f.Fail(JsonFields::Join(w, "primitive"), "\"" + primitive + "\" is not one of box, cylinder, cone, sphere, capsule, plane");
            p.primitive = t;
        }
        p.submodel = f.String(j, "model", w, "");
        if (p.primitive && !p.submodel.empty()) f.Fail(w, "a part is a primitive or a mounted model, not both");
        p.position = f.Vec3(j, "position", w, glm::vec3(0.0f));
        p.rotation = f.Vec3(j, "rotation", w, glm::vec3(0.0f));
        p.scale = f.Vec3(j, "scale", w, glm::vec3(1.0f));
        if (p.primitive) {
            p.colorKey = f.String(j, "color", w);
            p.color = paletteColor(p.colorKey, JsonFields::Join(w, "color"));
        }
        p.emissionKey = f.String(j, "emission", w, "");
        if (!p.emissionKey.empty()) p.emission = paletteColor(p.emissionKey, JsonFields::Join(w, "emission"));
        p.slot = f.Int(j, "slot", w, 0);
        if (p.slot < 0 || p.slot >= MaxSlots) f.Fail(JsonFields::Join(w, "slot"), "must be 0 to " + std::to_string(MaxSlots - 1));
        m._slots = std::max(m._slots, p.slot + 1);
        m._parts.push_back(std::move(p));
    }
    if (m.PrimitiveCount() == 0) f.Fail("parts", "no part has a primitive");
    return m;
}

int Model::PrimitiveCount() const {
    int n = 0;
    for (const auto& p : _parts) n += p.primitive ? 1 : 0;
    return n;
}

glm::mat4 Model::LocalMatrixOf(const ModelPart& p) {
    return glm::scale(glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(EulerToQuat(p.rotation)), p.scale);
}

glm::mat4 Model::PartMatrix(int index) const {
    glm::mat4 m(1.0f);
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
        for (int c = 0; c < 8; ++c) {
            glm::vec3 corner((c & 1) ? lb.max.x : lb.min.x, (c & 2) ? lb.max.y : lb.min.y, (c & 4) ? lb.max.z : lb.min.z);
            glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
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
