/*
 * Converts points between screen pixels, the camera's viewport and the world, and keeps the list
 * of enabled cameras. World points go through projection times view to reach the viewport, then
 * through the pixel rectangle to reach the screen; the way back turns a viewport point into a ray
 * and walks along it. Matrices are rebuilt on each call, so changed settings count at once.
 */
#include "engine/render/Camera.h"

#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/ActiveList.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
constexpr float kDegToRad = 0.017453292f;
}

Camera::Camera() = default;
// Leaving the list here too means it cannot keep a pointer to a destroyed camera; removing an
// absent one does nothing.
Camera::~Camera() { ActiveList<Camera>::Remove(this); }

void Camera::OnEnable() { ActiveList<Camera>::Add(this); }
void Camera::OnDisable() { ActiveList<Camera>::Remove(this); }

const std::vector<Camera*>& Camera::AllCameras() { return ActiveList<Camera>::Items(); }

Camera* Camera::Main() {
    for (Camera* c : AllCameras()) {
        if (c->gameObject()->Tag() == "MainCamera" && c->IsActiveAndEnabled()) return c;
    }
    return nullptr;
}

// At least one pixel, so an empty rectangle or zero-sized screen cannot make Aspect or
// ScreenToViewportPoint divide by zero.
int Camera::PixelWidth() const { return std::max(1, static_cast<int>(std::lround(_rect.z * static_cast<float>(Screen::Width())))); }
int Camera::PixelHeight() const { return std::max(1, static_cast<int>(std::lround(_rect.w * static_cast<float>(Screen::Height())))); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

glm::vec2 Camera::PixelOrigin() const {
    return {_rect.x * static_cast<float>(Screen::Width()), _rect.y * static_cast<float>(Screen::Height())};
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Object scale is left out, so a scaled parent does not stretch the view.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // Our cameras look along +z; the eye space of the projection looks along -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    // Near stays positive and far lies past it: 0 and 0 become 0.0001 and 0.0011.
    const float n = std::max(_near, 1e-4f), f = std::max(_far, n + 1e-3f);
    if (_orthographic) {
        const float h = _orthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(std::clamp(_fieldOfView, 1.0f, 179.0f) * kDegToRad, aspect, n, f);
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    glm::vec2 o = PixelOrigin();
    return {(s.x - o.x) / static_cast<float>(PixelWidth()), (s.y - o.y) / static_cast<float>(PixelHeight()), s.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    glm::vec2 o = PixelOrigin();
    return {o.x + v.x * static_cast<float>(PixelWidth()), o.y + v.y * static_cast<float>(PixelHeight()), v.z};
}

Ray Camera::ViewportPointToRay(const glm::vec2& v) const {
    const glm::mat4 inv = glm::inverse(ViewProjectionMatrix());
    const glm::vec2 ndc = v * 2.0f - 1.0f;
    // The same point at both ends of clip depth; dividing by w turns the homogeneous results back
    // into world points.
    glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 b = inv * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 nearPoint = glm::vec3(a) / a.w, farPoint = glm::vec3(b) / b.w;
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const glm::vec2& s) const {
    glm::vec3 v = ScreenToViewportPoint(glm::vec3(s, 0.0f));
    return ViewportPointToRay({v.x, v.y});
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 clip = ViewProjectionMatrix() * glm::vec4(world, 1.0f);
    // Keeps the division finite for a point level with a perspective camera, where w is 0.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    glm::vec2 ndc = glm::vec2(clip) / w;
    // Depth is measured from the camera's position, not the near plane, and is negative behind it.
    // ViewportToWorldPoint expects the same measure.
    const float depth = glm::dot(world - transform().Position(), transform().Forward());
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    Ray ray = ViewportPointToRay({v.x, v.y});
    const glm::vec3 forward = transform().Forward();
    if (_orthographic) {
        // The ray starts on the near plane; walk on to the asked distance.
        const float startDepth = glm::dot(ray.origin - transform().Position(), forward);
        return ray.origin + forward * (v.z - startDepth);
    }
    // v.z is depth along forward, not length along the ray: depth 10 with along 0.5 takes 20 steps
    // of the direction. A ray not heading forward yields the camera's position.
    const float along = glm::dot(ray.direction, forward);
    return transform().Position() + ray.direction * (along > 1e-6f ? v.z / along : 0.0f);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

} // namespace engine
