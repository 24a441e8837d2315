/*
 * Runs the tutorial hints: it decides which waiting hint gets the one arrow and caption, remembers
 * finished hints in the preference store and logs their start and end. Requests from the board
 * pass through Answer or AnswerPlayer to Want, which fills the hint's slot, or to Finish, which
 * closes it; Choose then picks the winner by fixed priority and Display shows it. Update may move
 * the ingredient hint's target or end the hiring hint, and LateUpdate places the arrows
 * afterwards. The focus arrow has its own target outside the slots, and a third arrow at the
 * player points to what is out of view.
 */
#include "ui/TutorialController.h"

#include "foundation/StringTable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/SceneController.h"
#include "foundation/StoreKey.h"
#include "foundation/StringTable.h"
#include "player/CameraFollow.h"
#include "player/PlayerController.h"
#include "stations/CameraFocus.h"
#include "stations/Item.h"
#include "stations/Station.h"
#include "stations/StationAreas.h"
#include "stations/StationRegistry.h"
#include "ui/UIController.h"

namespace {

// Which hint takes the arrow when several wait: the earliest in the first loop.
constexpr Hint kPriority[] = {Hint::ThrowTrash, Hint::Deliver,   Hint::Ingredient, Hint::CleanTable,
                              Hint::CleanFloor, Hint::HireStaff, Hint::Build};

// Radians per second fed to a sine, so one bob takes about 2.5 seconds.
constexpr float kBobSpeed = 2.5f;
constexpr float kBobHeight = 0.25f;
constexpr float kVisibleTop = 0.8f;   // the top fifth of the screen lies under the HUD
constexpr double kFlightAtMost = 15;  // seconds a camera flight there and back may take

// The events of each hint, as the analytics texts have them.
struct Events {
    const char* start;
    const char* hide;
};
// The build texts end in an underscore because the spot's id is appended to them; Display likewise
// appends the index to the delivery start event.
Events EventsOf(Hint h) {
    switch (h) {
        case Hint::Ingredient:
            return {"StartIngredientTut", "HideIngredientTut"};
        case Hint::Deliver:
            return {"StartDeliverTut", "HideDeliverTut"};
        case Hint::CleanTable:
            return {"StartCleanTut", "HideCleanTut"};
        case Hint::ThrowTrash:
            return {"StartTrashTut", "HideTrashTut"};
        case Hint::HireStaff:
            return {"StartBotUpgradeTut", "HideBotUpgradeTut"};
        case Hint::CleanFloor:
            return {"StartCleanFloorTut", "HideCleanFloorTut"};
        case Hint::Build:
            return {"StartBuildTut_", "HideBuildTut_"};
        case Hint::Count:
            break;
    }
    return {"", ""};
}

// Null when there are no areas, so callers must check. The places looked up for hints all come
// from area 0.
StationRegistry* AreaZero(const engine::Component& from) {
    const StationAreas* areas = from.Find<StationAreas>();
    return areas ? areas->AreaRegistry(0) : nullptr;
}

}  // namespace

void BuildHintSpot::Fields(engine::FieldVisitor& v) {
    v("group", group);
    v("node", node);
    v("index", index);
    v("text", text);
}

std::string BuildSpotId(int group, int node, int index) {
    // The limits keep the short form unambiguous, as node and index together stay below 1000:
    // group 2, node 13, index 4 gives "2134". Anything outside them is joined with underscores, as
    // in "2_113_4". The id is part of the stored key, so a changed format would make finished
    // build hints come back.
    if (group >= 0 && node >= 0 && node < 100 && index >= 0 && index < 10)
        return std::to_string(group * 1000 + node * 10 + index);
    return std::to_string(group) + "_" + std::to_string(node) + "_" + std::to_string(index);
}

void TutorialController::Fields(engine::FieldVisitor& v) {
    v("buildTut", buildTut);
    v("ingredientTut", ingredientTut);
    v("deliverTut", deliverTut);
    v("cleanTableTut", cleanTableTut);
    v("throwTrashTut", throwTrashTut);
    v("botTut", botTut);
    v("cleanFloorTut", cleanFloorTut);
    v("buildIndexTut", buildIndexTut);
    v("deliverText", deliverText);
    v("ingredientText", ingredientText);
    v("cleanTableText", cleanTableText);
    v("throwTrashText", throwTrashText);
    v("botText", botText);
    v("cleanFloorText", cleanFloorText);
    v("tutorialText", tutorialText);
    v("tutorialArrowPrefab", tutorialArrowPrefab);
    v("focusArrowPrefab", focusArrowPrefab);
    v("navArrowPrefab", navArrowPrefab);
    v("arrowHeight", arrowHeight);
}

// ---- life

void TutorialController::Awake() {
    // Listen connects only the controller registered here, so it has to run after this line.
    if (!context()->Get<TutorialController>()) context()->Provide(this);
    Listen();
    StringTable& strings = StringTable::Of(*world());
    // The slot keeps the caption's key, not the translated text, so the visible hint can be
    // translated again when the language changes.
    languageWatch_.Connect(*context(), strings, strings.languageChanged, [this] {
        if (active_ != Hint::Count && SlotOf(active_).shown && tutorialText)
            tutorialText->text = SlotOf(active_).caption.empty()
                                     ? std::string()
                                     : StringTable::Text(*world(), SlotOf(active_).caption);
    });
}

void TutorialController::Start() {
    // Catches a board or scene controller that did not exist yet in Awake; connections already
    // made are left alone.
    Listen();
    // The arrows live in the world, beside the HUD in its scene, so a map switch leaves them be.
    engine::World& w = *world();
    engine::Object* root = gameObject()->scene()
                               ? w.CreateObjectInScene("TutorialArrows", *gameObject()->scene())
                               : w.CreateObject("TutorialArrows");
    arrowRoot_ = &root->transform;
    // An empty name means no arrow and no warning, a missing prefab means no arrow and a warning.
    // Either way the pointer stays null, which later uses check for.
    auto make = [&](const std::string& prefab) -> engine::Object* {
        engine::Object* o = prefab.empty() ? nullptr : w.Instantiate(prefab, arrowRoot_);
        if (!o && !prefab.empty()) engine::Log::Warning("tutorial: no arrow prefab '", prefab, "'");
        if (o) o->SetActive(false);
        return o;
    };
    tutorialArrow = make(tutorialArrowPrefab);
    focusArrow = make(focusArrowPrefab);
    navArrow = make(navArrowPrefab);
    // The text's parent serves as the caption panel and is shown and hidden as a whole.
    if (tutorialText && tutorialText->transform().parent())
        tutorialText->transform().parent()->gameObject()->SetActive(false);
}

void TutorialController::OnDestroy() {
    // The handlers use this object directly, so they are disconnected before it goes.
    languageWatch_.Reset();
    hintAtWatch_.Reset();
    hintWatch_.Reset();
    focusWatch_.Reset();
    switchWatch_.Reset();
    context()->Withdraw(this);
}

void TutorialController::Listen() {
    if (context()->Get<TutorialController>() != this) return;
    engine::Context& ctx = *context();
    TutorialController* self = this;
    // hintAtWatch_ answers for the three board connections, which are made together. The scene
    // controller is tested on its own, since either may turn up first.
    if (UiRequests* requests = Find<UiRequests>(); requests && !hintAtWatch_.connected()) {
        hintAtWatch_.Connect(ctx, *requests, requests->hintAtRequested,
                             [self](const HintRequest& r) { self->Answer(r); });
        hintWatch_.Connect(ctx, *requests, requests->hintRequested,
                           [self](Hint h, bool on) { self->AnswerPlayer(h, on); });
        focusWatch_.Connect(ctx, *requests, requests->focusRequested, [self](engine::Transform* t) {
            if (t)
                self->ShowFocusLocation(t);
            else
                self->HideFocusLocation();
        });
    }
    if (SceneController* scenes = Find<SceneController>(); scenes && !switchWatch_.connected())
        switchWatch_.Connect(ctx, *scenes, scenes->mapSwitching, [self] { self->ClearAll(); });
}

