/*
 * Keeps a beam drawn from its own transform along the forward axis while shots keep coming. Each
 * Show(length) restarts the close timer, and Update counts it up and hides the parts once it
 * reaches the self-close time. While shown, the line and both end objects are placed afresh every
 * frame, so the beam follows its transform.
 */
#include "battle/ammo/LaserBeam.h"

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

namespace varnok {

namespace {
// The main texture's scale and offset, as the material keeps them ("_MainTex_ST": scale in x
// and y, offset in z and w); looked up once, so the beam's frame makes no text.
int MainTextureTransformId() {
    static const int id = engine::Material::PropertyToID(std::string(engine::Material::MainTextureProperty) + "_ST");
    return id;
}
} // namespace

void LaserBeam::Show(float length) {
    _closeTimer = 0.0f;
    _beamLength = length;
    if (_isHidden) Show();
}

void LaserBeam::Show() {
    _isHidden = false;
    for (auto* o : {_beamStart.Get(), _beamEnd.Get(), _beam.Get()}) {
        if (o) o->SetActive(true);
    }
}

void LaserBeam::Hide() {
    _isHidden = true;
    for (auto* o : {_beamStart.Get(), _beamEnd.Get(), _beam.Get()}) {
        if (o) o->SetActive(false);
    }
}

void LaserBeam::Update() {
    const float dt = engine::Time::DeltaTime();
    _closeTimer += dt;
    // CloseNow works through this test: it sets the timer to 9999, so the beam goes at the next
    // Update, not within the call.
    if (_closeTimer >= _selfCloseTimeInSeconds && !_isHidden) Hide();
    if (_isHidden) return;
    engine::Transform& t = transform();
    const glm::vec3 start = t.Position();
    const glm::vec3 end = start + t.Forward() * _beamLength;
    if (engine::LineRenderer* line = _line.Get()) {
        line->SetPosition(0, start);
        line->SetPosition(1, end);
        const auto& material = line->material();
        const int id = MainTextureTransformId();
        glm::vec4 st = material->HasProperty(id) ? material->GetVector(id) : glm::vec4(1.0f, 1.0f, 0.0f, 0.0f);
        // Tiling follows the length, so the pattern repeats instead of stretching: 10 units with a
        // length scale of 2 give 5 repeats.
        st.x = glm::distance(start, end) / _textureLengthScale;
        st.y = 1.0f;
        st.z -= dt * _textureScrollSpeed;
        material->SetVector(id, st);
    }
    if (engine::Object* s = _beamStart.Get()) {
        s->transform().SetPosition(start);
        // LookAt needs two distinct points; a beam of almost no length keeps its former rotation.
        if (_beamLength > 1e-4f) s->transform().LookAt(end);
    }
    if (engine::Object* e = _beamEnd.Get()) {
        e->transform().SetPosition(end);
        if (_beamLength > 1e-4f) e->transform().LookAt(start);
    }
}

} // namespace varnok
