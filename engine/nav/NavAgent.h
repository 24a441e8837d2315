#pragma once
// A robot that walks the navmesh. Setting a destination plans a path
// (findPath + findStraightPath) and the agent follows its corners itself in
// Update, at maxSpeed, turning smoothly to face where it walks. There is no
// crowd steering or avoidance: agents stand exactly where the game sends them,
// so queues keep their places.
//
// A destination off the mesh, or inside an obstacle, takes the agent to the
// nearest point it can reach; reachedDestination() then means "as close as it
// gets". The agent plans again whenever the navmesh changes (an obstacle came
// or went) and after Warp. Only x and z of the Transform move.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavSystem;

class NavAgent : public Component {
    SS_COMPONENT(NavAgent)
  public:
    float maxSpeed = 3.5f;            // metres per second
    float endReachedDistance = 0.2f;  // reachedDestination() within this of the path's end
    float rotationSpeed = 360;        // degrees per second; 0 leaves the rotation alone
    bool isStopped = false;           // keeps the path but stands still

    void Fields(FieldVisitor& v) override {
        v("maxSpeed", maxSpeed);
        v("endReachedDistance", endReachedDistance);
        v("rotationSpeed", rotationSpeed);
        v("isStopped", isStopped);
    }

    // Plans at once when there is a mesh, else as soon as there is one.
    void SetDestination(const Vector3& target);
    const Vector3& destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    // Forgets the destination and the path; the agent stands where it is.
    void ResetPath();
    // Puts the agent at `position` at once and plans from there.
    void Warp(const Vector3& position);

    bool hasPath() const { return hasPath_; }
    // The destination was off the mesh or out of reach: the path ends short of it.
    bool pathPartial() const { return hasPath_ && path_.partial; }
    // Along the path from here to its end; infinity without a path.
    float remainingDistance() const;
    // Within endReachedDistance of the end of its path (the destination, or the
    // nearest reachable point to it).
    bool reachedDestination() const;
    // What the last Update moved, per second.
    const Vector3& velocity() const { return velocity_; }
    // The corner being walked to (the agent's own position without a path).
    Vector3 steeringTarget() const;
    const NavPath& path() const { return path_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    NavMesh* Mesh();
    void Plan(NavMesh& mesh);
    void Walk(float dt);
    void Turn(float dt);

    NavSystem* system_ = nullptr;
    NavPath path_;
    Vector3 destination_{0, 0, 0};
    Vector3 velocity_{0, 0, 0};
    size_t next_ = 0;  // index of the corner being walked to
    unsigned plannedVersion_ = 0;
    bool hasDestination_ = false;
    bool hasPath_ = false;
    bool planPending_ = false;
};

}  // namespace engine
