#pragma once
// The station registry of one area: the stations sorted into lists by kind,
// their ids and money-pile keys at map start, and every "which station should
// I use" question. Queries reuse two scratch lists, so they allocate nothing
// once warm and are not re-entrant.
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "stations/Station.h"

class AreaStaffRoom;

class StationRegistry : public engine::Component {
    SS_COMPONENT(StationRegistry)
  public:
    std::vector<Station*> listStoreRooms;
    std::vector<Station*> listKitchens;
    std::vector<Station*> listLitterBins;
    std::vector<Station*> ListCashier;
    std::vector<Station*> listSeats;
    std::vector<Station*> listDoors;
    AreaStaffRoom* staffRoom = nullptr;
    std::vector<Station*> ListLocation;
    int idArea = 0;
    float RandomRate = 50;
    std::vector<Station*> listLocationCanMove;  // scratch
    std::vector<Station*>* ListLocationGet = nullptr;
    // Swim-ring rental stations; held as their base so this layer needs no beach header.
    std::vector<Station*> swimRingStations;

    void Fields(engine::FieldVisitor& v) override;

    // --- start-up
    void DisableAllObjects();
    void InitStation(Station* location);
    void AssignIds();

    // --- queries (null / false when nothing qualifies)
    Station* GetLocationNearest(StationType type, const engine::Transform* unit);
    Station* GetLocationCanMove(StationType type, Carrier* bot);
    Station* GetLocation(StationType type, UnitType unitType);
    Station* GetLocationCashier(UnitType unitType);
    Station* GetDoor();
    Station* GetLitterBin();
    Station* GetKitchenNeeding(EItemId itemId);
    Station* GetStoreRoom(EItemId itemId);
    Station* GetDeliverCashier(EItemId itemId);
    Station* GetLocationByItemOutput(StationType type, EItemId itemOutput);
    bool HasKitchenFor(EItemId itemId);
    Station* GetSwimRingStation();
    void GetListLocation(StationType type);
    // Every station the lists hold, once each (a station may stand in two): store rooms,
    // kitchens, counters, seats, bins, doors, then the general list; the swim-ring stands
    // are apart. A scratch list like the queries', so not re-entrant.
    const std::vector<Station*>& ListedStations() const;

  protected:
    void Awake() override;

  private:
    static bool IsOpen(const Station* l) { return l->Unlocked || l->openWhileLocked; }
    // A uniform pick over listLocationCanMove; null when it is empty.
    Station* RandomCandidate();
    std::vector<float> distances_;  // scratch beside listLocationCanMove while sorting
    mutable std::vector<Station*> listed_;
};
