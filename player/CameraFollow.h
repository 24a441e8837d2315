#pragma once
// The camera rig. It sits on the player every frame; other systems queue
// moves (fly to a spot, turn the view, fly back) and play the queue, during
// which the player's joystick is off. The camera is a child of the rig with a
// fixed offset and angle from scene data.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Function.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "foundation/ContextConnection.h"
#include "foundation/SceneController.h"
#include "stations/CameraFocus.h"

struct ActionCameraFollow {
    engine::Function<void()> action;  // starts one move
    float timeStay = 0;               // seconds to wait once the move has ended
};

class CameraFollow : public engine::Component, public CameraFocus {
    SS_COMPONENT(CameraFollow)
  public:
    engine::Transform* PlayerFollow = nullptr;
    engine::Transform* CameraFollowObj = nullptr;
    float SpeedChangeTarget = 5;
    float SpeedRotate = 50;
    float TimeStayTarget = 1;
    bool IsChangeTargetFollow = false;
    float angleY = 45;
    float TimeChangeTargetMin = 1;
    float TimeChangeTargetMax = 10;
    engine::Camera* cameraFollow = nullptr;
    bool isQueueRunning = false;
    std::vector<ActionCameraFollow> actionQueue;
    // How far along the view's depth (world z) the rig follows the player: past
    // these the player walks towards the screen's edge instead, so a portrait
    // screen keeps showing the venue rather than the street or the sky. Equal: no limit.
    float followMinZ = 0, followMaxZ = 0;

    void Fields(engine::FieldVisitor& v) override;

    void FocusNewLocation(engine::Transform* target) override;
    void RotateTarget(const engine::Quaternion& rotation);
    void FollowPlayer();
    void Show(bool isMovePlayer);
    void ResetQueue() { actionQueue.clear(); }
    void Reset();
    bool GetQueueRunning() const { return isQueueRunning; }
    // Where the rig sits when it follows something at `target`: the player's place held within the
    // follow limits; any other target's place as it is.
    engine::Vector3 FollowPoint(const engine::Transform* target) const;
    // The shipper's transform is passed in: the shipper lives in a later layer.
    void ShowShipper(engine::Transform* shipper);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    ContextConnection<SceneController> mapSwitchingWatch_;  // a map switch puts the rig back
    engine::Sequence PlayQueue();
    engine::Sequence FocusMove(engine::Transform* target);
    engine::Sequence FlyBack();
    engine::Sequence TurnMove(engine::Quaternion target);
    void Joystick(bool enable);

    std::vector<ActionCameraFollow> playing_;  // the copy being played; keeps its capacity
};
