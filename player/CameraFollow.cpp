/*
 * Keeps the camera rig on CameraFollowObj and, on request, plays a queue of scripted moves.
 * FocusNewLocation, RotateTarget and FollowPlayer only append entries; Show starts PlayQueue,
 * which runs them one at a time with the joystick off. isQueueRunning is the handshake: a move
 * clears it on ending, and PlayQueue waits for that before it goes on. IsChangeTargetFollow keeps
 * Update from writing the position during a focus flight. Reset stops whatever is playing and
 * follows the player again.
 */
#include "player/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "player/PlayerController.h"

namespace {
// Normalised linear blend along the shorter way round.
engine::Quaternion Nlerp(engine::Quaternion a, engine::Quaternion b, float t) {
    // q and -q are the same rotation, so flipping one on a negative dot product avoids turning the
    // long way.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(a * (1 - t) + b * t);
}

float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
    // The cap keeps rounding from handing acos a value above 1. A dot product of 0.7071 gives 2 *
    // 45 = 90 degrees; a nearly equal pair gives exactly 0, so TurnMove skips its loop and never
    // divides by a zero angle.
    const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * engine::math::kRad2Deg;
}
}  // namespace

void CameraFollow::Fields(engine::FieldVisitor& v) {
    v("PlayerFollow", PlayerFollow);
    v("CameraFollowObj", CameraFollowObj);
    v("SpeedChangeTarget", SpeedChangeTarget);
    v("SpeedRotate", SpeedRotate);
    v("TimeStayTarget", TimeStayTarget);
    v("angleY", angleY);
    v("TimeChangeTargetMin", TimeChangeTargetMin);
    v("TimeChangeTargetMax", TimeChangeTargetMax);
    v("cameraFollow", cameraFollow);
    v("followMinZ", followMinZ);
    v("followMaxZ", followMaxZ);
}

engine::Vector3 CameraFollow::FollowPoint(const engine::Transform* target) const {
    if (!target) return transform().position();
    engine::Vector3 p = target->position();
    // With limits -5 and 5, a player at z 8 puts the rig at z 5.
    if (target == PlayerFollow && followMaxZ > followMinZ) p.z = std::clamp(p.z, followMinZ, followMaxZ);
    return p;
}

void CameraFollow::Awake() {
    // The first rig in the context serves it; a later one neither replaces it nor resets on a map
    // switch.
    if (!context()->Get<CameraFollow>()) {
        context()->Provide(this);
        context()->Provide<CameraFocus>(this);
    }
    if (!CameraFollowObj) CameraFollowObj = PlayerFollow;
    if (!cameraFollow) cameraFollow = gameObject()->GetComponentInChildren<engine::Camera>(true);
    if (SceneController* scenes = Find<SceneController>(); scenes && context()->Get<CameraFollow>() == this)
        mapSwitchingWatch_.Connect(*context(), *scenes, scenes->mapSwitching, [this] { Reset(); });
}

void CameraFollow::Start() {
    // A map that names no player for the rig would leave every tour's fly-back nowhere to go.
    if (!PlayerFollow)
        if (PlayerController* player = Find<PlayerController>()) PlayerFollow = &player->transform();
    if (!CameraFollowObj) CameraFollowObj = PlayerFollow;
}

void CameraFollow::OnDestroy() {
    context()->Withdraw(this);
    context()->Withdraw<CameraFocus>(this);
}

void CameraFollow::Update() {
    if (!IsChangeTargetFollow && CameraFollowObj) transform().SetPosition(FollowPoint(CameraFollowObj));
}

void CameraFollow::FocusNewLocation(engine::Transform* target) {
    // The pointer is read during the flight and the stay, so the target must live until the rig
    // leaves it.
    actionQueue.push_back({[this, target] { StartSequence(FocusMove(target)); }, TimeStayTarget});
}

void CameraFollow::RotateTarget(const engine::Quaternion& rotation) {
    actionQueue.push_back({[this, rotation] { StartSequence(TurnMove(rotation)); }, 0.0f});
}

void CameraFollow::FollowPlayer() {
    actionQueue.push_back({[this] { StartSequence(FlyBack()); }, 0.0f});
}