// What pointed into the old map goes with it; the flags stay. A flight the tutorial
// started is cut short by the switch before it could hand the joystick back: give it back.
void TutorialController::ClearAll() {
    // A flewAt_ of -1 means no flight. One started at 100 s counts as possibly still running until
    // 115 s, in real time.
    if (flewAt_ >= 0 && world()->time().unscaledTime - flewAt_ < kFlightAtMost)
        if (PlayerController* player = Find<PlayerController>()) player->SwitchStateJoystick(true);
    flewAt_ = -1;
    // shown and announced are kept, so a hint wanted again on the next map neither logs its start
    // nor flies the camera again, unless its build spot or delivery index changes.
    for (Slot& s : slots_) {
        s.wanted = false;
        s.target = nullptr;
    }
    ingredientMachine_ = nullptr;
    focusTarget_ = nullptr;
    // With every target gone nothing can win, so this hides the arrow and the caption.
    Choose();
    HideFocusLocation();
}

// ---- flags

std::string_view TutorialController::FixedKeyOf(Hint h) const {
    // The returned view points into the member strings and holds only while they stay unchanged.
    // Build has no fixed key, because its key depends on the spot.
    switch (h) {
        case Hint::Ingredient:
            return ingredientTut;
        case Hint::Deliver:
            return deliverTut;
        case Hint::CleanTable:
            return cleanTableTut;
        case Hint::ThrowTrash:
            return throwTrashTut;
        case Hint::HireStaff:
            return botTut;
        case Hint::CleanFloor:
            return cleanFloorTut;
        case Hint::Build:
        case Hint::Count:
            break;
    }
    return {};
}

// For Build the key belongs to the spot now in the slot: buildTut followed by "_2134", for
// example.
std::string TutorialController::KeyOf(Hint h) const {
    if (h == Hint::Build) {
        const BuildHintSpot& s = SlotOf(Hint::Build).spot;
        return buildTut + "_" + BuildSpotId(s.group, s.node, s.index);
    }
    return std::string(FixedKeyOf(h));
}

bool TutorialController::IsDone(Hint h) const {
    // Asked on every pick-up and table: a fixed key is read in place, not copied.
    if (h != Hint::Build) {
        const std::string_view key = FixedKeyOf(h);
        // An empty key reads as done, so a hint whose key is left blank is not taken up by Want.
        return key.empty() || world()->store().GetInt(key, 0) == 1;
    }
    const std::string key = KeyOf(h);
    return key.empty() || world()->store().GetInt(key, 0) == 1;
}

// Can ask about any spot, whereas IsDone(Hint::Build) knows only the one in the slot.
bool TutorialController::IsBuildSpotDone(int group, int node, int index) const {
    return world()->store().GetInt(buildTut + "_" + BuildSpotId(group, node, index), 0) == 1;
}

// ---- the board's moments

