// The sound manager: the player's switches stored and honoured (looped effects
// too), the music loop, the coin ladder and the haptic rate limit.
#include "UiTestEnv.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDriver.h"
#include "foundation/StoreKey.h"
#include "foundation/StringTable.h"
#include "foundation/UiRequests.h"
#include "ui/PopupSetting.h"
#include "ui/SmallWidgets.h"
#include "ui/SoundManager.h"
#include "ui/UIController.h"

namespace {

// Tests ask for sounds and vibration through UiRequests or flip switches on the SoundManager, then
// read what reached NullAudioBackend and NullHaptics, which record it. The player's switches live
// in the store, which outlives a Build, so building again acts as a restart of the game. The
// settings tests at the end reuse the same world and work the switches through the popup.
class Sounds : public uitest::Env {
  protected:
    // A world with the HUD; every clip the manager names is a short silence, the music a long one.
    void Build(bool withMusic = true) {
        NewWorld(uitest::Assets());
        // The backend goes in before the HUD is built, so that sounds from its first frames are
        // recorded too.
        audio = std::make_shared<engine::NullAudioBackend>(world->time());
        world->SetAudio(audio);
        haptics = std::make_shared<engine::NullHaptics>();
        world->services().SetHaptics(haptics);
        // A manager outside the world, used for its clip names, so the registered clips follow the
        // manager's own list.
        SoundManager probe;
        // Effects last 0.05 s, three ticks, and are soon over. The music lasts 30 s, longer than
        // these tests run, so a missing voice means it was stopped or not started.
        for (const std::string& clip : probe.ClipNames())
            if (clip != probe.homeTheme || withMusic)
                audio->RegisterClip(engine::AudioClip::Silence(clip, clip == probe.homeTheme ? 30.f : 0.05f));
        audio->RegisterClip(engine::AudioClip::Silence("click", 0.05f));
        engine::Object* root = world->CreateObject("HUD");
        ui = BuildHud(*world, &root->transform);
        Tick(2);
        sounds = world->context().Get<SoundManager>();
        requests = world->context().Get<UiRequests>();
        ASSERT_TRUE(sounds && requests);
    }
    // Null means no music is playing. The result points into the backend's list, so fetch it again
    // after something starts or stops.
    const engine::NullAudioBackend::Voice* MusicVoice() const {
        for (const auto& v : audio->voices())
            if (v.clip->name() == "music") return &v;
        return nullptr;
    }
    std::shared_ptr<engine::NullAudioBackend> audio;
    std::shared_ptr<engine::NullHaptics> haptics;
    UIController* ui = nullptr;
    SoundManager* sounds = nullptr;
    UiRequests* requests = nullptr;
};

TEST_F(Sounds, HapticsFireAtMostThreeAWindowAndNoneWhileVibrationIsOff) {
    Build();
    // The eight calls share one window because no tick runs between them; three get through and
    // five are dropped.
    for (int i = 0; i < 8; ++i) requests->Vibrate();
    EXPECT_EQ(haptics->Total(), 3);
    // Seven ticks are about 0.117 s, just past the window, where six would land right on its edge.
    Tick(7);  // the 0.1 s window has closed
    requests->Vibrate();
    EXPECT_EQ(haptics->Total(), 4);
    // Opens a fresh window, so the silence that follows comes from the switch and not from the
    // rate limit.
    Tick(7);
    sounds->SwitchVibration();
    for (int i = 0; i < 8; ++i) requests->Vibrate();
    EXPECT_EQ(haptics->Total(), 4);
    // The fallback of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(store->GetInt(StoreKey::VibrationOn, -1), 0);
}

TEST_F(Sounds, TheCoinLadderPlaysEachRungOnceAWindowInOrder) {
    Build();
    // Forgets what started during Build, such as the music, so the total below counts coins alone.
    audio->ClearHistory();
    // Ten pickups in one frame start five sounds, one for each rung; the other five are dropped.
    for (int i = 0; i < 10; ++i) requests->PlaySound(Sound::CollectMoney);
    for (const char* rung : {"coin1", "coin2", "coin3", "coin4", "coin5"})
        EXPECT_EQ(audio->StartedCount(rung), 1) << rung;
    EXPECT_EQ(audio->TotalStarted(), 5);
    Tick(7);
    // A new window begins at the bottom of the ladder: coin1 reaches 2 while coin2 stays at 1.
    requests->PlaySound(Sound::CollectMoney);
    EXPECT_EQ(audio->StartedCount("coin1"), 2);
    EXPECT_EQ(audio->StartedCount("coin2"), 1);
}

TEST_F(Sounds, EachSwitchIsStoredAndReadBackAtTheNextStart) {
    struct Case {
        std::string_view key;
        void (*flip)(SoundManager&);
        bool (*on)(const SoundManager&);
    };
    const Case cases[] = {
        {StoreKey::SoundOn, [](SoundManager& s) { s.SwitchSound(); },
         [](const SoundManager& s) { return s.IsSoundOn; }},
        {StoreKey::MusicOn, [](SoundManager& s) { s.SwitchMusic(); },
         [](const SoundManager& s) { return s.IsMusicOn; }},
        {StoreKey::VibrationOn, [](SoundManager& s) { s.SwitchVibration(); },
         [](const SoundManager& s) { return s.IsVibrationOn; }},
        {StoreKey::NotifyOn, [](SoundManager& s) { s.SwitchNotify(); },
         [](const SoundManager& s) { return s.IsNotifyOn; }},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty store, so the switch flipped by the case before cannot
        // affect it.
        store = std::make_shared<engine::MemoryPreferenceStore>();
        Build();
        EXPECT_TRUE(c.on(*sounds)) << c.key << ": on in a fresh game";
        c.flip(*sounds);
        EXPECT_EQ(store->GetInt(c.key, -1), 0) << c.key;
        // The store is kept on purpose: the new manager can know the switch is off just from what
        // was saved.
        Build();  // the game starts again on the same save
        EXPECT_FALSE(c.on(*sounds)) << c.key;
        store->SetInt(c.key, 2);  // anything but 1 reads as off
        Build();
        EXPECT_FALSE(c.on(*sounds)) << c.key;
    }
}

TEST_F(Sounds, SoundOffSilencesEffectsLoopsAndTheUi) {
    Build();
    requests->PlayLoop(LoopSound::Clean, true);
    ASSERT_TRUE(sounds->IsLoopPlaying());
    sounds->SwitchSound();
    EXPECT_FALSE(sounds->IsLoopPlaying()) << "a looped effect stops with the switch";
    // The loop above started before the switch was flipped; clearing the history keeps it out of
    // the zero expected below.
    audio->ClearHistory();
    requests->PlaySound(Sound::PickUp);
    requests->PlaySound(Sound::CollectMoney);
    requests->PlayLoop(LoopSound::Clean, true);
    requests->PlayLoop(LoopSound::VacuumMove, true);
    // Opening a popup has its own sound, which the switch must silence as well as the ones
    // requested above.
    ui->popups.popupShop->Show();
    Tick();
    EXPECT_EQ(audio->TotalStarted(), 0);
    EXPECT_FALSE(sounds->IsLoopPlaying());
}

TEST_F(Sounds, ALoopedEffectPlaysWhileItIsAskedForAndStopsWhenNoLongerAsked) {
    Build();
    for (int i = 0; i < 30; ++i) {
        // The request is repeated before each tick, the way a caller keeps a loop alive. Half a
        // second is ten times the clip's length, so one start for the whole run means the voice
        // loops.
        requests->PlayLoop(LoopSound::Clean, true);
        Tick();
    }
    EXPECT_TRUE(sounds->IsLoopPlaying());
    EXPECT_EQ(audio->StartedCount("scrub"), 1) << "asked for again, it keeps playing";
    // Nobody asks for the loop to stop; the lack of requests during these 20 ticks has to end it.
    Tick(20);  // the player walked away from the table
    EXPECT_FALSE(sounds->IsLoopPlaying());
}

TEST_F(Sounds, TheMusicLoopsOnItsBusAndFollowsItsSwitch) {
    Build();
    const auto* music = MusicVoice();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->bus, engine::AudioBus::Music);
    sounds->SwitchMusic();
    // The voice is gone as soon as the switch is off, before a tick. Switching back on is given
    // one tick to start a new one.
    EXPECT_EQ(MusicVoice(), nullptr);
    sounds->SwitchMusic();
    Tick();
    ASSERT_NE(MusicVoice(), nullptr);
    EXPECT_TRUE(MusicVoice()->loop);
}

