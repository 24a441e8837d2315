/*
 * Links the cleaning tools to the floor: a brush rubs at its own position each frame, and a
 * trigger spot starts the player's run by setting the floor's flags and hiding itself.
 */
#include "venues/Cleaner.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Colliders.h"
#include "player/PlayerController.h"
#include "venues/CleanableFloor.h"

void Cleaner::Fields(engine::FieldVisitor& v) {
    v("isAuto", isAuto);
    v("brushSize", brushSize);
    v("brushSeed", brushSeed);
}

void Cleaner::Awake() {
    cleanBrush = MakeCleanBrush(brushSize, static_cast<uint32_t>(brushSeed));
}

void Cleaner::Update() {
    // A flat floor needs no ray: the point below maps straight onto its texture.
    CleanableFloor* floor = Find<CleanableFloor>();
    engine::Vector2 uv;
    // Off the floor the lookup fails and nothing is rubbed.
    if (floor && floor->TextureCoordOf(transform().position(), uv)) floor->Clean(cleanBrush, uv, isAuto);
}

void ManualCleaner::Update() {
    const CleanableFloor* floor = Find<CleanableFloor>();
    const bool running = floor && floor->cleaning;
    // The arrow shows exactly when no cleaning runs, so equal states mean it must be switched.
    if (focusArrow && focusArrow->activeSelf() == running) focusArrow->SetActive(!running);
    if (running) gameObject()->SetActive(false);
}

void ManualCleaner::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    CleanableFloor* floor = Find<CleanableFloor>();
    PlayerController* player = Find<PlayerController>();
    if (!floor || floor->cleaning || !player) return;
    // The flags are set before any rubbing, so Update sees a manual cleaning at once and holds the
    // opacity.
    floor->cleaning = true;
    floor->autoCleaning = false;
    player->StartCleaning();
    gameObject()->SetActive(false);
}