void CameraFollow::Show(bool isMovePlayer) {
    StopAllSequences();
    // A focus stopped half-way would otherwise leave the rig detached for good.
    IsChangeTargetFollow = false;
    // Appended last, so the fly-back comes after the moves already queued.
    if (isMovePlayer) FollowPlayer();
    StartSequence(PlayQueue());
}

void CameraFollow::Reset() {
    StopAllSequences();
    actionQueue.clear();
    CameraFollowObj = PlayerFollow;
    IsChangeTargetFollow = false;
    isQueueRunning = false;
    // A PlayQueue stopped half-way never reaches its own Joystick(true).
    Joystick(true);
}

void CameraFollow::ShowShipper(engine::Transform* shipper) {
    Reset();
    if (shipper) FocusNewLocation(shipper);
    Show(true);
}

void CameraFollow::Joystick(bool enable) {
    if (auto* playerController = Find<PlayerController>()) playerController->SwitchStateJoystick(enable);
}

engine::Sequence CameraFollow::PlayQueue() {
    isQueueRunning = false;
    Joystick(false);
    // Moves queued later in the frame that called Show still get into the copy.
    co_await engine::NextFrame();
    playing_ = actionQueue;
    for (ActionCameraFollow& entry : playing_) {
        // Raised before the action, so the wait below holds even if the move has yet to begin; a
        // move with no target lowers it at once.
        isQueueRunning = true;
        if (entry.action) entry.action();
        while (isQueueRunning) co_await engine::NextFrame();
        // The queue still counts as running while the rig stays at the spot.
        isQueueRunning = true;
        co_await engine::WaitSeconds(entry.timeStay);
    }
    Joystick(true);
    actionQueue.clear();
    isQueueRunning = false;
}

engine::Sequence CameraFollow::FocusMove(engine::Transform* target) {
    isQueueRunning = true;
    if (!target) {
        isQueueRunning = false;
        co_return;
    }
    IsChangeTargetFollow = true;
    CameraFollowObj = target;
    const engine::Vector3 start = transform().position();
    // t counts distance, not seconds. With the default values a target 20 away is clamped to 10
    // and reached in about 2 seconds at speed 5; one 0.5 away counts as 1 and takes about 0.2.
    const float length = std::clamp(engine::math::Distance(start, target->position()), TimeChangeTargetMin,
                                    TimeChangeTargetMax);
    float t = 0;
    while (t <= length) {
        t += SpeedChangeTarget * world()->time().deltaTime;
        // The target's position is read afresh each frame, so a moving target is still met when
        // the fraction reaches 1.
        transform().SetPosition(start + (target->position() - start) * engine::math::Clamp01(t / length));
        co_await engine::NextFrame();
    }
    // Update takes over from here and holds the rig on the target during the stay.
    IsChangeTargetFollow = false;
    isQueueRunning = false;
}

engine::Sequence CameraFollow::FlyBack() {
    isQueueRunning = true;
    engine::Transform* target = PlayerFollow;
    if (!target) {
        isQueueRunning = false;
        co_return;
    }
    CameraFollowObj = target;
    const engine::Vector3 start = transform().position();
    const engine::Quaternion startRotation = transform().rotation();
    const float length = std::clamp(engine::math::Distance(start, FollowPoint(target)), TimeChangeTargetMin,
                                    TimeChangeTargetMax);
    float t = 0;
    while (t < length) {
        t += SpeedChangeTarget * world()->time().deltaTime;
        const float k = engine::math::Clamp01(t / length);
        transform().SetPosition(start + (FollowPoint(target) - start) * k);
        // The end rotation is the identity, which undoes a turn made by TurnMove.
        transform().SetRotation(Nlerp(startRotation, engine::Quaternion(1, 0, 0, 0), k));
        co_await engine::NextFrame();
    }
    isQueueRunning = false;
}

// Taken by value so the sequence keeps its own copy across frames.
engine::Sequence CameraFollow::TurnMove(engine::Quaternion target) {
    isQueueRunning = true;
    const engine::Quaternion start = transform().rotation();
    const float angle = AngleBetween(start, target);
    float t = 0;
    while (t < angle) {
        t += SpeedRotate * world()->time().deltaTime;
        transform().SetRotation(Nlerp(start, target, engine::math::Clamp01(t / angle)));
        co_await engine::NextFrame();
    }
    isQueueRunning = false;
}
