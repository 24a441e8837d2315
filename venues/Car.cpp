/*
 * Drives one car along the road and serves it at a window. Each frame Update looks at the node
 * just reached: an end node hands the car to its road controller, and a node with a location stops
 * it there and starts the pick-up. While location is set, TakeNext works through listPickUp from
 * the front, and Leave releases the car once the order is done.
 */
#include "venues/Car.h"

#include "bots/UIOrder3D.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "stations/CarPickUpStation.h"
#include "venues/RoadController.h"
#include "venues/RoadNode.h"
#include "venues/RoadNodeMover.h"

void Car::Fields(engine::FieldVisitor& v) {
    v("roadMover", roadMover);
    v("pickUp", pickUp);
    v("idOfBox", idOfBox);
    v("body", body);
}

UIOrder3D* Car::OrderBubble() const {
    return pickUp && pickUp->order3D ? pickUp->order3D->GetComponent<UIOrder3D>() : nullptr;
}

// An entry keeps its full count until it is erased, so boxes already carried for the front entry
// still count here.
int Car::TotalWanted() const {
    int n = 0;
    for (const Wanted& w : listPickUp) n += w.second;
    return n;
}

void Car::ResetForRoad() {
    listPickUp.clear();
    location = nullptr;
    shownCarried_ = -1;
    if (roadMover) {
        roadMover->IsStopped = false;
        roadMover->IsObstacleForward = false;
        roadMover->rotationVelocity = 0;
    }
    if (pickUp) {
        pickUp->location = nullptr;
        pickUp->PickUpComplete = false;
    }
    if (UIOrder3D* bubble = OrderBubble()) bubble->ActiveOrderUI(false);
}

void Car::CreateOrder() {
    UIOrder3D* bubble = OrderBubble();
    if (!bubble) return;
    for (const Wanted& w : listPickUp)
        if (w.second > 0) bubble->AddOrderUI3D(w.first, w.second, idOfBox);
    // Rows join a hidden bubble; the window's pick-up shows it.
    bubble->gameObject()->SetActive(false);
}

void Car::Update() {
    if (!roadMover || !roadMover->currentNode) return;
    RoadNode* node = roadMover->currentNode;
    if (!roadMover->IsStopped && roadMover->ReachedDestination() &&
        node->CheckReachedNodeLocation(*roadMover)) {
        if (node->NodeEnd) {
            if (roadController) roadController->CarComplete(this);
            return;
        }
        if (node->location && pickUp) {
            roadMover->IsStopped = true;
            location = node->location;
            pickUp->StartPickUp(location);
        }
    }
    if (location && pickUp) TakeNext();
    roadMover->Move(world()->time().deltaTime);
}

// For a front entry of 2 boxes, a carried count of 0 or 1 asks for another box and 2 erases the
// entry; the bubble is told only when the count changes. Erasing sets shownCarried_ back to -1, so
// the next kind is shown even if its count starts at the same number.
void Car::TakeNext() {
    if (!pickUp->isGetItem && !listPickUp.empty()) {
        const Wanted& first = listPickUp.front();
        const int carried = pickUp->CountCarry(first.first);
        if (carried != shownCarried_) {
            shownCarried_ = carried;
            if (UIOrder3D* bubble = OrderBubble(); bubble && first.second > 0)
                bubble->PickUpItem(first.first, carried);
        }
        if (carried >= first.second) {
            listPickUp.erase(listPickUp.begin());
            shownCarried_ = -1;
        } else {
            pickUp->HandlePickUp(first.first, true);
        }
    }
    if (!pickUp->isGetItem && (listPickUp.empty() || pickUp->PickUpComplete)) Leave();
}

void Car::Leave() {
    pickUp->OnCompletePickUp();
    if (UIOrder3D* bubble = OrderBubble()) bubble->ActiveOrderUI(false);
    roadMover->IsStopped = false;
    location = nullptr;
}
