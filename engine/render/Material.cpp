/*
 * Keeps a material's colours, numbers and texture placements as four-float values in one short
 * list, searched from the front by integer id. The ids come from a name table shared by the whole
 * program, and the named accessors pass through it before they reach Set or Get. Keywords stay as
 * text in a list of their own. The lock covers the name table alone, so one material must not be
 * changed on one thread while another reads it.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace engine {

// Without a stored base colour GetColor would fall back to black with no alpha, and that would be
// multiplied into the colour of each part drawn.
Material::Material(std::string name) : _name(std::move(name)) { SetColor(BaseColorId(), Color::White()); }

int Material::PropertyToID(const std::string& name) {
    static std::mutex mutex;
    static std::unordered_map<std::string, int> ids;
    std::lock_guard<std::mutex> lock(mutex);
    // Looked up before anything is added: a name already known makes no map entry to throw away.
    if (auto it = ids.find(name); it != ids.end()) return it->second;
    // Entries are never removed, so the size gives a fresh id: the first name gets 1, the second
    // 2.
    return ids.emplace(name, static_cast<int>(ids.size()) + 1).first->second;
}

int Material::BaseColorId() {
    static const int id = PropertyToID(BaseColorProperty);
    return id;
}

int Material::EmissionColorId() {
    static const int id = PropertyToID(EmissionColorProperty);
    return id;
}

bool Material::HasProperty(int id) const {
    return std::any_of(_properties.begin(), _properties.end(), [&](const auto& p) { return p.first == id; });
}

void Material::Set(int id, const glm::vec4& v) {
    for (auto& p : _properties) {
        if (p.first == id) {
            // Overwriting in place keeps an id at most once in the list, which lets Get stop at
            // its first match.
            p.second = v;
            return;
        }
    }
    _properties.emplace_back(id, v);
}

glm::vec4 Material::Get(int id, const glm::vec4& fallback) const {
    for (const auto& p : _properties) {
        if (p.first == id) return p.second;
    }
    return fallback;
}

// A texture's placement is one property "<name>_ST": scale in x and y, offset in z and w.
glm::vec4 Material::TextureST(const std::string& name) const { return Get(PropertyToID(name + "_ST"), glm::vec4(1, 1, 0, 0)); }

void Material::SetTextureOffset(const std::string& name, const glm::vec2& offset) {
    const glm::vec4 st = TextureST(name);
    // Scale and offset share one value, so the other half is read and written back. Setting offset
    // (0.5, 0) on an unplaced texture stores (1, 1, 0.5, 0).
    Set(PropertyToID(name + "_ST"), glm::vec4(st.x, st.y, offset.x, offset.y));
}

glm::vec2 Material::GetTextureOffset(const std::string& name) const {
    const glm::vec4 st = TextureST(name);
    return {st.z, st.w};
}

void Material::SetTextureScale(const std::string& name, const glm::vec2& scale) {
    const glm::vec4 st = TextureST(name);
    Set(PropertyToID(name + "_ST"), glm::vec4(scale.x, scale.y, st.z, st.w));
}

glm::vec2 Material::GetTextureScale(const std::string& name) const {
    const glm::vec4 st = TextureST(name);
    return {st.x, st.y};
}

void Material::EnableKeyword(const std::string& keyword) {
    if (!IsKeywordEnabled(keyword)) _keywords.push_back(keyword);
    // The flag mirrors the keyword, so ActiveEmission compares no text; DisableKeyword must clear
    // it too.
    if (keyword == EmissionKeyword) _emission = true;
}

void Material::DisableKeyword(const std::string& keyword) {
    _keywords.erase(std::remove(_keywords.begin(), _keywords.end(), keyword), _keywords.end());
    if (keyword == EmissionKeyword) _emission = false;
}

bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

Color Material::ActiveEmission() const { return _emission ? GetColor(EmissionColorId()) : Color::Black(); }

} // namespace engine