void TutorialController::Answer(const HintRequest& r) {
    switch (r.hint) {
        case Hint::Build:
            if (r.on)
                CheckBuildTut(r.group, r.node, r.index, r.target);
            else
                CheckHideBuildTut(r.group, r.node, r.index);
            return;
        case Hint::Deliver:
            // Sent on so that the counter check there applies to this "off" as well.
            if (!r.on) {
                AnswerPlayer(Hint::Deliver, false);
                return;
            }
            // A machine's first dish: unless the player is already taking one to the counter.
            if (SlotOf(Hint::Deliver).wanted && SlotOf(Hint::Deliver).deliverIndex == 1) return;
            // There are two delivery hints: 0 points at a machine's dish, 1 at the counter. Other
            // values are pulled into that range.
            SetDeliverIndex(std::clamp(r.index, 0, 1));
            Want(Hint::Deliver, r.target, deliverText.empty() ? std::string_view() : deliverText.front());
            return;
        case Hint::Ingredient:
            if (r.on && r.target && !IsDone(Hint::Ingredient)) {
                // The target may be a child of the machine, so the station is searched upwards.
                // FollowIngredient needs it to know which ingredient to look for.
                ingredientMachine_ = r.target->gameObject()->GetComponentInParent<Station>();
                Want(Hint::Ingredient, r.target, ingredientText);
            } else if (!r.on) {
                Finish(Hint::Ingredient);
            }
            return;
        case Hint::CleanTable:
            if (r.on)
                Want(Hint::CleanTable, r.target, cleanTableText);
            else
                Finish(Hint::CleanTable);
            return;
        case Hint::ThrowTrash:
            // Without a target the bin nearest the player is used; if there is none either, Want
            // ignores the request.
            if (r.on)
                Want(Hint::ThrowTrash, r.target ? r.target : BinTarget(), throwTrashText);
            else
                Finish(Hint::ThrowTrash);
            return;
        case Hint::HireStaff:
            if (r.on)
                Want(Hint::HireStaff, r.target, botText);
            else
                Finish(Hint::HireStaff);
            return;
        case Hint::CleanFloor:
            if (r.on)
                Want(Hint::CleanFloor, r.target, cleanFloorText);
            else
                Finish(Hint::CleanFloor);
            return;
        case Hint::Count:
            return;
    }
}

// The player's pick-ups and put-downs. Only food goes to the counter: a raw
// ingredient picked up is the ingredient hint's business, and a put-down ends the
// delivery hint only at the counter.
void TutorialController::AnswerPlayer(Hint h, bool on) {
    // Answer sends only a delivery "off" back here, and that ends in the last line below, so the
    // two cannot call each other endlessly.
    if (h != Hint::Deliver) {
        Answer({h, on});
        return;
    }
    if (on) {
        if (!PlayerCarriesCooked()) return;
        // Takes over from a machine's delivery hint if one is waiting; the changed index lets the
        // second start event be logged.
        SetDeliverIndex(1);
        Want(Hint::Deliver, DeliverTarget(), deliverText.size() > 1 ? deliverText[1] : std::string_view());
        return;
    }
    // A dish put down anywhere else leaves the hint standing.
    if (PlayerAtCounter()) Finish(Hint::Deliver);
}

// The two delivery hints share a flag but each has its start event.
void TutorialController::SetDeliverIndex(int index) {
    Slot& s = SlotOf(Hint::Deliver);
    // Cleared only on a change, so repeated requests for the same index log nothing new.
    if (s.deliverIndex != index) s.announced = false;
    s.deliverIndex = index;
}

// Returns true only when the spot is listed in buildIndexTut, has a target and is not yet done.
bool TutorialController::CheckBuildTut(int group, int node, int index, engine::Transform* spot) {
    const auto it = std::find_if(buildIndexTut.begin(), buildIndexTut.end(), [&](const BuildHintSpot& s) {
        return s.group == group && s.node == node && s.index == index;
    });
    if (it == buildIndexTut.end() || !spot || IsBuildSpotDone(group, node, index)) return false;
    Slot& slot = SlotOf(Hint::Build);
    const bool sameSpot = slot.spot.group == group && slot.spot.node == node && slot.spot.index == index;
    // Another spot starts afresh. If shown were kept, Finish could store the new spot as done
    // before the player had seen its hint.
    if (!sameSpot) slot.announced = slot.shown = false;
    // Must come before Want, whose IsDone check builds its key from the slot's spot.
    slot.spot = *it;
    Want(Hint::Build, spot, it->text);
    return true;
}

