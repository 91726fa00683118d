// What the battle scene holds besides the level: the main camera, which the level's virtual
// cameras drive, and the sun.
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/camera/CameraBrain.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace {

// Building this constant does the registering during static initialisation, so no other code has
// to call it; the returned true merely gives the constant a value.
const bool registered = [] {
    engine::SceneManager::RegisterSceneContent("Game", 10, [](engine::Scene&) {
        engine::Object* cameraObject = engine::Object::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        // At a pitch of 50 degrees and a height of 15.3, the centre of the view meets the ground
        // about 15.3 / tan 50 = 12.8 ahead, close to the origin.
        cameraObject->transform().SetPosition({0.0f, 15.3f, -12.9f});
        cameraObject->transform().SetEulerAngles({50.0f, 0.0f, 0.0f});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(6.0f);
        camera->SetNearClipPlane(0.3f);
        camera->SetFarClipPlane(100.0f);
        auto* brain = cameraObject->AddComponent<engine::CameraBrain>();
        brain->SetDefaultBlend(engine::CameraBrain::BlendStyle::EaseInOut, 0.5f);
        // Blends between cameras keep their pace when game time is slowed or stopped.
        brain->SetIgnoreTimeScale(true);

        engine::Object* sun = engine::Object::Create("Sun");
        sun->transform().SetForward(engine::RenderSettings::DefaultSunDirection());
        sun->AddComponent<engine::Light>();
    });
    return true;
}();

} // namespace
