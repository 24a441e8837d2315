/*
 * Checks audio clips, the AudioSource component and the NullAudioBackend without any sound device.
 * A source asks the world's backend to start voices, and the backend keeps a list of them that the
 * tests inspect for clip, volume, loop and bus. Time moves only through world ticks, so a sound
 * ends after a known number of frames. The fixture gives the world a fresh backend with a short
 * and a longer clip for each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
constexpr float kFrame = 1 / 60.f;

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The backend takes its time from the world, so ticking the world is what brings a voice
        // to its end.
        backend = std::make_shared<NullAudioBackend>(world.time());
        world.SetAudio(backend);
        RegisterAudioComponents();
        coin = AudioClip::Silence("coin", 0.5f);
        theme = AudioClip::Tone("theme", 440, 2.0f);
        backend->RegisterClip(coin);
        backend->RegisterClip(theme);
    }
    // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not lose
    // one.
    void Run(float seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) world.Tick(kFrame);
    }

    World world;
    std::shared_ptr<NullAudioBackend> backend;
    AudioClipPtr coin, theme;
};
}  // namespace

TEST_F(AudioTest, ClipsKnowTheirLengthAndRefuseWhatCannotPlay) {
    // Samples of both channels are interleaved: 88200 values are 44100 stereo frames, which last
    // one second at the default rate.
    auto stereo = AudioClip::FromInt16("s", 2, std::vector<int16_t>(44100 * 2));
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->frames(), 44100u);
    EXPECT_DOUBLE_EQ(stereo->length(), 1.0);
    EXPECT_EQ(stereo->format(), SampleFormat::Int16);

    Log::CaptureForTests(true);
    EXPECT_EQ(AudioClip::FromFloat("odd", 2, std::vector<float>(3)), nullptr) << "half a stereo frame";
    EXPECT_EQ(AudioClip::FromFloat("surround", 6, std::vector<float>(6)), nullptr);
    EXPECT_NE(Log::Captured().find("surround"), std::string::npos);
    Log::CaptureForTests(false);

    auto tone = AudioClip::Tone("t", 1000, 0.1f, 0.5f);
    float peak = 0;
    for (float s : tone->floatSamples()) peak = std::max(peak, std::abs(s));
    // Sampling may miss the exact top of the wave, so the peak is compared with a tolerance.
    EXPECT_NEAR(peak, 0.5f, 0.01f);
    EXPECT_EQ(tone->floatSamples().front(), 0.f) << "fades in, no click";
}

TEST_F(AudioTest, NullBackendEndsAOneShotAfterItsLengthButKeepsALoop) {
    const VoiceId once = backend->PlayVoice(coin, 0.75f, false, AudioBus::Sounds);
    const VoiceId looped = backend->PlayVoice(coin, 1, true, AudioBus::Sounds);
    EXPECT_EQ(backend->StartedCount("coin"), 2);
    world.time().timeScale = 0;  // a paused game still hears its sounds end
    Run(0.4f);
    EXPECT_TRUE(backend->IsVoicePlaying(once));
    ASSERT_NE(backend->FindVoice(once), nullptr);
    EXPECT_FLOAT_EQ(backend->FindVoice(once)->volume, 0.75f);
    // 0.6 s have now passed, longer than the clip's 0.5 s. Both runs happen with timeScale at 0,
    // so voices are measured in unscaled time.
    Run(0.2f);
    EXPECT_FALSE(backend->IsVoicePlaying(once));
    Run(5);
    EXPECT_TRUE(backend->IsVoicePlaying(looped));
    backend->StopVoice(looped);
    EXPECT_FALSE(backend->IsVoicePlaying(looped));
    EXPECT_TRUE(backend->voices().empty());

    // Zero is the id for "no voice", returned when nothing could be started.
    EXPECT_EQ(backend->PlayVoice(nullptr, 1, false, AudioBus::Sounds), 0u);
    EXPECT_EQ(backend->PlayVoice(AudioClip::Silence("empty", 0), 1, true, AudioBus::Sounds), 0u)
        << "a loop of nothing would play for ever";
}

TEST_F(AudioTest, SourcePlaysItsClipAndLayersOneShots) {
    auto* src = world.CreateObject("Sfx")->AddComponent<AudioSource>();
    src->clip = theme;
    src->loop = true;
    src->volume = 0.5f;
    src->Play();
    src->PlayOneShot(coin, 0.5f);
    ASSERT_EQ(backend->voices().size(), 2u);
    EXPECT_FLOAT_EQ(backend->voices()[1].volume, 0.25f) << "source volume times the one-shot's scale";
    EXPECT_EQ(backend->voices()[1].loop, false);

    // One second outlasts the 0.5 s coin but not the 2 s theme, which loops anyway.
    Run(1);
    EXPECT_EQ(backend->voices().size(), 1u) << "the one-shot ended, the loop did not";
    EXPECT_TRUE(src->isPlaying());

    src->Play();  // restarts rather than doubling the voice
    EXPECT_EQ(backend->voices().size(), 1u);
    // StartedCount counts starts over the whole test, not voices now playing, so it shows the
    // restart that the list of voices cannot.
    EXPECT_EQ(backend->StartedCount("theme"), 2);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(backend->voices().empty());
}

TEST_F(AudioTest, MuteAndVolumeReachThePlayingVoice) {
    auto* src = world.CreateObject("Music")->AddComponent<AudioSource>();
    src->clip = theme;
    src->loop = true;
    src->Play();
    src->mute = true;
    // mute and volume are plain fields, so the tick is what carries a change to the voice already
    // playing.
    world.Tick(kFrame);
    ASSERT_EQ(backend->voices().size(), 1u);
    EXPECT_EQ(backend->voices()[0].volume, 0.f);
    EXPECT_TRUE(src->isPlaying()) << "muted, not stopped";
    src->mute = false;
    src->volume = 0.3f;
    world.Tick(kFrame);
    EXPECT_FLOAT_EQ(backend->voices()[0].volume, 0.3f);
}

TEST_F(AudioTest, InactiveSourceDoesNotPlayAndDeactivatingStopsIt) {
    Object* o = world.CreateObject("Music");
    auto* src = o->AddComponent<AudioSource>();
    src->clip = theme;
    src->loop = true;
    // The object is switched off before Play, and neither Play nor PlayOneShot may reach the
    // backend: the total number of starts stays 0.
    o->SetActive(false);
    src->Play();
    src->PlayOneShot(coin);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(backend->TotalStarted(), 0);

    o->SetActive(true);  // playOnAwake: the theme comes back with the object
    EXPECT_TRUE(src->isPlaying());
    o->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(backend->voices().empty());

    // Without playOnAwake, activation alone starts nothing, but an explicit Play still works. That
    // gives the destruction below a playing voice to clean up.
    src->playOnAwake = false;
    o->SetActive(true);
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    world.Destroy(o);
    world.Tick(kFrame);
    EXPECT_TRUE(backend->voices().empty()) << "a destroyed source leaves no voice behind";
}

TEST_F(AudioTest, SceneDataNamesTheClipAndTheBus) {
    std::string error;
    ASSERT_TRUE(world.LoadSceneFromJson("S", R"({"objects": [
        {"name": "Music", "components": {"AudioSource":
            {"clip": "theme", "loop": true, "volume": 0.5, "bus": "Music"}}},
        {"name": "Late", "components": {"AudioSource": {"clip": "later", "playOnAwake": false}}}]})",
                                        &error))
        << error;
    ASSERT_EQ(backend->voices().size(), 1u) << "playOnAwake started the theme";
    // Compares pointers: the name in the scene resolves to the very clip registered with the
    // backend.
    EXPECT_EQ(backend->voices()[0].clip, theme);
    EXPECT_EQ(backend->voices()[0].bus, AudioBus::Music);
    EXPECT_TRUE(backend->voices()[0].loop);

    auto* late = world.Find("Late")->GetComponent<AudioSource>();
    // "later" has not been registered yet. The failed Play does not settle the matter, because the
    // second Play below looks for the clip again.
    late->Play();
    EXPECT_FALSE(late->isPlaying()) << "a missing clip plays nothing";
    backend->RegisterClip(AudioClip::Silence("later", 1));
    late->Play();
    EXPECT_TRUE(late->isPlaying()) << "registered after the scene loaded, found when played";
}

TEST_F(AudioTest, AWorldFallsBackToANullBackend) {
    world.SetAudio(nullptr);
    // audio() returns a reference even after the backend was set to null. The fixture still holds
    // the old backend, so the two addresses can be compared.
    AudioBackend& b = world.audio();
    EXPECT_NE(&b, backend.get());
    // A master volume above 1 is limited to 1, and each bus keeps its own value.
    b.SetMasterVolume(AudioBus::Music, 2);
    EXPECT_EQ(b.MasterVolume(AudioBus::Music), 1.f);
    EXPECT_EQ(b.MasterVolume(AudioBus::Sounds), 1.f);
}
