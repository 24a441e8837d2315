/*
 * Turns requests for sounds, loops and haptic pulses into playback on three child audio sources:
 * one for the theme, one for a single looped effect and one for one-shots. Requests come through
 * the board connections made in Listen or by direct calls, and are checked against the player's
 * switches, which are loaded on waking and stored again at each flip. Update runs down the timers
 * that the request handlers arm: it reopens the haptic and coin windows, ends a loop that nobody
 * renews and retries the theme until its clip is found.
 */
#include "ui/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Services.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/GlobalStat.h"
#include "foundation/StoreKey.h"
#include "player/PlayerController.h"

namespace {
constexpr float kMusicCheckEvery = 0.25f;  // seconds, while the theme is not yet made
constexpr float kLoopKeepAlive = 0.25f;    // seconds a looped effect outlives the last asking

// Folds the game's haptic types into four engine kinds; a type not listed here gives a light
// pulse.
engine::HapticKind KindOf(HapticType type) {
    switch (type) {
        case HapticType::medium:
        case HapticType::warning:
        case HapticType::failure:
            return engine::HapticKind::Medium;
        case HapticType::heavy:
        case HapticType::vibrate:
            return engine::HapticKind::Heavy;
        case HapticType::selection:
            return engine::HapticKind::Selection;
        default:
            return engine::HapticKind::Light;
    }
}
}  // namespace

void SoundManager::Fields(engine::FieldVisitor& v) {
    v("homeTheme", homeTheme);
    v("pickUpClip", pickUpClip);
    v("putDownClip", putDownClip);
    v("cleanClip", cleanClip);
    v("doneCleanClip", doneCleanClip);
    v("spawnMoneyClip", spawnMoneyClip);
    v("collectMoney", collectMoney);
    v("machinePopUpClip", machinePopUpClip);
    v("upgradeFxClip", upgradeFxClip);
    v("spendMoneyClip", spendMoneyClip);
    v("vacuumOnClip", vacuumOnClip);
    v("vacuumMoveClip", vacuumMoveClip);
    v("floorCleanedClip", floorCleanedClip);
    v("soundButton", soundButton);
    v("musicVolume", musicVolume);
    v("maxHapticCount", maxHapticCount);
    v("hapticCountSubTime", hapticCountSubTime);
    v("moneyCollectSound", moneyCollectSound);
}

// The list may hold a name twice: doneCleanClip and floorCleanedClip both default to "sparkle".
std::vector<std::string> SoundManager::ClipNames() const {
    std::vector<std::string> names{homeTheme,      pickUpClip,     putDownClip,      cleanClip,
                                   doneCleanClip,  spawnMoneyClip, machinePopUpClip, upgradeFxClip,
                                   spendMoneyClip, vacuumOnClip,   vacuumMoveClip,   floorCleanedClip,
                                   soundButton};
    names.insert(names.end(), collectMoney.begin(), collectMoney.end());
    return names;
}

engine::AudioSource* SoundManager::MakeSource(const char* name, bool music) {
    engine::Object* o = world()->CreateObject(name, &transform());
    auto* source = o->AddComponent<engine::AudioSource>();
    source->playOnAwake = music;  // the theme comes back when its object is switched on again
    source->loop = true;
    if (music) source->bus = engine::AudioBus::Music;
    return source;
}

void SoundManager::Awake() {
    // Only the manager registered in the context gets connected by Listen, so a second one does
    // not play every request again.
    if (!context()->Get<SoundManager>()) context()->Provide(this);
    music_ = MakeSource("Music", true);
    music_->volume = musicVolume;
    loop_ = MakeSource("LoopedEffect", false);
    effects_ = MakeSource("Effects", false);
    // MakeSource makes every source loop; the one-shot source has to opt out.
    effects_->loop = false;
    LoadSwitches();
    Listen();
}

void SoundManager::Start() {
    Listen();  // a board made after the HUD woke
    HandleOnMusic();
    StartMusicWhenReady();
}

void SoundManager::OnDestroy() {
    // The connected handlers hold a raw pointer to this object, so they are cut before it goes.
    soundWatch_.Reset();
    loopWatch_.Reset();
    hapticWatch_.Reset();
    context()->Withdraw(this);
}