void TutorialController::CheckHideBuildTut(int group, int node, int index) {
    const Slot& slot = SlotOf(Hint::Build);
    // The slot holds one build spot at a time, so an "off" for a different spot must not finish
    // the current one.
    if (slot.spot.group != group || slot.spot.node != node || slot.spot.index != index) return;
    Finish(Hint::Build);
}

// Asked again and again while a hint stands: the caption is copied into the
// slot's own string, which keeps its room, and only once the hint is wanted.
void TutorialController::Want(Hint h, engine::Transform* target, std::string_view caption) {
    if (!target || IsDone(h)) return;
    Slot& s = SlotOf(h);
    s.wanted = true;
    s.target = target;
    s.caption.assign(caption);
    // Choose returns early while the winner stays the same, so the active hint's new caption has
    // to be put up here.
    if (active_ == h) Display(h);  // the same hint pointing somewhere new
    Choose();
}

// Done: stored at once, never shown again.
void TutorialController::Finish(Hint h) {
    Slot& s = SlotOf(h);
    // Only a hint that was on display is stored as done. One that waited behind a more urgent hint
    // is just dropped and can be asked for again later.
    if (!s.shown || IsDone(h)) {
        s.wanted = false;  // the moment passed before the player was ever shown it
        if (active_ == h) Choose();
        return;
    }
    world()->store().SetInt(KeyOf(h), 1);
    const Events e = EventsOf(h);
    // The end of a delivery hint is logged without its index, unlike its start.
    if (h == Hint::Build)
        world()->services().analytics().LogEvent(e.hide +
                                                 BuildSpotId(s.spot.group, s.spot.node, s.spot.index));
    else
        world()->services().analytics().LogEvent(e.hide);
    // Cleared before Choose, or the finished hint could win the arrow again.
    s.wanted = false;
    s.target = nullptr;
    if (h == Hint::Ingredient) ingredientMachine_ = nullptr;
    Choose();
}

// ---- the arrow

engine::Transform* TutorialController::CurrentTarget() const {
    return active_ == Hint::Count ? nullptr : SlotOf(active_).target;
}

// The first hint in kPriority that is wanted and has a target wins: with Deliver and CleanTable
// both waiting, Deliver gets the arrow. A more urgent hint may take it from the active one, which
// keeps its slot and returns when the other is finished.
void TutorialController::Choose() {
    Hint next = Hint::Count;
    for (Hint h : kPriority)
        if (SlotOf(h).wanted && SlotOf(h).target) {
            next = h;
            break;
        }
    // Spares a new Display each time Want is repeated for a hint that is not in front.
    if (next == active_) return;
    active_ = next;
    if (next != Hint::Count) {
        Display(next);
        return;
    }
    if (tutorialArrow) tutorialArrow->SetActive(false);
    if (tutorialText && tutorialText->transform().parent())
        tutorialText->transform().parent()->gameObject()->SetActive(false);
}

void TutorialController::Display(Hint h) {
    Slot& s = SlotOf(h);
    // From here on Finish may store the hint as done.
    s.shown = true;
    if (tutorialText) {
        tutorialText->text = s.caption.empty() ? std::string() : StringTable::Text(*world(), s.caption);
        if (engine::Transform* panel = tutorialText->transform().parent())
            panel->gameObject()->SetActive(true);
    }
    if (tutorialArrow) tutorialArrow->SetActive(true);
    // What is above runs at each display; the event and the camera flight below run once per
    // announcement, until a new build spot or delivery index clears the mark.
    if (s.announced) return;
    s.announced = true;
    const Events e = EventsOf(h);
    engine::Analytics& analytics = world()->services().analytics();
    // Gives "StartBuildTut_2134" for a build spot and "StartDeliverTut1" for the counter.
    if (h == Hint::Build)
        analytics.LogEvent(e.start + BuildSpotId(s.spot.group, s.spot.node, s.spot.index));
    else if (h == Hint::Deliver)
        analytics.LogEvent(e.start + std::to_string(s.deliverIndex));
    else
        analytics.LogEvent(e.start);
    // Somewhere the player may not have looked yet: the camera flies there and back.
    if (h == Hint::ThrowTrash || h == Hint::HireStaff)
        if (CameraFollow* camera = Find<CameraFollow>()) {
            camera->FocusNewLocation(s.target);
            camera->Show(true);
            // Lets ClearAll tell whether a map switch cuts into this flight.
            flewAt_ = world()->time().unscaledTime;
        }
}

