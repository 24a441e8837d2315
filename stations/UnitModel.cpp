/*
 * Hangs a vehicle on a character and switches the animator to match. SetVehicle first clears the
 * old vehicle state through ResetAnim, then picks a mount by key, and the same key names the
 * animator bool it raises.
 */
#include "stations/UnitModel.h"

#include <array>

namespace {
// Must contain each key SetVehicle accepts; a bool missing here would stay raised after the next
// change of vehicle.
constexpr std::array<std::string_view, 10> kVehicleBools{
    "StickHorse", "FlyingCarpet", "BambooCopter", "FlyingBroom", "Robot",
    "Chicken",    "Hoverboard",   "Unicycle",     "Skate",       "FlyingCloud"};
}

void UnitModel::Fields(engine::FieldVisitor& v) {
    v("animator", animator);
    v("StickHorse", StickHorse);
    v("BambooCopter", BambooCopter);
    v("FlyingBroom", FlyingBroom);
    v("PlaceCarryFlyingBroom", PlaceCarryFlyingBroom);
    v("PlaceCarryChicken", PlaceCarryChicken);
    v("PlaceCarryFlyingCloud", PlaceCarryFlyingCloud);
    v("PlaceCarrySkate", PlaceCarrySkate);
}

void UnitModel::ResetAnim() {
    if (!animator) return;
    for (std::string_view name : kVehicleBools)
        if (animator->HasParameter(engine::Animator::StringToHash(name))) animator->SetBool(name, false);
}

void UnitModel::SetVehicle(std::string_view key, engine::Object* model) {
    // Runs before the null check, so passing a null model simply clears the vehicle animation.
    ResetAnim();
    if (!model) return;
    engine::Transform* mount = nullptr;
    engine::Vector3 at(0);
    if (key == "BambooCopter")
        mount = BambooCopter;
    else if (key == "FlyingBroom")
        mount = FlyingBroom;
    else if (key == "StickHorse")
        mount = StickHorse;
    else if (key == "Skate") {
        mount = &transform();
        // The skate sits 0.12 units above the model's origin.
        at = {0, 0.12f, 0};
    } else if (key == "Chicken" || key == "FlyingCarpet" || key == "Robot" || key == "Hoverboard" ||
               key == "FlyingCloud" || key == "Unicycle")
        mount = &transform();
    else
        return;
    // A named mount left unset in the data falls back to the model's root.
    if (!mount) mount = &transform();
    model->transform.SetParent(mount, false);
    // Both values are local to the mount, so they are set after parenting.
    model->transform.SetLocalPosition(at);
    model->transform.SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    if (animator && animator->HasParameter(engine::Animator::StringToHash(key))) animator->SetBool(key, true);
}
