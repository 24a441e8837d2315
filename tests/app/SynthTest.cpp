#include <gtest/gtest.h>

#include <cmath>

#include "app/Synth.h"

namespace {

float Peak(const engine::AudioClip& c) {
    float m = 0;
    for (float v : c.floatSamples()) m = std::max(m, std::abs(v));
    return m;
}

}  // namespace

TEST(Synth, EveryGameClipIsAudibleShortAndUnclipped) {
    const auto clips = app::SynthesizeGameClips();
    ASSERT_EQ(clips.size(), 6u);
    for (const auto& c : clips) {
        ASSERT_NE(c, nullptr);
        EXPECT_GT(Peak(*c), 0.05f) << c->name();
        EXPECT_LE(Peak(*c), 0.81f) << c->name();
        EXPECT_GT(c->length(), 0.01) << c->name();
        EXPECT_LT(c->length(), c->name() == "music" ? 9.0 : 1.5) << c->name();
        // One-shots fade to silence, so they never end on a click.
        if (c->name() != "music") {
            EXPECT_LT(std::abs(c->floatSamples().back()), 1e-3f) << c->name();
        }
    }
}

TEST(Synth, MusicLoopsWithoutASeam) {
    const auto music = app::SynthesizeClip("music");
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(music->channels(), 2);
    const auto& s = music->floatSamples();
    // The step from the last frame to the first is no bigger than the
    // largest step inside the loop.
    float biggest = 0;
    for (size_t i = 2; i < s.size(); ++i) biggest = std::max(biggest, std::abs(s[i] - s[i - 2]));
    const float seam = std::max(std::abs(s[0] - s[s.size() - 2]), std::abs(s[1] - s[s.size() - 1]));
    EXPECT_LE(seam, biggest);
    EXPECT_LT(seam, 0.05f);
}

TEST(Synth, SameClipsEveryRun) {
    const auto a = app::SynthesizeClip("whoosh"), b = app::SynthesizeClip("whoosh");
    EXPECT_EQ(a->floatSamples(), b->floatSamples());
    EXPECT_EQ(app::SynthesizeClip("kazoo"), nullptr);
}
