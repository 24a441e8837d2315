/*
 * Holds the animator and the mount transforms that SetVehicle uses, filled from data through
 * Fields. Apart from the animator, a pointer may stay null.
 */
#pragma once
// The character model of a robot or the player: its animator and the mounts vehicles hang on.
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

class UnitModel : public engine::Component {
    SS_COMPONENT(UnitModel)
  public:
    // When the data leaves it null, Awake looks for one among the children; if none is found,
    // vehicles are still mounted, without animation.
    engine::Animator* animator = nullptr;
    engine::Transform* StickHorse = nullptr;
    engine::Transform* BambooCopter = nullptr;
    engine::Transform* FlyingBroom = nullptr;
    engine::Transform* PlaceCarryFlyingBroom = nullptr;
    engine::Transform* PlaceCarryChicken = nullptr;
    engine::Transform* PlaceCarryFlyingCloud = nullptr;
    engine::Transform* PlaceCarrySkate = nullptr;

    void Fields(engine::FieldVisitor& v) override;
    void ResetAnim();
    void SetVehicle(std::string_view vehicleKey, engine::Object* model);

  protected:
    void Awake() override {
        if (!animator) animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
    }
};
