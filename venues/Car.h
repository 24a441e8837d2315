#pragma once
// A drive-thru car: it follows the road's nodes, stops at the window its node
// names, takes the boxes its order asks for one at a time through its pick-up,
// pays for them and drives on to the end of the road, where its road controller
// gives it back to the pool.
#include <utility>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

class CarBody;
class CarPickUpStation;
class RoadController;
class RoadNodeMover;
class Station;
class UIOrder3D;

class Car : public engine::Component {
    SS_COMPONENT(Car)
  public:
    using Wanted = std::pair<EItemId, int>;

    RoadNodeMover* roadMover = nullptr;
    CarPickUpStation* pickUp = nullptr;
    std::vector<Wanted> listPickUp;  // what is still wanted, in order
    int idOfBox = 0;
    CarBody* body = nullptr;
    RoadController* roadController = nullptr;
    Station* location = nullptr;  // the window it is stopped at

    void Fields(engine::FieldVisitor& v) override;

    // Shows one line per wanted entry in the order bubble (empty entries show none).
    void CreateOrder();
    // The car as it leaves the pool: nothing wanted, stopped nowhere, bubble empty.
    void ResetForRoad();
    UIOrder3D* OrderBubble() const;
    int TotalWanted() const;

  protected:
    void Update() override;

  private:
    void TakeNext();
    void Leave();
    int shownCarried_ = -1;  // the carried count the bubble last showed
};
