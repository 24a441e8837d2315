#pragma once
// A limited source (a plant, a shelf with fixed spots): each spot regrows one
// item every `respawnItemTime` seconds; when every spot is full it posts a
// harvest task that carries the goods to a kitchen that takes them.
// `currentOutput` has one entry per spot; an empty entry is an empty spot.
#include <string>
#include <vector>

#include "stations/Station.h"

class LimitedSource : public Station {
    SS_COMPONENT(LimitedSource)
  public:
    std::string AnimHarvest;
    JobHandle deliverOutputTask;  // the open harvest job
    float respawnItemTime = 0;
    float countRespawn = 0;
    std::vector<engine::Transform*> posSpawnItem;
    float scaleUpTime = 0.35f;

    void Fields(engine::FieldVisitor& v) override;

    // The first full spot whose item is not flying, emptied; null when none.
    Item* GetItemOutput(UnitType unitType, EItemId idOfItem) override;
    void OnJobEnded(JobHandle job) override;

    // --- added virtual operations, in slot order
    virtual void SpawnItem();
    virtual void CreateTask();

  protected:
    void Start() override;
    void Update() override;

  private:
    // The index of the first empty spot, or -1 when every spot is full.
    int FirstEmptySpot() const;
};
