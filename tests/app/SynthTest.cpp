/*
 * Synthesizes the game's sound clips and inspects their raw float samples, with no audio device.
 * The checks cover loudness, length, fade-out, loop joins, rising pitch and repeatable output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "app/Synth.h"

namespace {

// Takes the largest absolute sample over all channels. A clip without samples gives 0 and so fails
// the audibility check.
float Peak(const engine::AudioClip& c) {
    float m = 0;
    for (float v : c.floatSamples()) m = std::max(m, std::abs(v));
    return m;
}

// These clips are exempt from the fade-out check, because a loop that faded to silence would dip
// at each repeat.
bool Loops(const std::string& name) {
    return name == "music" || name == "scrub" || name == "vacuum";
}

}  // namespace

TEST(Synth, EveryGameClipIsAudibleShortAndUnclipped) {
    const auto clips = app::SynthesizeGameClips();
    std::set<std::string> names;
    for (const auto& c : clips) {
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(names.insert(c->name()).second) << "made twice: " << c->name();
        EXPECT_GT(Peak(*c), 0.05f) << c->name();
        EXPECT_LE(Peak(*c), 0.81f) << c->name();
        EXPECT_GT(c->length(), 0.01) << c->name();
        EXPECT_LT(c->length(), c->name() == "music" ? 33.0 : 1.5) << c->name();
        // One-shots fade to silence, so they never end on a click.
        if (!Loops(c->name())) {
            EXPECT_LT(std::abs(c->floatSamples().back()), 1e-3f) << c->name();
        }
    }
    EXPECT_TRUE(names.count("music"));
}

TEST(Synth, LoopsRepeatWithoutASeam) {
    for (const char* name : {"music", "scrub", "vacuum"}) {
        const auto clip = app::SynthesizeClip(name);
        ASSERT_NE(clip, nullptr) << name;
        // Samples are interleaved, so the previous sample of the same channel lies ch places back:
        // in stereo, s[2] is compared with s[0], not with s[1].
        const size_t ch = static_cast<size_t>(clip->channels());
        const auto& s = clip->floatSamples();
        // The step from the last frame to the first is no bigger than the
        // largest step inside the loop.
        float biggest = 0;
        for (size_t i = ch; i < s.size(); ++i) biggest = std::max(biggest, std::abs(s[i] - s[i - ch]));
        float seam = 0;
        for (size_t c = 0; c < ch; ++c) seam = std::max(seam, std::abs(s[c] - s[s.size() - ch + c]));
        EXPECT_LE(seam, biggest) << name;
        EXPECT_LT(seam, 0.05f) << name;
    }
}

TEST(Synth, TheCoinLadderRises) {
    // Each rung is higher than the one before: count the first rung's zero crossings against the last's.
    auto crossings = [](const engine::AudioClip& c) {
        // A sign change between neighbouring samples is one crossing, and a higher tone has more
        // of them in the same time. Only the first eighth of the samples is counted.
        int n = 0;
        const auto& s = c.floatSamples();
        for (size_t i = 1; i < s.size() / 8; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
        return n;
    };
    int last = 0;
    for (const char* rung : {"coin1", "coin2", "coin3", "coin4", "coin5"}) {
        const auto clip = app::SynthesizeClip(rung);
        ASSERT_NE(clip, nullptr) << rung;
        EXPECT_GT(crossings(*clip), last) << rung;
        last = crossings(*clip);
    }
}

TEST(Synth, SameClipsEveryRun) {
    // The two calls must agree sample for sample, so any noise in the clip has to come out the
    // same each time. An unknown name gives null.
    const auto a = app::SynthesizeClip("whoosh"), b = app::SynthesizeClip("whoosh");
    EXPECT_EQ(a->floatSamples(), b->floatSamples());
    EXPECT_EQ(app::SynthesizeClip("kazoo"), nullptr);
}
