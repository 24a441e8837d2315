/*
 * Walks an object along the corners of a path found on the navigation mesh. SetDestination and
 * Warp plan at once if a mesh is built; otherwise planPending_ leaves it to Update, which also
 * plans again when the mesh version changes. Each Update then lets Walk move the object and set
 * velocity_, from which Turn takes its heading.
 */
#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavFootprint.h"
#include "engine/nav/NavSystem.h"

namespace engine {

void NavAgent::Awake() {
    // Planning reuses this storage: no allocation while robots walk.
    path_.corners.reserve(NavMesh::kMaxCorners);
}

NavMesh* NavAgent::Mesh() {
    if (!system_) system_ = NavSystem::Of(*this);
    if (!system_ || !system_->mesh().IsBuilt()) return nullptr;
    return &system_->mesh();
}

void NavAgent::SetDestination(const Vector3& target) {
    destination_ = target;
    hasDestination_ = true;
    planPending_ = true;
    if (NavMesh* mesh = Mesh()) {
        Plan(*mesh);
    } else {
        hasPath_ = false;
        path_.corners.clear();
    }
}

void NavAgent::ResetPath() {
    hasDestination_ = false;
    hasPath_ = false;
    planPending_ = false;
    path_.corners.clear();
    velocity_ = Vector3(0);
}

void NavAgent::Warp(const Vector3& position) {
    transform().SetPosition(position);
    velocity_ = Vector3(0);
    if (!hasDestination_) return;
    planPending_ = true;
    if (NavMesh* mesh = Mesh()) Plan(*mesh);
}

// A failed search is not repeated every frame: planPending_ is cleared and the version noted, so
// the next try needs a new request or a changed mesh.
void NavAgent::Plan(NavMesh& mesh) {
    planPending_ = false;
    plannedVersion_ = mesh.version();
    hasPath_ = mesh.FindPath(transform().position(), destination_, path_);
    if (!hasPath_) path_.corners.clear();
    next_ = 1;  // the first corner is where the agent stands
}

// Adds up the legs still ahead: with corners 3 and then 4 further on, the result is 7. For a
// truncated path it covers only the known part, which is why reachedDestination rejects those.
float NavAgent::remainingDistance() const {
    if (!hasPath_) return std::numeric_limits<float>::infinity();
    Vector3 at = transform().position();
    float sum = 0;
    for (size_t i = next_; i < path_.corners.size(); ++i) {
        sum += math::FlatDistance(at, path_.corners[i]);
        at = path_.corners[i];
    }
    return sum;
}

bool NavAgent::reachedDestination() const {
    return hasPath_ && !planPending_ && !path_.truncated && remainingDistance() <= endReachedDistance;
}

Vector3 NavAgent::steeringTarget() const {
    if (hasPath_ && next_ < path_.corners.size()) return path_.corners[next_];
    return transform().position();
}

void NavAgent::Update() {
    velocity_ = Vector3(0);
    if (!hasDestination_) return;
    NavMesh* mesh = Mesh();
    if (!mesh) {
        // The map went away; plan again when the next one is built.
        hasPath_ = false;
        planPending_ = true;
        return;
    }
    if (planPending_ || mesh->version() != plannedVersion_) Plan(*mesh);
    const float dt = world()->time().deltaTime;
    // Walk divides by dt, so a paused frame must stop here.
    if (!hasPath_ || isStopped || dt <= 0) return;
    Walk(dt);
    Turn(dt);
}

void NavAgent::Walk(float dt) {
    const Vector3 from = transform().position();
    Vector3 at = from;
    float budget = std::max(0.0f, maxSpeed) * dt;
    // Spends the frame's distance across corners. With a budget of 1 and corners 0.4 and then 2
    // away, it passes the first and covers 0.6 of the next leg. Height stays as it was.
    while (budget > 0 && next_ < path_.corners.size()) {
        Vector3 corner = path_.corners[next_];
        corner.y = at.y;
        const float d = math::FlatDistance(at, corner);
        if (d <= budget) {
            at = corner;
            budget -= d;
            ++next_;
        } else {
            at += (corner - at) * (budget / d);
            budget = 0;
        }
    }
    if (at != from) transform().SetPosition(at);
    velocity_ = (at - from) / dt;
    // A walk too long for one query ends early: carry on from there.
    if (next_ >= path_.corners.size() && path_.truncated) planPending_ = true;
}

void NavAgent::Turn(float dt) {
    if (rotationSpeed <= 0 || std::hypot(velocity_.x, velocity_.z) < 1e-4f) return;
    const float current = navfloor::YawOf(transform().rotation());
    const float target = std::atan2(velocity_.x, velocity_.z) * math::kRad2Deg;
    const float step = rotationSpeed * dt;
    // Takes the shorter way round: from 350 to 10 degrees the difference is 20, not -340. A step
    // of 12 then gives 362, the same heading as 2.
    const float delta = std::clamp(std::remainder(target - current, 360.0f), -step, step);
    transform().SetRotation(math::Euler(Vector3(0, current + delta, 0)));
}

}  // namespace engine
