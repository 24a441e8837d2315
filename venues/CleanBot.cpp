/*
 * Moves the cleaning robot over the floor and runs the dock it returns to. StartMove sets it
 * going; from then on Update steers it, drains the battery and lowers the floor's dirt meter,
 * until an empty battery leads to StopMove and Park. Robot and dock share their state through
 * PlayerStatManager, which holds the battery and the flags for a robot that is owned or out. The
 * dock reads these to light its cells and to decide whether a visiting player gets the popup.
 */
#include "venues/CleanBot.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/UiRequests.h"
#include "player/PlayerController.h"
#include "player/PlayerStatManager.h"
#include "venues/CleanableFloor.h"

void CleanBot::Fields(engine::FieldVisitor& v) {
    v("MoveSpeed", MoveSpeed);
    v("lookPointCount", lookPointCount);
    v("RaycastRange", RaycastRange);
    v("obstacleLayers", obstacleLayers);
    v("StartDirection", StartDirection);
    v("activated", activated);
    v("m_Body", m_Body);
    v("autoChangeDirectionTime", autoChangeDirectionTime);
    v("changeDirectionTimeCount", changeDirectionTimeCount);
    v("cleaner", cleaner);
    v("cleanSpeed", cleanSpeed);
    v("headPos", headPos);
    v("dock", dock);
}

void CleanBot::Awake() {
    // The look directions share the full circle evenly: 12 of them lie 30 degrees apart. A count
    // of zero gives 0 here instead of a division by zero.
    angleDiff = lookPointCount > 0 ? 360.0f / static_cast<float>(lookPointCount) : 0;
    ObstacleLayer = 0;
    for (const std::string& layer : obstacleLayers) ObstacleLayer |= engine::Layers::Mask(layer.c_str());
    if (!m_Body) m_Body = GetComponent<engine::Rigidbody>();
    if (m_Body) m_Body->isKinematic = true;  // parked: nobody pushes it off its place
    if (cleaner) cleaner->SetActive(false);
}

// A robot destroyed while it is out never reaches StopMove, so the shared flag is cleared here. A
// parked one has nothing to clear.
void CleanBot::OnDestroy() {
    if (!activated) return;
    if (PlayerStatManager* stats = Find<PlayerStatManager>()) stats->cleanBotOut = false;
}

// The player's own cleaning is stopped before the robot sets off. The body stops being kinematic
// here because Update drives it by velocity.
void CleanBot::StartMove() {
    if (PlayerController* player = Find<PlayerController>(); player && player->cleaning)
        player->StopCleaning(false);
    m_CurrentDir = StartDirection;
    changeDirectionTimeCount = autoChangeDirectionTime;
    if (cleaner) cleaner->SetActive(true);
    if (m_Body) m_Body->isKinematic = false;
    activated = true;
    if (PlayerStatManager* stats = Find<PlayerStatManager>()) stats->cleanBotOut = true;
}

void CleanBot::StopMove() {
    if (CleanableFloor* floor = Find<CleanableFloor>()) floor->cleaning = false;
    if (cleaner) cleaner->SetActive(false);
    // The body is brought to rest before Park makes it kinematic and puts it on the dock's place,
    // so no speed is left over for the next start.
    if (m_Body) {
        m_Body->SetVelocity(engine::Vector3(0));
        m_Body->SetAngularVelocity(0);
    }
    Park();
    activated = false;
    if (PlayerStatManager* stats = Find<PlayerStatManager>()) stats->cleanBotOut = false;
}

void CleanBot::Park() {
    if (m_Body) m_Body->isKinematic = true;
    if (dock && dock->botPlace) {
        transform().SetPosition(dock->botPlace->position());
        transform().SetRotation(dock->botPlace->rotation());
    }
}

void CleanBot::Update() {
    if (!activated) return;
    const float dt = world()->time().deltaTime;
    // The floor's edge is a wall to it: through a door it would wander off into the street.
    if (!OnFloor(transform().position() + m_CurrentDir * kEdgeLookAhead)) GetNewDirection();
    // Written anew each frame, after the edge check, so a heading chosen there counts at once. One
    // chosen by the timer below takes effect on the next frame.
    if (m_Body) m_Body->SetVelocity(m_CurrentDir * MoveSpeed);
    changeDirectionTimeCount -= dt;
    if (changeDirectionTimeCount <= 0) GetNewDirection();

    PlayerStatManager* stats = Find<PlayerStatManager>();
    if (stats) {
        stats->cleanBotCurrentBattery -= dt * static_cast<float>(stats->cleanBotConsumeSpeed);
        if (stats->cleanBotCurrentBattery <= 0) {
            stats->cleanBotCurrentBattery = 0;
            StopMove();
            // Leaving here keeps a robot that has just parked from cleaning for one more frame.
            return;
        }
    }
    if (CleanableFloor* floor = Find<CleanableFloor>()) {
        // Scaled by frame time: at a cleanSpeed of 10, a frame of 0.02 s removes 0.2. The reward
        // call comes before the meter is brought back to 0, so it runs while the meter may still
        // be below zero.
        floor->dirtMeter -= cleanSpeed * dt;
        floor->HandleCleanReward(&transform(), headPos, false);
        if (floor->dirtMeter < 0) {
            floor->dirtMeter = 0;
            floor->KeepClean();
        }
    }
}

// Without a floor in the world every point counts as on it, so the robot then has no edge to turn
// at.
bool CleanBot::OnFloor(const engine::Vector3& point) const {
    const CleanableFloor* floor = Find<CleanableFloor>();
    engine::Vector2 uv;
    return !floor || floor->TextureCoordOf(point, uv);
}

