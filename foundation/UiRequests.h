#pragma once
// What the game below the UI asks of it. A station, robot or manager never
// names a popup or widget: it raises a request here and ui/ answers it (or
// nothing does, in a world without a HUD). One per session, in the base scene.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Function.h"
#include "engine/core/Signal.h"

// The popups a lower part may open; ui/ maps each to its popup.
// InGame (close only): every popup open in the game's popup layer.
enum class PopupId : int {
    StaffUpgrade,
    StationVariant,
    Shipper,
    LevelUpBonus,
    WorldMap,
    NewMapNotice,
    InGame,
    CleanBot,    // the cleaning robot's popup at its dock
    TimedOffer,  // a timed bonus pick-up's offer; `from` is the pick-up, `value` the money it holds
    ShipperComplete,
    Count
};

// The notice dots a lower part may light.
enum class Notice : int { Compass, Funding, UpgradeStaff, Shop, Daily, LuckyWheel, SkillTree, Count };

// HUD buttons whose action a lower part supplies (the button shows while bound).
enum class HudButton : int { Staff, Count };

// The tutorial's hints a lower part may show or hide.
enum class Hint : int { Deliver, Build, Ingredient, CleanTable, ThrowTrash, HireStaff, CleanFloor, Count };

// A hint at a place. `spot` tells the hints of one kind apart: the delivery
// hint's caption (0 at a machine, 1 towards the counter), a build slot's place
// in its group (`BuildSpot`).
struct HintRequest {
    Hint hint = Hint::Count;
    bool on = false;
    engine::Transform* target = nullptr;  // null: the tutorial finds the place itself
    int group = 0, node = 0, index = 0;
};

// The effects a lower part may play; ui/'s sound manager gives each its clip.
enum class Sound : int {
    PickUp,
    PutDown,
    SpawnMoney,
    CollectMoney,
    DoneClean,
    MachinePopUp,
    UpgradeFx,
    SpendMoney,
    VacuumOn,
    FloorCleaned,
    Count
};
// Looped effects: one plays at a time, while it is asked for every frame (or until it is stopped).
enum class LoopSound : int { Clean, VacuumMove, Count };

struct PopupRequest {
    PopupId id = PopupId::Count;
    engine::Component* from = nullptr;  // who asks; the popup reads what it shows from it
    int value = 0;                      // a number the popup needs (a level, an amount)
};

class UiRequests : public engine::Component {
    SS_COMPONENT(UiRequests)
  public:
    engine::Signal<const PopupRequest&> popupRequested;
    engine::Signal<PopupId, const engine::Component*> popupCloseRequested;
    engine::Signal<Notice, bool> noticeChanged;
    engine::Signal<HudButton, bool> buttonBound;
    // The tutorial's arrow points at `target`; null hides it.
    engine::Signal<engine::Transform*> focusRequested;
    engine::Signal<Hint, bool> hintRequested;
    engine::Signal<const HintRequest&> hintAtRequested;
    // Sounds and haptic pulses; the sound manager applies the player's switches and rate limits.
    engine::Signal<Sound, const engine::Transform*> soundRequested;
    engine::Signal<LoopSound, bool> loopRequested;
    engine::Signal<> hapticRequested;

    void OpenPopup(const PopupRequest& request) { popupRequested.Emit(request); }
    void FocusOn(engine::Transform* target) { focusRequested.Emit(target); }
    void ShowHint(Hint hint, bool on) { hintRequested.Emit(hint, on); }
    void ShowHintAt(const HintRequest& request) { hintAtRequested.Emit(request); }
    // `at` null: where the listener is.
    void PlaySound(Sound sound, const engine::Transform* at = nullptr) { soundRequested.Emit(sound, at); }
    void PlayLoop(LoopSound sound, bool on) { loopRequested.Emit(sound, on); }
    void Vibrate() { hapticRequested.Emit(); }
    // ui/ marks the popups it can show, so a caller with a fallback for "no popup" knows which to take.
    void SetAnswered(PopupId id, bool on) { answered_[Index(id)] = on; }
    bool IsAnswered(PopupId id) const { return answered_[Index(id)]; }
    // Closes the popup only when it shows what `from` asked for (null: whatever it shows).
    void ClosePopup(PopupId id, const engine::Component* from = nullptr) {
        popupCloseRequested.Emit(id, from);
    }

    void SetNotice(Notice n, bool on) {
        bool& held = notices_[Index(n)];
        if (held == on) return;
        held = on;
        noticeChanged.Emit(n, on);
    }
    bool IsNoticeOn(Notice n) const { return notices_[Index(n)]; }

    // The button runs the action of the owner that bound it last; only that owner unbinds it.
    void BindButton(HudButton b, const void* owner, engine::Action action) {
        Binding& bind = buttons_[Index(b)];
        bind.owner = owner;
        bind.action = std::move(action);
        buttonBound.Emit(b, true);
    }
    void UnbindButton(HudButton b, const void* owner) {
        Binding& bind = buttons_[Index(b)];
        if (bind.owner != owner) return;
        bind = Binding{};
        buttonBound.Emit(b, false);
    }
    bool IsBound(HudButton b) const { return buttons_[Index(b)].owner != nullptr; }
    void Press(HudButton b) {
        if (auto& a = buttons_[Index(b)].action) a();
    }

  protected:
    void Awake() override { context()->Provide(this); }
    void OnDestroy() override { context()->Withdraw(this); }

  private:
    template <class E>
    static size_t Index(E e) {
        return static_cast<size_t>(e);
    }
    struct Binding {
        const void* owner = nullptr;
        engine::Action action;
    };
    std::array<bool, static_cast<size_t>(PopupId::Count)> answered_{};
    std::array<bool, static_cast<size_t>(Notice::Count)> notices_{};
    std::array<Binding, static_cast<size_t>(HudButton::Count)> buttons_{};
};

// From a component below the UI: the session's board, when it has one.
inline void RequestSound(const engine::Component& from, Sound sound, const engine::Transform* at = nullptr) {
    if (auto* requests = from.Find<UiRequests>()) requests->PlaySound(sound, at);
}
inline void RequestLoop(const engine::Component& from, LoopSound sound, bool on) {
    if (auto* requests = from.Find<UiRequests>()) requests->PlayLoop(sound, on);
}
inline void RequestHaptic(const engine::Component& from) {
    if (auto* requests = from.Find<UiRequests>()) requests->Vibrate();
}