TEST_F(Sounds, MusicMadeAfterTheFirstFramesStartsWhenItArrives) {
    // Leaves the music clip out, so the manager starts with nothing to play.
    Build(false);
    Tick(30);
    EXPECT_EQ(MusicVoice(), nullptr);
    audio->RegisterClip(engine::AudioClip::Silence("music", 30.f));
    // Nothing tells the manager about the new clip, so it must keep looking and start the music by
    // itself within half a second.
    Tick(30);
    EXPECT_NE(MusicVoice(), nullptr);
}

}  // namespace

// ---- the settings popup

namespace {

// Adds the popup to the world of Sounds. A test calls Build first, after writing what the store
// should hold, and then Open.
class Settings : public Sounds {
  protected:
    PopupSetting* Open() {
        PopupSetting* popup = dynamic_cast<PopupSetting*>(ui->popups.popupSetting);
        EXPECT_NE(popup, nullptr);
        // ASSERT_ cannot be used in a function that returns a value, so a missing popup is
        // reported above and passed on as null for the caller to check.
        if (!popup) return nullptr;
        // Switched on by hand, so the click does not depend on whether the HUD shows the button at
        // this point.
        ui->featureButtons.buttonSetting->SetActive(true);
        EXPECT_TRUE(engine::UiDriver::Click(*world, ui->featureButtons.buttonSetting));
        Tick(30);
        EXPECT_TRUE(popup->IsOpen());
        return popup;
    }
    static bool On(SwitchToggle* s) { return s && s->toggle && s->toggle->isOn; }
};

TEST_F(Settings, TheSwitchesShowTheStoredSettingsAndPressingOneStoresIt) {
    // Written before Build because the manager reads its switches at the start. The other three
    // have no stored value and so come up on.
    store->SetInt(StoreKey::MusicOn, 0);
    Build();
    PopupSetting* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(On(popup->toggleSound));
    EXPECT_FALSE(On(popup->toggleMusic));
    EXPECT_TRUE(On(popup->toggleVibration));
    EXPECT_TRUE(On(popup->toggleNotify));
    EXPECT_TRUE(engine::UiDriver::Click(*world, popup->toggleVibration->gameObject()));
    Tick();
    EXPECT_FALSE(sounds->IsVibrationOn);
    EXPECT_EQ(store->GetInt(StoreKey::VibrationOn, -1), 0);
    EXPECT_FALSE(On(popup->toggleVibration));
    EXPECT_TRUE(sounds->IsSoundOn) << "one press flips one switch";
    // Goes the other way, from the stored 0 to 1, so both directions are seen to be saved.
    EXPECT_TRUE(engine::UiDriver::Click(*world, popup->toggleMusic->gameObject()));
    Tick();
    EXPECT_TRUE(sounds->IsMusicOn);
    EXPECT_EQ(store->GetInt(StoreKey::MusicOn, -1), 1);
}

TEST_F(Settings, OpeningAndClosingChangesNothing) {
    Build();
    PopupSetting* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(engine::UiDriver::Click(*world, popup->btnClose));
    Tick(5);
    EXPECT_FALSE(popup->IsOpen());
    // Setting the toggles to match on opening must not count as a press: a single write would
    // replace the -1 fallback.
    for (std::string_view key :
         {StoreKey::SoundOn, StoreKey::MusicOn, StoreKey::VibrationOn, StoreKey::NotifyOn})
        EXPECT_EQ(store->GetInt(key, -1), -1) << key << " was never written";
}

TEST_F(Settings, TheLanguageListIsTheStringTablesAndThePrivacyLinkOpensItsConfiguredAddress) {
    Build();
    auto browser = std::make_shared<engine::NullBrowser>();
    world->services().SetBrowser(browser);
    PopupSetting* popup = Open();
    ASSERT_NE(popup, nullptr);
    // One row for each language of the string table, so adding a language there needs no change
    // here.
    ASSERT_EQ(popup->rows().size(), StringTable::Of(*world).languages().size());
    EXPECT_EQ(popup->rows()[0]->label->text, "English");
    EXPECT_TRUE(popup->rows()[0]->selected->activeSelf());
    EXPECT_TRUE(engine::UiDriver::Click(*world, popup->btnPrivacy));
    ASSERT_EQ(browser->requests().size(), 1u);
    // Compared with the popup's own field, so the configured address can change without touching
    // the test.
    EXPECT_EQ(browser->requests()[0].url, popup->privacyUrl);
    EXPECT_TRUE(browser->requests()[0].accepted);
}

}  // namespace
