// Robots queue at a station's standing points: the choice of point, the spot
// behind the bot ahead, and moving up when the head leaves.
#include <vector>

#include "StationsTestEnv.h"
#include "stations/InputLocation.h"

namespace {

using engine::Vector3;

// A queueing step: whenever it is (re)started it asks the station for its spot again.
class QueueStep : public BotAction {
  public:
    // The station is borrowed and must outlive the step.
    explicit QueueStep(Station* at) : station(at) {}
    // Overwrites point and spot with the station's latest answer and counts the call, so a test
    // can tell which robots were told to move up.
    void StartAction(BotController* bot) override {
        ++starts;
        point = station->GetInputLocationStaff(bot, 0, spot);
    }
    Station* station;
    InputLocation* point = nullptr;
    Vector3 spot{0};
    int starts = 0;
};

// Robots here are queued by calling their step directly rather than by walking, so positions are
// read from each step's spot and not from the robot itself.
class Queue : public stationstest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        LoadTestMap();
        kitchen = Find("Kitchen");
        stand0 = Find<InputLocation>("Kitchen/Stand0");
        stand1 = Find<InputLocation>("Kitchen/Stand1");
        ASSERT_TRUE(kitchen && stand0 && stand1);
    }
    // The caller's vector owns the steps while the robot holds a bare pointer. Because each step
    // is allocated separately, its address stays the same when the vector grows.
    BotController* Queued(const char* name, std::vector<std::unique_ptr<QueueStep>>& steps) {
        BotController* b = MakeBot(name, UnitType::Staff);
        steps.push_back(std::make_unique<QueueStep>(kitchen));
        // Set before the step starts, because the station later restarts a waiting robot through
        // its CurAction.
        b->CurAction = steps.back().get();
        b->CurAction->StartAction(b);
        return b;
    }
    Station* kitchen = nullptr;
    InputLocation* stand0 = nullptr;
    InputLocation* stand1 = nullptr;
};

TEST_F(Queue, StaffTakeTheLastEmptyPointThenJoinAQueue) {
    std::vector<std::unique_ptr<QueueStep>> steps;
    Queued("A", steps);
    EXPECT_EQ(steps[0]->point, stand1);  // both empty: the last one
    Queued("B", steps);
    EXPECT_EQ(steps[1]->point, stand0);  // the other is still empty
    Queued("C", steps);
    EXPECT_TRUE(steps[2]->point == stand0 || steps[2]->point == stand1);  // none empty: any
    // Whichever point C joined, no robot is lost or queued twice.
    EXPECT_EQ(stand0->listBot.size() + stand1->listBot.size(), 3u);
}

TEST_F(Queue, SpotsLieBehindThePointAndMoveUpWhenTheHeadLeaves) {
    stand1->gameObject()->SetActive(false);
    // With one point left in the list, all three robots must share a single queue.
    kitchen->inputLocationsStaff = {stand0};
    std::vector<std::unique_ptr<QueueStep>> steps;
    BotController* a = Queued("A", steps);
    BotController* b = Queued("B", steps);
    BotController* c = Queued("C", steps);
    const Vector3 head = stand0->transform().position();
    const Vector3 back = -stand0->transform().forward();  // the point faces the station: queue grows away
    EXPECT_NEAR(glm::distance(steps[0]->spot, head), 0.0f, 1e-4f);
    // Robots stand 2 units apart, so the one at index n waits 2 * n behind the point: 0, 2 and 4.
    EXPECT_NEAR(glm::distance(steps[1]->spot, head + back * 2.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(steps[2]->spot, head + back * 4.0f), 0.0f, 1e-4f);
    EXPECT_TRUE(kitchen->CheckReachedInputLocationStaff(a));
    // Only the head of the queue counts as arrived; a robot waiting behind it does not.
    EXPECT_FALSE(kitchen->CheckReachedInputLocationStaff(b));

    // Asking again keeps the place.
    c->CurAction->StartAction(c);
    EXPECT_NEAR(glm::distance(steps[2]->spot, head + back * 4.0f), 0.0f, 1e-4f);
    // A repeated request finds the robot already in listBot and does not append it again, which is
    // what makes restarting a step harmless.
    EXPECT_EQ(stand0->listBot.size(), 3u);

    kitchen->CallBackMove(a);
    // Those left keep their order, so B becomes the head.
    EXPECT_EQ(stand0->listBot, (std::vector<Carrier*>{b, c}));
    EXPECT_EQ(steps[0]->starts, 1);  // the leaver is not restarted
    EXPECT_EQ(steps[1]->starts, 2);
    // Each restarted step has asked again and got a spot one place forward: B from 2 to 0, C from
    // 4 to 2.
    EXPECT_NEAR(glm::distance(steps[1]->spot, head), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(steps[2]->spot, head + back * 2.0f), 0.0f, 1e-4f);
    EXPECT_TRUE(kitchen->CheckReachedInputLocationStaff(b));

    kitchen->CallBackMove(a);  // no longer queued: nothing happens
    // No one is restarted for a robot that had already left, so a repeated call does no harm.
    EXPECT_EQ(steps[1]->starts, 2);
}

TEST_F(Queue, CustomersUseTheirOwnPoints) {
    engine::Object* o = world->CreateObject("CustomerPoint", &kitchen->transform());
    InputLocation* customerPoint = o->AddComponent<InputLocation>();
    // Customer points are a separate list from the staff's, so a guest never stands in a robot's
    // queue.
    kitchen->inputLocationsCustomer = {customerPoint};
    BotController* guest = MakeBot("Guest", UnitType::Customer);
    Vector3 spot;
    EXPECT_EQ(kitchen->GetInputLocationCustomer(guest, spot), customerPoint);
    EXPECT_TRUE(kitchen->IsHaveBot(UnitType::Customer));
    EXPECT_FALSE(kitchen->IsHaveBot(UnitType::Staff));
    EXPECT_FALSE(kitchen->IsHaveBot(UnitType::Player));
    EXPECT_TRUE(kitchen->CheckReachedInputLocationCustomer(guest));
    EXPECT_EQ(kitchen->GetTransformInputLocationCustomer(guest), &customerPoint->transform());
    EXPECT_EQ(kitchen->GetPositionMoveInCustomer(guest), &customerPoint->transform());  // no MoveIn set
    // The same call serves staff and customers, and it clears the guest from the customer point
    // too.
    kitchen->CallBackMove(guest);
    EXPECT_TRUE(customerPoint->listBot.empty());
}

TEST_F(Queue, MoveInAndOutPointsFallBackToTheStandingPoint) {
    engine::Object* seat = world->CreateObject("Seat", &stand0->transform());
    stand0->MoveIn = &seat->transform;
    EXPECT_EQ(stand0->GetPositionMoveIn(), &seat->transform);
    // Each direction falls back by itself: setting MoveIn does not change where a robot moves out.
    EXPECT_EQ(stand0->GetPositionMoveOut(), &stand0->transform());
    EXPECT_EQ(stand1->GetPositionMoveIn(), &stand1->transform());
}

}  // namespace
