#pragma once
// What OnCollisionEnter/Exit receive. Each side gets its own copy: `collider`
// is always the other object's collider and `normal` points towards the side
// that receives it.
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Object;
class Transform;

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Collider* thisCollider = nullptr;  // ours
    Rigidbody* rigidbody = nullptr;    // the body the other collider moves with, if any
    // Where the shapes touch, on the floor at the receiver's height; zero on exit.
    Vector3 point{0, 0, 0};
    // Unit floor direction from the other collider towards ours; zero on exit.
    Vector3 normal{0, 0, 0};
    // The other body's velocity minus ours: at first contact on enter, at
    // separation on exit.
    Vector3 relativeVelocity{0, 0, 0};
    int contactCount = 0;

    Object* gameObject() const;  // the other collider's object
    Transform* transform() const;
};

}  // namespace engine
