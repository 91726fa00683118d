#pragma once

#include "engine/Component.h"
#include "engine/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Color.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A view of the world, looking along its object's forward (+z) with its up (+y).
// Screen points are pixels of the drawing surface with the origin at the bottom left and y
// up; viewport points run 0..1 over the camera's rectangle; the z of both is the distance
// in front of the camera.
class Camera : public Component {
public:
    enum class ClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

    Camera();
    ~Camera() override;

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool o) { _orthographic = o; }
    // Half the visible height in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float s) { _orthographicSize = s; }
    // Vertical, in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float deg) { _fieldOfView = deg; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float n) { _near = n; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float f) { _far = f; }
    ClearFlags clearFlags() const { return _clearFlags; }
    void SetClearFlags(ClearFlags f) { _clearFlags = f; }
    const Color& BackgroundColor() const { return _background; }
    void SetBackgroundColor(const Color& c) { _background = c; }
    int CullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    // Cameras draw from low to high depth.
    float Depth() const { return _depth; }
    void SetDepth(float d) { _depth = d; }
    // The part of the screen it draws to: x, y, width, height as shares of the screen.
    const glm::vec4& Rect() const { return _rect; }
    void SetRect(const glm::vec4& r) { _rect = r; }

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    glm::mat4 ViewMatrix() const;       // world to the camera's eye space (looking down -z)
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* Main();
    // Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& AllCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 PixelOrigin() const;

    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    ClearFlags _clearFlags = ClearFlags::Skybox;
    Color _background{0.19f, 0.3f, 0.47f, 1.0f};
    int _cullingMask = LayerMask::Everything;
    float _depth = 0.0f;
    glm::vec4 _rect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine
