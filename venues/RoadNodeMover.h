#pragma once
// Drives a car from road node to road node: straight at its speed towards the
// node it aims at, turning with a critically damped spring, and holding still
// while something stands in the look-ahead ray in front (the car ahead in the
// queue) or while it is told to stop. It is stepped by its car, after the car
// has looked at where it stands, so a car notices every node it reaches.
#include "data/PhysicsLayers.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

class RoadNode;

class RoadNodeMover : public engine::Component {
    SS_COMPONENT(RoadNodeMover)
  public:
    // Positions this close count as the same place: transforms under a parent
    // do not give back a position bit for bit.
    static constexpr float kSamePlace = 1e-3f;

    float speed = 15;
    bool IsStopped = false;
    RoadNode* currentNode = nullptr;  // the node aimed at
    engine::Vector3 destination{0};
    float RotationSmoothTime = 0.12f;
    float rotationVelocity = 0;
    engine::Vector3 direction{0};
    float rotation = 0;  // the yaw aimed at, degrees
    int layerForward = 1 << PhysicsLayers::kCar;
    float queueLookAhead = 5;
    bool IsObstacleForward = false;

    void Fields(engine::FieldVisitor& v) override;

    // Aims at the current node; nothing without one.
    void StartMove();
    bool ReachedDestination() const;
    // One frame: on to the next node once this one is reached, else a step towards it.
    void Move(float deltaTime);

    static bool SamePlace(const engine::Vector3& a, const engine::Vector3& b);

  protected:
    void FixedUpdate() override;
};
