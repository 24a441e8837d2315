#pragma once
// An automatic machine: makes one item of its output kind every `processTime`
// seconds with no input and no staff, each taking `timeToProcess` to finish,
// while its output stack has room. Several may be under way at once; those
// count against the room, so the stack never grows past its capacity.
#include "stations/ProductionMachine.h"

class AutoProductionMachine : public ProductionMachine {
    SS_COMPONENT(AutoProductionMachine)
  public:
    float processTime = 0;
    float CountProcess = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Unlock() override;
    engine::Sequence SpawnResult() override;

  protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    std::vector<Item*> underWay_;  // started, not yet on the stack
};
