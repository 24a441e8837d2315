#pragma once
// Stand-in: the stations subsystem fills this in; only what the foundation calls is here.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "foundation/BotStatController.h"

// The station registry of one area.
class LocationManager : public engine::Component {
    SS_COMPONENT(LocationManager)
  public:
    BotStatController* hrRoom = nullptr;
    void Fields(engine::FieldVisitor& v) override { v("hrRoom", hrRoom); }
};
