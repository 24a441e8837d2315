#pragma once
// The game's music, effects and haptic pulses, each behind a switch the player
// sets in the settings (stored as "MusicOn", "SoundOn", "VibrationOn",
// "NotifyOn"). It answers the request board's sounds and pulses, so the game
// below the UI names an effect, never a clip. Two things gameplay can ask for
// many times a second are rate-limited: haptic pulses (a few per short window)
// and the coin pickups (a rising ladder of clips, each once per window).
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Signal.h"
#include "foundation/ContextConnection.h"
#include "foundation/UiRequests.h"

namespace engine {
class AudioSource;
}

class SoundManager : public engine::Component {
    SS_COMPONENT(SoundManager)
  public:
    // Clips by their names in the sound library; scene data may name others.
    std::string homeTheme = "music";
    std::string pickUpClip = "pickUp";
    std::string putDownClip = "putDown";
    std::string cleanClip = "scrub";  // looped while a table is cleared
    std::string doneCleanClip = "sparkle";
    std::string spawnMoneyClip = "clink";
    std::vector<std::string> collectMoney{"coin1", "coin2", "coin3", "coin4", "coin5"};
    std::string machinePopUpClip = "pop";
    std::string upgradeFxClip = "upgrade";
    std::string spendMoneyClip = "spend";
    std::string vacuumOnClip = "vacuumOn";
    std::string vacuumMoveClip = "vacuum";  // looped while the vacuum cleaner moves
    std::string floorCleanedClip = "sparkle";
    std::string soundButton = "click";  // the settings switches
    float musicVolume = 0.5f;

    bool IsSoundOn = true, IsMusicOn = true, IsNotifyOn = true, IsVibrationOn = true;

    int maxHapticCount = 3;
    float hapticCountSubTime = 0.1f;  // seconds
    float moneyCollectSound = 0.1f;   // seconds: the coin ladder's window

    // The switches changed (the settings popup re-reads them).
    engine::Signal<> switchesChanged;

    void Fields(engine::FieldVisitor& v) override;

    // One-shots: nothing while the sound switch is off or the clip is missing.
    void PlaySingle(const std::string& clip, float volume = 1);
    // One looped effect at a time, also behind the sound switch; StopPlayWalk ends it.
    // One asked for on the board (PlayLoop) plays while it is asked for every frame.
    void PlayManyLoop(const std::string& clip, float volume = 1);
    void StopPlayWalk();
    bool IsLoopPlaying() const;
    void PlayMoneyCollect();
    void PlaySpawnMoney();  // not over a looped effect
    void OnButton() { PlaySingle(soundButton); }
    // `at`: where it happens; money spawning far from the player stays quiet.
    void PlaySound(Sound sound, const engine::Transform* at = nullptr);
    void PlayLoop(LoopSound sound, bool on);
    // A pulse of `type`, when vibration is on and the window has room.
    void OnHaptic(HapticType type = HapticType::light);

    void SwitchSound();
    void SwitchMusic();
    void SwitchVibration();
    void SwitchNotify();

    // Every clip name this manager may play (the sound library must have each).
    std::vector<std::string> ClipNames() const;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void LoadSwitches();
    void SaveSwitches();
    void HandleOnMusic();
    void StartMusicWhenReady();
    void Listen();
    engine::AudioSource* MakeSource(const char* name, bool music);
    bool NearPlayer(const engine::Transform& at) const;

    engine::AudioSource* music_ = nullptr;
    engine::AudioSource* loop_ = nullptr;
    engine::AudioSource* effects_ = nullptr;
    std::string loopClip_;
    int hapticCount_ = 0;
    float hapticWindow_ = 0;
    int moneyCount_ = 0;
    float moneyWindow_ = 0;
    float musicCheckIn_ = 0;
    float loopKeptFor_ = 0;  // a looped effect plays while it is asked for again and again
    ContextConnection<UiRequests, Sound, const engine::Transform*> soundWatch_;
    ContextConnection<UiRequests, LoopSound, bool> loopWatch_;
    ContextConnection<UiRequests> hapticWatch_;
};
