#pragma once
// The game's named physics layers (the engine knows layers by number only). The indices are fixed, so scene
// files may name a layer or give its number; 0-5 keep the places common tools give Default, Water and UI.
//
//   0 Default        4 Water          5 UI
//   6 InteractSpace  7 InteractSpacePutDown  8 InteractSpaceWorking
//   9 Money         10 ItemPickUp    11 CameraChange  12 GetMoney
//  13 Player        14 Bot           15 Wall          16 Floor
//  17 Car           18 Item
namespace PhysicsLayers {
inline constexpr int kDefault = 0;
inline constexpr int kWater = 4;
inline constexpr int kUI = 5;
inline constexpr int kInteractSpace = 6;
inline constexpr int kInteractSpacePutDown = 7;
inline constexpr int kInteractSpaceWorking = 8;
inline constexpr int kMoney = 9;
inline constexpr int kItemPickUp = 10;
inline constexpr int kCameraChange = 11;
inline constexpr int kGetMoney = 12;
inline constexpr int kPlayer = 13;
inline constexpr int kBot = 14;
inline constexpr int kWall = 15;
inline constexpr int kFloor = 16;
inline constexpr int kCar = 17;
inline constexpr int kItem = 18;
}  // namespace PhysicsLayers

// Names the layers above in engine::Layers. Call before loading scenes that
// name them; calling again changes nothing.
void RegisterPhysicsLayers();
