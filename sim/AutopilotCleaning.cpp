// The autopilot's side of the dirty floor: it answers a full meter as a person
// would, with the robot when it is there and charged (or can be charged), else
// by hand on the cleaning machine.
#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDriver.h"
#include "foundation/Wallet.h"
#include "player/PlayerController.h"
#include "player/PlayerStatManager.h"
#include "progression/MapController.h"
#include "sim/Autopilot.h"
#include "ui/PopupCleanBot.h"
#include "ui/UIController.h"
#include "venues/CleanBot.h"
#include "venues/CleanableFloor.h"

namespace {
constexpr double kAdvertRetry = 60;   // an advert that did not pay is not asked for again soon
constexpr double kPatchPatience = 5;  // a patch not reached in this long is left for the others
constexpr float kSkipRadius = 0.8f;

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}
}  // namespace

CleanBotChargeDock* Autopilot::Dock() const {
    MapController* map = world_.context().Get<MapController>();
    for (engine::Transform* t = map ? map->cleanBotRechargeDock : nullptr; t; t = t->parent())
        if (auto* dock = t->gameObject()->GetComponent<CleanBotChargeDock>()) return dock;
    return nullptr;
}

bool Autopilot::ChooseCleaning(Goal& out) {
    CleanableFloor* floor = world_.context().Get<CleanableFloor>();
    if (!floor) return false;
    const engine::Vector3 me = player_->transform().position();
    const double now = world_.time().time;

    if (player_->cleaning) {
        // On the machine: ride to the nearest dirty patch, skipping the ones that cannot be reached.
        engine::Vector3 patch;
        if (!floor->FindDirtyPatch(me, patch, skipPatches_, kSkipRadius)) {
            // Only patches it gave up on are left: try them again.
            skipPatches_.clear();
            if (!floor->FindDirtyPatch(me, patch)) return false;
        }
        if (FlatDistance(patch, patch_) > 0.3f) {
            patch_ = patch;
            onPatchSince_ = now;
        } else if (now - onPatchSince_ > kPatchPatience) {
            skipPatches_.push_back(patch_);
            patch_ = engine::Vector3(1e9f);
        }
        out = Goal{Chore::CleanFloor, patch, true};
        return true;
    }
    skipPatches_.clear();
    if (!floor->CheckFullDirty() || floor->cleaning) {
        cleanPressed_ = false;
        return false;
    }

    // The robot first: it cleans while the player keeps serving.
    UIController* hud = world_.context().Get<UIController>();
    const PlayerStatManager* stats = world_.context().Get<PlayerStatManager>();
    if (CleanBotChargeDock* dock = Dock(); dock && dock->BotParked() && stats) {
        const bool full = stats->cleanBotCurrentBattery >= static_cast<float>(stats->cleanBotMaxBattery);
        const Wallet* wallet = world_.context().Get<Wallet>();
        const bool gems = wallet && wallet->GetGem() >= stats->GetRefillPrice();
        // Standing at the dock with no popup (it was closed): step off and the next visit opens it.
        const PopupCleanBot* popup = hud ? hud->popups.popupCleanBot : nullptr;
        const bool stuck =
            FlatDistance(me, dock->transform().position()) < 1.0f && !(popup && popup->IsOpen());
        if ((full || gems || now >= advertAfter_) && !stuck) {
            out = Goal{Chore::SendRobot, dock->transform().position(), true};
            return true;
        }
    }

    // By hand: the HUD's button shows the way once, then walk onto the cleaning spot.
    if (!cleanPressed_ && hud && hud->btnClean && hud->btnClean->activeInHierarchy()) {
        cleanPressed_ = true;
        if (engine::UiDriver::Click(world_, hud->btnClean)) ++buttonsPressed_;
    }
    if (!floor->manualCleaner || !floor->manualCleaner->activeInHierarchy()) return false;
    out = Goal{Chore::CleanFloor, floor->manualCleaner->transform.position(), true};
    return true;
}

engine::Object* Autopilot::CleanBotButton(PopupCleanBot& popup) {
    const CleanableFloor* floor = world_.context().Get<CleanableFloor>();
    const bool needed = floor && floor->CheckFullDirty();
    auto shown = [](const engine::Button* b) { return b && b->gameObject()->activeInHierarchy(); };
    // Sent out whenever it is charged: it keeps the meter down between fills too.
    if (shown(popup.btnActivate)) return popup.btnActivate->gameObject();
    if (needed) {
        const Wallet* wallet = world_.context().Get<Wallet>();
        const PlayerStatManager* stats = world_.context().Get<PlayerStatManager>();
        const int price = stats ? stats->GetRefillPrice() : 0;
        if (shown(popup.btnGem) && wallet && price > 0 && wallet->GetGem() >= price)
            return popup.btnGem->gameObject();
        if (shown(popup.btnFree) && world_.time().time >= advertAfter_) {
            advertAfter_ = world_.time().time + kAdvertRetry;
            return popup.btnFree->gameObject();
        }
    }
    return popup.btnClose;
}
