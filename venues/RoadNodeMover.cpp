/*
 * Moves a car along its nodes in steps. StartMove copies the aimed node's position into
 * destination, Move turns and steps towards it, and on arrival takes the next node and aims again.
 * FixedUpdate looks ahead for an obstacle and leaves the result in a flag that Move reads until
 * the next physics step.
 */
#include "venues/RoadNodeMover.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "venues/RoadNode.h"

void RoadNodeMover::Fields(engine::FieldVisitor& v) {
    v("speed", speed);
    v("IsStopped", IsStopped);
    v("currentNode", currentNode);
    v("RotationSmoothTime", RotationSmoothTime);
    v("layerForward", layerForward);
    v("queueLookAhead", queueLookAhead);
}

bool RoadNodeMover::SamePlace(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::distance(a, b) <= kSamePlace;
}

void RoadNodeMover::StartMove() {
    if (!currentNode) return;
    destination = currentNode->transform().position();
}

bool RoadNodeMover::ReachedDestination() const {
    return SamePlace(transform().position(), destination);
}

void RoadNodeMover::FixedUpdate() {
    engine::RaycastHit hit;
    const engine::Vector3 forward = transform().forward();
    IsObstacleForward =
        engine::Physics::Raycast(*world(), transform().position(), forward, queueLookAhead,
                                 static_cast<unsigned>(layerForward), hit, engine::QueryTriggers::Collide);
}

void RoadNodeMover::Move(float deltaTime) {
    if (!currentNode) return;
    if (ReachedDestination() && currentNode->CheckReachedNodeLocation(*this)) {
        // Happens even while the car is stopped or blocked, and uses up the frame. At a dead end
        // the node becomes null and later calls do nothing.
        currentNode = currentNode->GetNextNode();
        StartMove();
        return;
    }
    if (IsStopped || IsObstacleForward) return;
    engine::Transform& t = transform();
    const engine::Vector3 here = t.position();
    direction = destination - here;
    // Height is left out of the turn only; the step below still follows the slope.
    direction.y = 0;
    if (glm::length(direction) > kSamePlace) {
        // Yaw is measured from +z towards +x: a direction of (0, 0, 1) gives 0 degrees, (1, 0, 0)
        // gives 90.
        rotation = std::atan2(direction.x, direction.z) * engine::math::kRad2Deg;
        const float yaw = t.eulerAngles().y;
        const float turned =
            engine::math::SmoothDampAngle(yaw, rotation, rotationVelocity, RotationSmoothTime, deltaTime);
        t.SetRotation(engine::math::Euler(engine::Vector3(0, turned, 0)));
    }
    t.SetPosition(engine::math::MoveTowards(here, destination, speed * deltaTime));
}