void CleanBot::OnCollisionEnter(const engine::Collision&) {
    if (activated) GetNewDirection();
}

// Turns StartDirection about the vertical axis in steps of angleDiff, casts a ray along each
// result and draws one of the directions that hit nothing within RaycastRange. The timer restarts
// whatever the cause of the call, so a bump puts off the next turn of its own by the full
// autoChangeDirectionTime.
void CleanBot::GetNewDirection() {
    changeDirectionTimeCount = autoChangeDirectionTime;
    std::vector<engine::Vector3>& free = freeDirections_;
    free.clear();
    const engine::Vector3 from = transform().position();
    for (int i = 0; i < lookPointCount; ++i) {
        const engine::Quaternion turn =
            glm::angleAxis(glm::radians(angleDiff * static_cast<float>(i)), engine::Vector3(0, 1, 0));
        engine::Vector3 dir = turn * StartDirection;
        dir.y = 0;
        // A direction with no horizontal part has no length left once y is cleared and could not
        // be normalized.
        if (glm::dot(dir, dir) < 1e-6f) continue;
        dir = glm::normalize(dir);
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(*world(), from, dir, static_cast<float>(RaycastRange), ObstacleLayer,
                                      hit))
            free.push_back(dir);
    }
    // Boxed in on every side: keep going and let the next bump decide, unless that leaves the floor.
    if (free.empty()) {
        if (!OnFloor(from + m_CurrentDir * kEdgeLookAhead)) m_CurrentDir = -m_CurrentDir;
        return;
    }
    m_CurrentDir = free[static_cast<size_t>(world()->random().Range(0, static_cast<int>(free.size())))];
}

// ---- dock

void CleanBotChargeDock::Fields(engine::FieldVisitor& v) {
    Station::Fields(v);
    v("batteryCellColors", batteryCellColors);
    v("cells", cells);
    v("botPlace", botPlace);
    v("focusArrow", focusArrow);
    v("cleanBot", cleanBot);
}

// grantedRobot_ is set only when this dock is what unlocked the robot. If the flag was already
// set, the dock leaves it alone here and in OnDestroy.
void CleanBotChargeDock::Unlock() {
    Station::Unlock();
    PlayerStatManager* stats = Find<PlayerStatManager>();
    if (!stats || stats->cleanBotUnlocked) return;
    stats->cleanBotUnlocked = true;
    grantedRobot_ = true;
    stats->cleanBotUnlockedNow.Emit();
}

void CleanBotChargeDock::OnDestroy() {
    Station::OnDestroy();
    if (UiRequests* requests = Find<UiRequests>()) requests->ClosePopup(PopupId::CleanBot, this);
    PlayerStatManager* stats = Find<PlayerStatManager>();
    if (!grantedRobot_ || !stats) return;
    // Another map's dock is bought on its own; the skill tree's robot stays (it sets the flag again).
    stats->cleanBotUnlocked = false;
    // Must follow the clearing of the flag; in the other order the clear would wipe what the skill
    // tree had just set.
    stats->UpdateStatSkillTree();
}

void CleanBotChargeDock::Start() {
    Station::Start();
    const PlayerStatManager* stats = Find<PlayerStatManager>();
    // A quarter of the full battery per cell. With a maximum of 100 a cell stands for 25, so a
    // battery of 60 lights 60 / 25 = 2 cells, and one of 24 lights none.
    batteryCellValue = stats ? stats->cleanBotMaxBattery / 4 : 0;
    if (cleanBot && !cleanBot->dock) cleanBot->dock = this;
    DrawCells();
}

bool CleanBotChargeDock::BotParked() const {
    const PlayerStatManager* stats = Find<PlayerStatManager>();
    // The robot may come with the dock or with the skill tree: either way it is the player's.
    return cleanBot && !cleanBot->activated && stats && stats->cleanBotUnlocked;
}

void CleanBotChargeDock::Update() {
    const PlayerStatManager* stats = Find<PlayerStatManager>();
    const int battery = stats ? static_cast<int>(stats->cleanBotCurrentBattery) : 0;
    // A cell value of zero, as when Start found no stats, lights no cell instead of dividing by
    // zero.
    currentCell = batteryCellValue > 0 ? battery / batteryCellValue : 0;
    if (currentCell != lastCell) DrawCells();
    if (focusArrow) {
        const CleanableFloor* floor = Find<CleanableFloor>();
        const bool show = floor && !floor->cleaning && floor->CheckFullDirty();
        if (focusArrow->activeSelf() != show) focusArrow->SetActive(show);
    }
}

// Cells are lit from index 0 up: a currentCell of 2 lights cells 0 and 1. Storing lastCell lets
// Update repaint only when the number changes.
void CleanBotChargeDock::DrawCells() {
    lastCell = currentCell;
    if (batteryCellColors.size() < 2) return;
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i]) cells[i]->color = batteryCellColors[static_cast<int>(i) < currentCell ? 1 : 0];
}

void CleanBotChargeDock::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player") || !BotParked()) return;
    if (UiRequests* requests = Find<UiRequests>()) requests->OpenPopup({PopupId::CleanBot, this, 0});
}

// Does not ask for BotParked as entering does: the robot may have been sent out meanwhile, and the
// popup must still close when the player walks away.
void CleanBotChargeDock::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    if (UiRequests* requests = Find<UiRequests>()) requests->ClosePopup(PopupId::CleanBot, this);
}
