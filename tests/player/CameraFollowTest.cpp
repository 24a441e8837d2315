// The camera plays its queued moves in order, keeps the joystick off while it
// plays, and flies back to the player.
#include <vector>

#include "PlayerTestEnv.h"
#include "engine/core/Object.h"
#include "player/CameraFollow.h"
#include "player/PlayerController.h"

namespace {

using engine::Vector3;

class Camera : public playertest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        cam = AddPlayerWithCamera(player);
        spot = &world->CreateObject("Spot")->transform;
        Tick();
    }
    // Frames until the queue has finished and the joystick is back.
    int PlayToEnd(std::vector<bool>* joystick = nullptr) {
        int frames = 0;
        do {
            Tick();
            ++frames;
            if (joystick) joystick->push_back(player->joystickEnabled());
        } while ((!player->joystickEnabled() || cam->GetQueueRunning()) && frames < 2000);
        return frames;
    }
    PlayerController* player = nullptr;
    CameraFollow* cam = nullptr;
    engine::Transform* spot = nullptr;
};

TEST_F(Camera, FollowsThePlayerEveryFrame) {
    player->transform().SetPosition(Vector3(3, 0, 4));
    Tick();
    EXPECT_EQ(cam->transform().position(), Vector3(3, 0, 4));
}

TEST_F(Camera, AlongTheViewsDepthTheRigStopsAtItsLimitsButFollowsAcross) {
    cam->followMinZ = -4;
    cam->followMaxZ = 3;
    struct Case {
        Vector3 player, rig;
    };
    const Case cases[] = {{{2, 0, 0}, {2, 0, 0}}, {{-9, 0, -11}, {-9, 0, -4}}, {{1, 0, 8}, {1, 0, 3}}};
    for (const Case& c : cases) {
        player->transform().SetPosition(c.player);
        Tick();
        EXPECT_EQ(cam->transform().position(), c.rig);
    }
    // A spot it is shown is looked at where it is, limits or not.
    spot->SetPosition(Vector3(0, 0, 9));
    cam->FocusNewLocation(spot);
    cam->Show(false);
    for (int f = 0; f < 120; ++f) Tick();
    EXPECT_LT(glm::distance(cam->transform().position(), spot->position()), 1e-3f);
}

TEST_F(Camera, QueuedMovesPlayInOrderWithTheJoystickOff) {
    spot->SetPosition(Vector3(0, 0, 40));
    cam->FocusNewLocation(spot);
    cam->RotateTarget(engine::math::Euler({0, 90, 0}));
    cam->Show(true);
    EXPECT_FALSE(player->joystickEnabled());

    // Record what the rig does frame by frame.
    int reachedSpot = -1, turnStarted = -1, frame = 0;
    bool joystickOnWhilePlaying = false;
    while ((cam->GetQueueRunning() || !player->joystickEnabled()) && frame < 2000) {
        Tick();
        ++frame;
        if (reachedSpot < 0 && glm::distance(cam->transform().position(), spot->position()) < 1e-3f)
            reachedSpot = frame;
        if (turnStarted < 0 && cam->transform().eulerAngles().y > 0.5f) turnStarted = frame;
        if (player->joystickEnabled() && cam->GetQueueRunning()) joystickOnWhilePlaying = true;
    }
    ASSERT_GT(reachedSpot, 0);
    ASSERT_GT(turnStarted, 0);
    // 40 units fly for the longest move (2 s), then the 1 s stay, then the turn.
    EXPECT_NEAR(reachedSpot / 60.0f, 2.0f, 0.1f);
    EXPECT_GE(turnStarted, reachedSpot + 55);
    EXPECT_FALSE(joystickOnWhilePlaying);
    // The fly back ends on the player with the rotation undone.
    EXPECT_LT(glm::distance(cam->transform().position(), player->transform().position()), 1e-3f);
    EXPECT_LT(cam->transform().eulerAngles().y < 180 ? cam->transform().eulerAngles().y
                                                     : 360 - cam->transform().eulerAngles().y,
              0.01f);
    EXPECT_TRUE(player->joystickEnabled());
    EXPECT_TRUE(cam->actionQueue.empty());
}

TEST_F(Camera, ShortFocusStillLastsAFifthOfASecondAndStays) {
    spot->SetPosition(Vector3(0.5f, 0, 0));
    cam->FocusNewLocation(spot);
    cam->Show(false);
    Tick();  // the queue's first frame only switches the joystick off
    int frames = 0;
    while (cam->IsChangeTargetFollow && frames < 200) {
        Tick();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, 0.2f, 0.05f);
    TickSeconds(0.5f);
    EXPECT_TRUE(cam->GetQueueRunning());  // the 1 s stay
    EXPECT_FALSE(player->joystickEnabled());
    TickSeconds(0.6f);
    EXPECT_FALSE(cam->GetQueueRunning());
    EXPECT_TRUE(player->joystickEnabled());
}

TEST_F(Camera, EmptyQueueTurnsTheJoystickOffForOneFrame) {
    std::vector<bool> joystick;
    cam->Show(false);
    EXPECT_FALSE(player->joystickEnabled());
    PlayToEnd(&joystick);
    ASSERT_FALSE(joystick.empty());
    EXPECT_EQ(joystick.size(), 1u);
    EXPECT_TRUE(joystick.back());
}

TEST_F(Camera, TurnToTheCurrentRotationEndsAtOnceAndResetRestoresFollowing) {
    cam->RotateTarget(cam->transform().rotation());
    cam->Show(false);
    EXPECT_LE(PlayToEnd(), 3);

    spot->SetPosition(Vector3(20, 0, 0));
    cam->FocusNewLocation(spot);
    cam->Show(true);
    TickSeconds(0.5f);
    cam->Reset();
    EXPECT_TRUE(player->joystickEnabled());
    EXPECT_FALSE(cam->GetQueueRunning());
    player->transform().SetPosition(Vector3(-2, 0, 0));
    Tick();
    EXPECT_EQ(cam->transform().position(), Vector3(-2, 0, 0));
}

}  // namespace
