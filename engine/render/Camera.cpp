/*
 * Builds a camera's view and projection matrices and uses their product both ways: world point to
 * pixel, and pixel to ray. Enabled cameras register with their world's render registry, where Main
 * looks for the greatest depth. Normalised depth runs from -1 to 1, and screen y grows downwards.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Matrix4 Camera::ViewMatrix() const {
    // The inverse of the camera's pose without scale: camera space then has
    // +x right, +y up and +z forward, the left-handed view the projection expects.
    const Matrix4 pose =
        glm::translate(Matrix4(1), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(pose);
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    // A zero aspect or equal clip planes would make the projection divide by zero.
    aspect = std::max(aspect, 1e-4f);
    const float nearZ = std::max(nearClipPlane, 1e-4f);
    const float farZ = std::max(farClipPlane, nearZ + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearZ, farZ);
    }
    // The wide angle needs a landscape view and a value above zero. Either angle is vertical, in
    // degrees.
    const float fov = aspect > 1 && wideFieldOfView > 0 ? wideFieldOfView : fieldOfView;
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fov, 1.0f, 179.0f)), aspect, nearZ, farZ);
}

bool Camera::WorldToScreenPoint(const Vector3& world, const Vector2& viewport, Vector2& screen,
                                float* depth) const {
    const float aspect = viewport.y > 0 ? viewport.x / viewport.y : 1.0f;
    const Vector4 clip = ProjectionMatrix(aspect) * ViewMatrix() * Vector4(world, 1);
    // In perspective, w is the distance in front of the camera; a point behind it would come out
    // mirrored.
    if (clip.w <= 1e-6f) return false;
    const Vector3 ndc = Vector3(clip) / clip.w;
    // In an 800 by 600 viewport, ndc (0, 0) gives (400, 300) and ndc y of 1 gives row 0.
    screen = {(ndc.x * 0.5f + 0.5f) * viewport.x, (0.5f - ndc.y * 0.5f) * viewport.y};
    if (depth) *depth = ndc.z;
    // Only depth is tested: a point past the screen's sides still returns true.
    return ndc.z >= -1 && ndc.z <= 1;
}

Ray Camera::ScreenPointToRay(const Vector2& screen, const Vector2& viewport) const {
    const float aspect = viewport.y > 0 ? viewport.x / viewport.y : 1.0f;
    const Matrix4 inv = glm::inverse(ProjectionMatrix(aspect) * ViewMatrix());
    const float x = viewport.x > 0 ? screen.x / viewport.x * 2 - 1 : 0;
    const float y = viewport.y > 0 ? 1 - screen.y / viewport.y * 2 : 0;
    // The same pixel on the near and far planes; dividing by w undoes the perspective, and the ray
    // starts on the near plane.
    Vector4 a = inv * Vector4(x, y, -1, 1), b = inv * Vector4(x, y, 1, 1);
    const Vector3 pa = Vector3(a) / a.w, pb = Vector3(b) / b.w;
    return {pa, glm::normalize(pb - pa)};
}

Camera* Camera::Main(const World& world) {
    Camera* best = nullptr;
    // With equal depths the earlier one in the list wins; with no camera enabled the result is
    // null.
    for (Camera* c : world.render().cameras.Items())
        if (!best || c->depth > best->depth) best = c;
    return best;
}

void Camera::OnEnable() {
    world()->render().cameras.Add(this);
}
void Camera::OnDisable() {
    world()->render().cameras.Remove(this);
}
Camera::~Camera() {
    // A component freed without OnDisable (never woken) is in no list; this is the safety net.
    if (World* w = world()) w->render().cameras.Remove(this);
}

}  // namespace engine