void SoundManager::Listen() {
    UiRequests* requests = Find<UiRequests>();
    // Does nothing until a board exists, which is why both Awake and Start call it. The three
    // connections are made together, so soundWatch_ answers for all of them.
    if (!requests || soundWatch_.connected() || context()->Get<SoundManager>() != this) return;
    SoundManager* self = this;
    engine::Context& ctx = *context();
    soundWatch_.Connect(ctx, *requests, requests->soundRequested,
                        [self](Sound s, const engine::Transform* at) { self->PlaySound(s, at); });
    loopWatch_.Connect(ctx, *requests, requests->loopRequested,
                       [self](LoopSound s, bool on) { self->PlayLoop(s, on); });
    // This signal carries no type, so a pulse from the board uses OnHaptic's default, light.
    hapticWatch_.Connect(ctx, *requests, requests->hapticRequested, [self] { self->OnHaptic(); });
}

// ---- the switches

void SoundManager::LoadSwitches() {
    const engine::PreferenceStore& store = world()->store();
    // Any stored value but 1 reads as off.
    IsMusicOn = store.GetInt(StoreKey::MusicOn, 1) == 1;
    IsSoundOn = store.GetInt(StoreKey::SoundOn, 1) == 1;
    IsNotifyOn = store.GetInt(StoreKey::NotifyOn, 1) == 1;
    IsVibrationOn = store.GetInt(StoreKey::VibrationOn, 1) == 1;
    world()->services().haptics().SetEnabled(IsVibrationOn);
}

void SoundManager::SaveSwitches() {
    engine::PreferenceStore& store = world()->store();
    store.SetBool(StoreKey::MusicOn, IsMusicOn);
    store.SetBool(StoreKey::SoundOn, IsSoundOn);
    store.SetBool(StoreKey::NotifyOn, IsNotifyOn);
    store.SetBool(StoreKey::VibrationOn, IsVibrationOn);
    // Sent after the writes, so a listener finds both the fields and the store up to date.
    switchesChanged.Emit();
}

void SoundManager::SwitchSound() {
    IsSoundOn = !IsSoundOn;
    // A looped effect is a sound effect too: it stops with the switch.
    if (!IsSoundOn) StopPlayWalk();
    SaveSwitches();
}

void SoundManager::SwitchMusic() {
    IsMusicOn = !IsMusicOn;
    SaveSwitches();
    // The theme's object is switched on before a first Play is tried. If the clip is already set,
    // StartMusicWhenReady returns at once and switching the object on is what resumes the theme.
    HandleOnMusic();
    StartMusicWhenReady();
}

void SoundManager::SwitchVibration() {
    IsVibrationOn = !IsVibrationOn;
    world()->services().haptics().SetEnabled(IsVibrationOn);
    SaveSwitches();
}

void SoundManager::SwitchNotify() {
    IsNotifyOn = !IsNotifyOn;
    SaveSwitches();
}

// ---- music

void SoundManager::HandleOnMusic() {
    if (music_) music_->gameObject()->SetActive(IsMusicOn);
}

// The theme may be made after the first frame: it starts as soon as the library has it.
void SoundManager::StartMusicWhenReady() {
    // A set clip doubles as the mark that the theme was started, so repeated calls do not restart
    // it.
    if (!music_ || !IsMusicOn || music_->clip) return;
    if (engine::AudioClipPtr theme = world()->audio().FindClip(homeTheme)) {
        music_->clip = theme;
        music_->volume = musicVolume;
        music_->Play();
    }
}

// ---- effects

void SoundManager::PlaySingle(const std::string& clip, float volume) {
    if (!IsSoundOn || clip.empty() || !effects_) return;
    if (engine::AudioClipPtr c = world()->audio().FindClip(clip)) effects_->PlayOneShot(c, volume);
}

// Replaces whatever the loop source was playing. It arms no keep-alive itself: PlayLoop sets
// loopKeptFor_ first, while a loop started directly with that timer at zero runs until
// StopPlayWalk.
void SoundManager::PlayManyLoop(const std::string& clip, float volume) {
    if (!IsSoundOn || clip.empty() || !loop_) return;
    engine::AudioClipPtr c = world()->audio().FindClip(clip);
    if (!c) return;
    loop_->clip = c;
    loop_->volume = volume;
    // Remembered so that PlayLoop can tell whether a request concerns the loop now running.
    loopClip_ = clip;
    loop_->Play();
}

void SoundManager::StopPlayWalk() {
    loopKeptFor_ = 0;
    if (loop_) loop_->Stop();
    loopClip_.clear();
}

bool SoundManager::IsLoopPlaying() const {
    return loop_ && loop_->isPlaying();
}

