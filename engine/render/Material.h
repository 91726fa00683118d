#pragma once

#include "engine/render/Color.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Surface settings of what a renderer draws. Colours and numbers are named properties
// ("_BaseColor", "_EmissionColor", ...) and shader keywords switch features on ("_EMISSION").
// The base colour tints the colour of each model part; the emission colour, while its
// keyword is on, lights the surface on its own. Materials are shared by default: copy one to
// change a single object.
class Material {
public:
    static constexpr const char* BaseColorProperty = "_BaseColor";
    static constexpr const char* EmissionColorProperty = "_EmissionColor";
    static constexpr const char* EmissionKeyword = "_EMISSION";
    static constexpr const char* MainTextureProperty = "_MainTex";

    enum class BlendMode { Opaque, Transparent, Additive };
    // The built-in textures: plain, bands across the length, arrows along it, dots.
    enum class Pattern { None, Stripes, Arrows, Dots };

    explicit Material(std::string name = "Material");
    static std::shared_ptr<Material> Create(const std::string& name = "Material") { return std::make_shared<Material>(name); }
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    // The same name always gives the same id; looking ids up once saves the text compare.
    static int PropertyToID(const std::string& name);

    const std::string& Name() const { return _name; }
    void SetName(const std::string& name) { _name = name; }

    bool HasProperty(int id) const;
    bool HasProperty(const std::string& name) const { return HasProperty(PropertyToID(name)); }
    void SetColor(int id, const Color& c) { Set(id, c.ToVec4()); }
    void SetColor(const std::string& name, const Color& c) { SetColor(PropertyToID(name), c); }
    // Black with no alpha when the material has no such property.
    Color GetColor(int id) const { return Color(Get(id, glm::vec4(0.0f))); }
    Color GetColor(const std::string& name) const { return GetColor(PropertyToID(name)); }
    void SetFloat(int id, float v) { Set(id, glm::vec4(v, 0, 0, 0)); }
    void SetFloat(const std::string& name, float v) { SetFloat(PropertyToID(name), v); }
    float GetFloat(int id) const { return Get(id, glm::vec4(0.0f)).x; }
    float GetFloat(const std::string& name) const { return GetFloat(PropertyToID(name)); }
    void SetVector(int id, const glm::vec4& v) { Set(id, v); }
    glm::vec4 GetVector(int id) const { return Get(id, glm::vec4(0.0f)); }

    // The base colour.
    Color color() const { return GetColor(BaseColorId()); }
    void SetColor(const Color& c) { SetColor(BaseColorId(), c); }

    // Texture placement on lines and surfaces: uv * scale + offset.
    void SetTextureOffset(const std::string& name, const glm::vec2& offset);
    glm::vec2 GetTextureOffset(const std::string& name) const;
    void SetTextureScale(const std::string& name, const glm::vec2& scale);
    glm::vec2 GetTextureScale(const std::string& name) const;
    glm::vec2 MainTextureOffset() const { return GetTextureOffset(MainTextureProperty); }
    glm::vec2 MainTextureScale() const { return GetTextureScale(MainTextureProperty); }

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;

    BlendMode Blend() const { return _blend; }
    void SetBlend(BlendMode b) { _blend = b; }
    Pattern TexturePattern() const { return _pattern; }
    void SetTexturePattern(Pattern p) { _pattern = p; }
    // See-through copies that overlap tint each pixel once: the range discs of many towers read
    // as one lit area over the ground instead of stacking into a wash that hides the path.
    bool TintsOnce() const { return _tintsOnce; }
    void SetTintsOnce(bool once) { _tintsOnce = once; }

    // What the renderers read each frame.
    Color BaseColor() const { return color(); }
    // The emission colour while "_EMISSION" is on, else black.
    Color ActiveEmission() const;

    static int BaseColorId();
    static int EmissionColorId();

private:
    glm::vec4 TextureST(const std::string& name) const;
    void Set(int id, const glm::vec4& v);
    glm::vec4 Get(int id, const glm::vec4& fallback) const;

    std::string _name;
    std::vector<std::pair<int, glm::vec4>> _properties;
    std::vector<std::string> _keywords;
    BlendMode _blend = BlendMode::Opaque;
    Pattern _pattern = Pattern::None;
    bool _emission = false;
    bool _tintsOnce = false;
};

} // namespace engine
