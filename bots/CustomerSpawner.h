#pragma once
// The venue's customer spawner: a steady countdown up to a cap, the counter a
// new fast-food customer queues at, the next activity of every customer, and
// the way out. One per map scene.
#include <array>
#include <vector>

#include "bots/TaskCustomerData.h"
#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

class BotTask;
class CustomerController;
class Station;
class StationRegistry;
struct OrderItemCfgStr;

class CustomerSpawner : public engine::Component {
    SS_COMPONENT(CustomerSpawner)
  public:
    // The registered one, or the first found in the loaded scenes.

    ETheme typeTheme = ETheme::FastFood;
    engine::Object* mainCam = nullptr;
    float MaxTimeSpawnCustomer = 3;
    engine::Transform* playerSpawn = nullptr;
    std::vector<CustomerController*> ListCustomer;
    int MaxCountCustomer = 10;
    // The cap as the venue grows: entry L holds at funding level L, the last one beyond it.
    // Empty, the cap is MaxCountCustomer at every level.
    std::vector<int> customerCapByLevel;
    // Since the map loaded (runners and reports read them): customers who came
    // in, who paid at a counter, and who went home having paid or not.
    int customersEntered = 0;
    int customersServed = 0;
    int customersLeftServed = 0;
    int customersLeftUnserved = 0;
    // Fast-food customers who did not come in because every open counter's line was full.
    int customersTurnedAway = 0;
    float TimeInterval = 3;
    // What a beach customer pays at the desk for a lounger and at the stand for a swim ring
    // (the map's data; the station's and the player's bonuses apply on top).
    int loungerPrice = 0;
    int swimRingPrice = 0;
    int indexArea = 0;
    std::vector<const TaskCfgStr*> listTaskCanGetCur;  // scratch, points into taskCustomerData
    // The activities of this map, read at start from the asset the map manager names.
    TaskCustomerData taskCustomerData;

    void Fields(engine::FieldVisitor& v) override;

    void CustomerComplete(CustomerController* customer);
    BotTask* GetTaskCustomer(CustomerController* customer);
    BotTask* CustomerLeave(CustomerController* customer);

    // How many customers may be inside at the map's current funding level.
    int CustomerCap() const;

    // One spawn attempt for the map's theme; the customer, or null when none could come.
    CustomerController* SpawnCustomer();
    StationRegistry* Area(int id) const;
    // The area a new map's customers go to, weighted by the areas' RandomRate.
    int GetIdArea() const;

    // The current map's dishes that have a kitchen in `area` and that `counter` hands out.
    static void OrderCandidates(const engine::Component& from, StationRegistry* area, Station* counter,
                                std::vector<const OrderItemCfgStr*>& out);
    // The order size range for the current map at its funding level ({0, 0} without data).
    static std::array<int, 2> OrderCountRange(const engine::Component& from);
    // The door a fast-food customer comes in by and leaves through at `counter`.
    static Station* CounterDoor(StationRegistry* area, Station* counter);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    CustomerController* SpawnFastFood();
    CustomerController* SpawnBeach();
    CustomerController* TakeCustomer(Station* door);
    static bool HasScript(TaskType type);
    BotTask* ScriptOf(TaskType type, CustomerController* customer);
    std::vector<const OrderItemCfgStr*> candidates_;  // scratch
};
