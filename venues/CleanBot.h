#pragma once
// CleanBot: the cleaning robot. Sent out from its dock, it drives straight on
// at a fixed speed, bumps off whatever it meets (and the edge of the floor it
// cleans) into a direction that is free,
// turns on its own now and then, lowers the dirt meter while its battery lasts
// and, when the battery is empty, parks at the dock again.
// CleanBotChargeDock: the robot's dock, bought as a station of the map's
// progression. Its four cells show the battery; standing at it while the robot
// is parked asks for the robot's popup. Buying it gives the player the robot.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "stations/Station.h"

class CleanBotChargeDock;
class CleanableFloor;
class PlayerStatManager;

namespace engine {
class MeshRenderer;
class Rigidbody;
}  // namespace engine

class CleanBot : public engine::Component {
    SS_COMPONENT(CleanBot)
  public:
    float MoveSpeed = 2.5f;
    int lookPointCount = 12;
    float angleDiff = 30;  // 360 / lookPointCount, set when it wakes
    int RaycastRange = 2;
    std::vector<std::string> obstacleLayers{"Wall", "Default"};
    unsigned ObstacleLayer = 0;
    engine::Vector3 StartDirection{0, 0, -1};
    engine::Vector3 m_CurrentDir{0, 0, -1};
    bool activated = false;
    engine::Rigidbody* m_Body = nullptr;
    float autoChangeDirectionTime = 6;
    float changeDirectionTimeCount = 0;
    engine::Object* cleaner = nullptr;  // carries the robot's Cleaner
    float cleanSpeed = 10;              // dirt removed per second
    engine::Transform* headPos = nullptr;
    CleanBotChargeDock* dock = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    void StartMove();
    void StopMove();
    void GetNewDirection();

    void OnCollisionEnter(const engine::Collision& collision) override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    static constexpr float kEdgeLookAhead = 0.6f;
    void Park();
    bool OnFloor(const engine::Vector3& point) const;
    std::vector<engine::Vector3> freeDirections_;  // scratch that keeps its capacity
};

class CleanBotChargeDock : public Station {
    SS_COMPONENT(CleanBotChargeDock)
  public:
    // [0] an empty cell, [1] a lit one.
    std::vector<engine::Color> batteryCellColors{engine::Color(0.3f, 0.32f, 0.36f),
                                                 engine::Color(0.3f, 0.9f, 0.4f)};
    std::vector<engine::MeshRenderer*> cells;  // four, bottom first
    engine::Transform* botPlace = nullptr;
    engine::Object* focusArrow = nullptr;
    CleanBot* cleanBot = nullptr;
    int batteryCellValue = 0;
    int currentCell = 0, lastCell = -1;

    void Fields(engine::FieldVisitor& v) override;

    void Unlock() override;
    // The robot is here and can be sent out (or refilled).
    bool BotParked() const;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void DrawCells();
    // The robot came with this map's dock, not with the skill tree: it goes with the map.
    bool grantedRobot_ = false;
};