// Works apart from the slots, so it can be visible together with a hint's arrow. A null target
// hides it.
void TutorialController::ShowFocusLocation(engine::Transform* target) {
    focusTarget_ = target;
    if (focusArrow) focusArrow->SetActive(target != nullptr);
}

void TutorialController::HideFocusLocation() {
    focusTarget_ = nullptr;
    if (focusArrow) focusArrow->SetActive(false);
}

// ---- every frame

void TutorialController::Update() {
    FollowIngredient();
    CheckStaffPopup();
}

// Empty-handed, the player is shown where the ingredient is; carrying it, the machine.
void TutorialController::FollowIngredient() {
    Slot& s = SlotOf(Hint::Ingredient);
    // Needs the station found by Answer. Only the first ingredient in its input list is followed.
    if (!s.wanted || !ingredientMachine_ || ingredientMachine_->itemInput.empty()) return;
    const PlayerController* player = Find<PlayerController>();
    if (!player) return;
    const EItemId raw = ingredientMachine_->itemInput.front();
    const bool carrying = std::any_of(player->itemList.begin(), player->itemList.end(),
                                      [raw](const Item* i) { return i && i->itemId == raw; });
    // Starts from the present target, so the arrow stays where it is when no store room is found.
    engine::Transform* want = s.target;
    if (carrying) {
        const LocationItemPool* pool =
            ingredientMachine_->itemPool.empty() ? nullptr : &ingredientMachine_->itemPool[0];
        // The first pool's input place is the more exact spot; the machine itself stands in when
        // there is none.
        want = pool && pool->placeInput ? pool->placeInput : &ingredientMachine_->transform();
    } else if (StationRegistry* area = AreaZero(*this)) {
        if (Station* store = area->GetStoreRoom(raw)) want = &store->transform();
    }
    // Acts only on a change, so the caption is not rebuilt every frame.
    if (want != s.target) {
        s.target = want;
        if (active_ == Hint::Ingredient) Display(Hint::Ingredient);
    }
}

// The staff popup open: the player found where to hire.
void TutorialController::CheckStaffPopup() {
    // The flag is tested first, which spares the search for the HUD on frames without this hint.
    if (!SlotOf(Hint::HireStaff).wanted) return;
    const UIController* hud = Find<UIController>();
    // If the popup opens before the hint was ever displayed, Finish only drops the request and
    // stores nothing.
    if (hud && hud->popups.popUpBotUpgrade && hud->popups.popUpBotUpgrade->IsOpen()) Finish(Hint::HireStaff);
}

void TutorialController::LateUpdate() {
    // Real time keeps the arrows moving while the game is paused. Both use the same lift and so
    // bob together.
    bob_ += world()->time().unscaledDeltaTime * kBobSpeed;
    // With an arrowHeight of 2 the arrows move between 1.75 and 2.25 above their targets.
    const float lift = arrowHeight + kBobHeight * std::sin(bob_);
    // The target's position is read again each frame, so the arrow follows a moving one.
    if (tutorialArrow && tutorialArrow->activeSelf() && CurrentTarget())
        tutorialArrow->transform.SetPosition(CurrentTarget()->position() + engine::Vector3(0, lift, 0));
    if (focusArrow && focusArrow->activeSelf() && focusTarget_)
        focusArrow->transform.SetPosition(focusTarget_->position() + engine::Vector3(0, lift, 0));
    // Comes last because it reads the positions the two arrows were just given.
    PointNavigator();
}