void SoundManager::PlayMoneyCollect() {
    const int clips = static_cast<int>(collectMoney.size());
    // With five clips, a sixth coin in the same window is silent. An empty list also ends here,
    // before it could be indexed.
    if (!IsSoundOn || moneyCount_ >= clips) return;
    // The window opens with the first coin and later coins do not extend it, so the ladder starts
    // again at the first clip once moneyCollectSound seconds have passed.
    if (moneyCount_ == 0) moneyWindow_ = moneyCollectSound;
    PlaySingle(collectMoney[static_cast<size_t>(moneyCount_)], 0.75f);
    ++moneyCount_;
}

void SoundManager::PlaySpawnMoney() {
    if (!IsLoopPlaying()) PlaySingle(spawnMoneyClip);
}

bool SoundManager::NearPlayer(const engine::Transform& at) const {
    const PlayerController* player = Find<PlayerController>();
    // With no player to measure from, the sound is let through.
    if (!player) return true;
    const engine::Vector3 d = player->transform().position() - at.position();
    // Compares squares to spare a root: with a radius of 5, an offset of (3, 0, 4) gives 25
    // against 25 and still counts as near.
    return glm::dot(d, d) <= GlobalStat::radiusToPlaySound * GlobalStat::radiusToPlaySound;
}

void SoundManager::PlaySound(Sound sound, const engine::Transform* at) {
    switch (sound) {
        case Sound::PickUp:
            PlaySingle(pickUpClip);
            return;
        case Sound::PutDown:
            PlaySingle(putDownClip);
            return;
        case Sound::SpawnMoney:
            // A request without a place is not judged by distance.
            if (at && !NearPlayer(*at)) return;
            PlaySpawnMoney();
            return;
        case Sound::CollectMoney:
            PlayMoneyCollect();
            return;
        case Sound::DoneClean:
            PlaySingle(doneCleanClip);
            return;
        case Sound::MachinePopUp:
            PlaySingle(machinePopUpClip);
            return;
        case Sound::UpgradeFx:
            PlaySingle(upgradeFxClip);
            return;
        case Sound::SpendMoney:
            PlaySingle(spendMoneyClip, 0.6f);
            return;
        case Sound::VacuumOn:
            PlaySingle(vacuumOnClip);
            return;
        case Sound::FloorCleaned:
            PlaySingle(floorCleanedClip);
            return;
        case Sound::Count:
            return;
    }
}

void SoundManager::PlayLoop(LoopSound sound, bool on) {
    const std::string& clip = sound == LoopSound::Clean ? cleanClip : vacuumMoveClip;
    if (!on) {
        // A stop for one loop must not silence the other, so the names are compared first.
        if (loopClip_ == clip) StopPlayWalk();
        return;
    }
    // One looped effect at a time: a running one is left alone.
    if (IsLoopPlaying()) {
        // Only a request for the running clip renews it. Another loop has to wait until this one
        // is stopped or runs out, and then starts at its next request.
        if (loopClip_ == clip) loopKeptFor_ = kLoopKeepAlive;
        return;
    }
    // Armed before the start is tried. With the sound switch off nothing plays, but a caller that
    // asks every frame gets its loop at the first request after the switch is on.
    loopKeptFor_ = kLoopKeepAlive;
    PlayManyLoop(clip, sound == LoopSound::Clean ? 0.5f : 1.0f);
}

// ---- haptics

void SoundManager::OnHaptic(HapticType type) {
    // By default three pulses pass per 0.1 s; further ones are dropped, not queued.
    if (!IsVibrationOn || hapticCount_ >= maxHapticCount) return;
    // Timed from the first pulse of a burst, so a steady stream cannot hold the window open.
    if (hapticCount_ == 0) hapticWindow_ = hapticCountSubTime;
    ++hapticCount_;
    world()->services().haptics().Play(KindOf(type));
}

void SoundManager::Update() {
    // Real time: the windows close while the game is paused under an advert too.
    const float dt = world()->time().unscaledDeltaTime;
    // The count is tested first, so a window runs down only while something has been counted in
    // it.
    if (hapticCount_ > 0 && (hapticWindow_ -= dt) <= 0) hapticCount_ = 0;
    if (moneyCount_ > 0 && (moneyWindow_ -= dt) <= 0) moneyCount_ = 0;
    // Whoever asked for the loop went away (the player walked off a half-cleaned table).
    if (loopKeptFor_ > 0 && (loopKeptFor_ -= dt) <= 0) StopPlayWalk();
    // musicCheckIn_ starts at zero, so the first frame without a clip already looks for it; after
    // that the library is asked every quarter second, until the clip is set.
    if (music_ && !music_->clip && (musicCheckIn_ -= dt) <= 0) {
        musicCheckIn_ = kMusicCheckEvery;
        StartMusicWhenReady();
    }
}
