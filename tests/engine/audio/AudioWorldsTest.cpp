// Each world has its own audio backend: its clips, its voices, and voices that
// end on its own unscaled time.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"

using namespace engine;

// Both worlds share one clip object and start the same voice, so any difference at the end can
// come only from the ticks.
TEST(AudioOfTwoWorlds, AVoiceEndsOnItsOwnWorldsTime) {
    World ticked, idle;
    const AudioClipPtr coin = AudioClip::Silence("coin", 0.25f);
    ticked.audio().RegisterClip(coin);
    idle.audio().RegisterClip(coin);
    const VoiceId a = ticked.audio().PlayVoice(coin, 1, false, AudioBus::Sounds);
    const VoiceId b = idle.audio().PlayVoice(coin, 1, false, AudioBus::Sounds);
    // Thirty ticks of 1/60 s make about 0.5 s, twice the 0.25 s clip, so rounding cannot decide
    // the result.
    for (int i = 0; i < 30; ++i) ticked.Tick(1 / 60.f);
    EXPECT_FALSE(ticked.audio().IsVoicePlaying(a));
    EXPECT_TRUE(idle.audio().IsVoicePlaying(b)) << "no time passed in the world that was not ticked";
}

TEST(AudioOfTwoWorlds, AClipRegisteredInOneWorldIsFoundOnlyThere) {
    World withClips, without;
    withClips.audio().RegisterClip(AudioClip::Silence("music", 1));
    EXPECT_NE(withClips.audio().FindClip("music"), nullptr);
    EXPECT_EQ(without.audio().FindClip("music"), nullptr);
    // Muting music here must leave the other world at 1, the volume it has without being set.
    without.audio().SetMasterVolume(AudioBus::Music, 0);
    EXPECT_EQ(withClips.audio().MasterVolume(AudioBus::Music), 1.f);
}
