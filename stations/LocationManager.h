#pragma once
// The station registry of one area: the stations sorted into lists by kind,
// their ids and money-pile keys at map start, and every "which station should
// I use" question. Queries reuse two scratch lists, so they allocate nothing
// once warm and are not re-entrant.
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "stations/Location.h"

class BotStatController;

class LocationManager : public engine::Component {
    SS_COMPONENT(LocationManager)
  public:
    std::vector<Location*> ListKhoDo;
    std::vector<Location*> ListBep;
    std::vector<Location*> ListThungRac;
    std::vector<Location*> ListCashier;
    std::vector<Location*> ListBanAn;
    std::vector<Location*> ListCuaRaVao;
    BotStatController* hrRoom = nullptr;
    std::vector<Location*> ListLocation;
    int idArea = 0;
    float RandomRate = 50;
    std::vector<Location*> listLocationCanMove;  // scratch
    std::vector<Location*>* ListLocationGet = nullptr;
    // Swim-ring rental stations; held as their base so this layer needs no beach header.
    std::vector<Location*> myPhaoStations;

    void Fields(engine::FieldVisitor& v) override;

    // --- start-up
    void DisAbleAllOBject();
    void InitLocatioin(Location* location);
    void assignID();

    // --- queries (null / false when nothing qualifies)
    Location* GetLocationNearest(TypeLocation type, const engine::Transform* unit);
    Location* GetLocationCanMove(TypeLocation type, BotController* bot);
    Location* GetLocation(TypeLocation type, UnitType unitType);
    Location* GetLocationCashier(UnitType unitType);
    Location* GetLocationCuaRaVao();
    Location* GetLocationThungRac();
    Location* GetBep(EItemId itemId);
    Location* GetKho(EItemId itemId);
    Location* GetDeliverCashier(EItemId itemId);
    Location* GetLocationByItemOutput(TypeLocation type, EItemId itemOutput);
    bool IsHaveBep(EItemId itemId);
    Location* GetPhaoStation();
    void GetListLocation(TypeLocation type);

  protected:
    void Awake() override;

  private:
    static bool IsOpen(const Location* l) { return l->Unlocked || l->GhostStore; }
    // A uniform pick over listLocationCanMove; null when it is empty.
    Location* RandomCandidate();
    std::vector<float> distances_;  // scratch beside listLocationCanMove while sorting
};