// The off-screen pointer: the hint arrow first, else the focus arrow; hidden while
// the camera tours, or while the target can be seen.
void TutorialController::PointNavigator() {
    if (!navArrow) return;
    const PlayerController* player = Find<PlayerController>();
    const CameraFollow* rig = Find<CameraFollow>();
    engine::Transform* target = nullptr;
    if (tutorialArrow && tutorialArrow->activeSelf() && CurrentTarget())
        target = &tutorialArrow->transform;
    else if (focusArrow && focusArrow->activeSelf() && focusTarget_)
        target = &focusArrow->transform;
    const engine::Camera* camera = engine::Camera::Main(*world());
    // The camera's tour counts as a reason to hide, as do a missing player, target or camera.
    if (!player || !target || !camera || (rig && rig->GetQueueRunning())) {
        navArrow->SetActive(false);
        return;
    }
    const engine::Vector2 screen = engine::UiSystem::Of(*world()).screenSize();
    engine::Vector2 at;
    // A point that cannot be projected, or a screen without size, counts as out of view and leaves
    // the pointer on.
    if (screen.x > 0 && screen.y > 0 && camera->WorldToScreenPoint(target->position(), screen, at)) {
        // Both become fractions of the screen, with y turned to grow upwards: at.y = 100 on a
        // screen 1000 high gives 0.9, which is above kVisibleTop, so the target counts as hidden
        // by the HUD.
        const float x = at.x / screen.x, y = 1.0f - at.y / screen.y;
        if (x > 0 && x < 1 && y > 0 && y < kVisibleTop) {
            navArrow->SetActive(false);
            return;
        }
    }
    navArrow->SetActive(true);
    const engine::Vector3 from = player->transform().position();
    engine::Vector3 d = target->position() - from;
    // Height is dropped so that the pointer turns only about the vertical axis and lies level.
    d.y = 0;
    // Raised a little above the player's own position.
    navArrow->transform.SetPosition(from + engine::Vector3(0, 0.1f, 0));
    // With the target almost straight above or below there is no direction to take, so the last
    // rotation is kept. Otherwise a target along +z gives 0 degrees and one along +x gives 90.
    if (d.x * d.x + d.z * d.z > 1e-6f)
        navArrow->transform.SetRotation(engine::math::Euler({0, glm::degrees(std::atan2(d.x, d.z)), 0}));
}

// ---- places

engine::Transform* TutorialController::DeliverTarget() const {
    StationRegistry* area = AreaZero(*this);
    const PlayerController* player = Find<PlayerController>();
    Station* counter =
        area && player ? area->GetLocationNearest(StationType::Cashier, &player->transform()) : nullptr;
    // Want ignores a null target, so without a counter no delivery hint appears.
    if (!counter) return nullptr;
    // Prefers the place where dishes are put down over the counter's own origin.
    if (!counter->itemPool.empty() && counter->itemPool[0].placeInput) return counter->itemPool[0].placeInput;
    return &counter->transform();
}

engine::Transform* TutorialController::BinTarget() const {
    StationRegistry* area = AreaZero(*this);
    const PlayerController* player = Find<PlayerController>();
    Station* bin =
        area && player ? area->GetLocationNearest(StationType::LitterBin, &player->transform()) : nullptr;
    // Null when the area, the player or a bin is lacking.
    return bin ? &bin->transform() : nullptr;
}

bool TutorialController::PlayerCarriesCooked() const {
    const PlayerController* player = Find<PlayerController>();
    // Empty entries in the carried list are skipped, and one cooked item among others is enough.
    return player && std::any_of(player->itemList.begin(), player->itemList.end(),
                                 [](const Item* i) { return i && i->type == ItemType::Cooked; });
}

bool TutorialController::PlayerAtCounter() const {
    const PlayerController* player = Find<PlayerController>();
    // Without a current location the player is not at the counter, so the delivery hint stays.
    return player && player->currLocation && player->currLocation->typeLocation == StationType::Cashier;
}
