#pragma once
// The engine's maths types. World space is y-up; x is screen-right and z is
// "forward" when looking along +z (a left-handed view, as artists expect from
// their tools). Rotations are quaternions; Euler angles are in degrees and
// applied z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    friend bool operator==(const Color&, const Color&) = default;
    static Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

namespace math {
constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

// Rotation from Euler angles in degrees (z first, then x, then y).
Quaternion Euler(const Vector3& degrees);
// Euler angles in degrees, each in [0, 360).
Vector3 ToEuler(const Quaternion& q);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
// Rotation that looks along `forward` with `up` as the up direction.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
float Distance(const Vector3& a, const Vector3& b);
// Distance ignoring height: most of the game lives on a floor.
float FlatDistance(const Vector3& a, const Vector3& b);
bool Approximately(float a, float b, float eps = 1e-5f);
// The shortest signed turn from `current` to `target`, in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// A critically damped spring towards `target`: reaches it in about `smoothTime`
// seconds without overshooting; `velocity` carries the spring between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
// SmoothDamp for an angle in degrees, taking the shorter way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);
}  // namespace math
}  // namespace engine
