#pragma once
// Cleaner: the brush under a floor cleaner (the player's machine, or the
// robot's with `isAuto`). Every frame it is out, it rubs the floor beneath it.
// ManualCleaner: the spot that puts the player on the cleaning machine; it
// shows while the floor is full and hides once a cleaning runs.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "venues/DirtPattern.h"

class CleanableFloor;

class Cleaner : public engine::Component {
    SS_COMPONENT(Cleaner)
  public:
    bool isAuto = false;  // the robot's brush: rubs the texture, the robot keeps the meter
    int brushSize = 20;   // pixels of the dirt texture
    int brushSeed = 7;
    DirtImage cleanBrush;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Update() override;
};

class ManualCleaner : public engine::Component {
    SS_COMPONENT(ManualCleaner)
  public:
    engine::Object* focusArrow = nullptr;

    void Fields(engine::FieldVisitor& v) override { v("focusArrow", focusArrow); }
    void OnTriggerEnter(engine::Collider* other) override;

  protected:
    void Update() override;
};
