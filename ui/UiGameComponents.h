#pragma once
// The UI folder's entry points: component registration for scene files, and
// the HUD built from its layout in <assetRoot>/ui/.
#include <string>

namespace engine {
class World;
class Transform;
}  // namespace engine

class UIController;

// Registers every ui/ component (HUD, popups, buttons, widgets).
void RegisterUiGameComponents();

// Makes prefab names "ui/<name>" read <assetRoot>/ui/<name>.json.
void UseUiLayoutFolder(engine::World& world);

// Instantiates the HUD layout `layout` ("ui/Hud") under `parent`. When the
// layout is missing or broken the error is logged and a bare UIController
// (no widgets, every counter call still safe) is added to `parent` instead,
// so a headless run without UI data still plays.
UIController* BuildHud(engine::World& world, engine::Transform* parent, const std::string& layout = "ui/Hud");
