#pragma once
// The beach's two kitchens. The grill cooks only while someone works it: the player
// standing in its zone, or a staff robot it sends for while it has something to cook
// and nobody there. The drinks counter is filled by hand and nobody is sent to fetch
// for it or carry its drinks away: what it makes waits for the orders of the chairs
// and tables, whose own jobs take the drinks there.
#include "stations/ProductionMachine.h"

class AttendedMachine : public ProductionMachine {
    SS_COMPONENT(AttendedMachine)
  public:
    static constexpr float kAttendGrace = 0.25f;  // seconds a worker's last frame keeps it working

    bool autoProcess = false;  // works unattended (an upgrade or a test may set it)
    bool canProcess = false;   // someone worked it a moment ago
    JobHandle attendJob;       // the robot sent to work it

    void Fields(engine::FieldVisitor& v) override;

    void HandleWorking(Carrier& worker) override;
    void ProcessFood() override;
    void OnJobEnded(JobHandle job) override;
    // Whether it has something to cook and room to put it.
    bool HasWork() const;

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    double attendedUntil_ = -1;
    Carrier* attendant_ = nullptr;  // the robot working it for the open job
};

class BeachDrinksCounterStation : public ProductionMachine {
    SS_COMPONENT(BeachDrinksCounterStation)
  public:
    Station* secondaryDrinksCounter = nullptr;  // another counter of the bar; nothing reads it

    void Fields(engine::FieldVisitor& v) override;

    void CreateTaskMakeFood(int) override {}
    void CreateTaskDeliver() override {}
    bool CanGetItem(UnitType) override { return true; }
    using ProductionMachine::CanGetItem;
};
