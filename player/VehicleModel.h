#pragma once
// A vehicle model the player rides: which pose and stack anchor it wants, and its own animator.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

class VehicleModel : public engine::Component {
    SS_COMPONENT(VehicleModel)
  public:
    std::string animId;
    engine::Animator* animator = nullptr;
    float riderLift = 0;       // how far above the floor the rider's feet rest
    std::string templateName;  // the pool template it came from

    void Fields(engine::FieldVisitor& v) override {
        v("animId", animId);
        v("animator", animator);
        v("riderLift", riderLift);
    }
};
