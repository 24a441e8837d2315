#pragma once
// Stand-in: the UI subsystem fills this in; only what the foundation calls is here.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

// An animated integer label.
class FxNumber : public engine::Component {
    SS_COMPONENT(FxNumber)
  public:
    double Value = 0, ValueFrom = 0, ValueTo = 0, Velocity = 0;

    void SetRaw(int v) { Value = ValueFrom = ValueTo = v; }
    void SetValueFx(double from, double to, double time) {
        Velocity = time > 0 ? (to - from) / time : 0;
        if (time <= 0) to = from;
        Value = ValueFrom = from;
        ValueTo = to;
    }
};
