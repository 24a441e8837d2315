#include "app/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace app {

namespace {

constexpr float kRate = static_cast<float>(engine::AudioClip::kFrequency);
constexpr float kTau = 6.2831853f;

float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// Attack-decay envelope: rises over `attack` seconds, then falls exponentially.
float Envelope(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

std::vector<float> Buffer(float seconds, int channels = 1) {
    return std::vector<float>(static_cast<size_t>(seconds * kRate) * static_cast<size_t>(channels), 0.0f);
}

// A bell-like tone: a sine with a quieter octave, enveloped.
void AddTone(std::vector<float>& mono, float start, float hz, float gain, float attack, float decay) {
    const size_t first = static_cast<size_t>(start * kRate);
    for (size_t i = first; i < mono.size(); ++i) {
        const float t = static_cast<float>(i - first) / kRate;
        const float e = Envelope(t, attack, decay);
        if (t > attack + decay * 8) break;
        mono[i] += gain * e * (std::sin(kTau * hz * t) + 0.3f * std::sin(kTau * 2 * hz * t));
    }
}

// Keeps the last few milliseconds from clicking and the peak under clipping.
void Finish(std::vector<float>& s, float peak = 0.8f) {
    const size_t fade = std::min<size_t>(s.size(), static_cast<size_t>(0.004f * kRate));
    for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    float m = 0;
    for (float v : s) m = std::max(m, std::abs(v));
    if (m > peak)
        for (float& v : s) v *= peak / m;
}

struct Noise {
    uint32_t state = 0x9e3779b9u;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

engine::AudioClipPtr Coin() {
    auto s = Buffer(0.32f);
    AddTone(s, 0.0f, Note(14), 0.45f, 0.002f, 0.05f);  // B5
    AddTone(s, 0.07f, Note(19), 0.5f, 0.002f, 0.08f);  // E6
    Finish(s);
    return engine::AudioClip::FromFloat("coin", 1, std::move(s));
}

engine::AudioClipPtr Pop() {
    auto s = Buffer(0.12f);
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        phase += kTau * (700.0f - 3500.0f * t) / kRate;
        s[i] = 0.6f * Envelope(t, 0.003f, 0.03f) * std::sin(phase);
    }
    Finish(s);
    return engine::AudioClip::FromFloat("pop", 1, std::move(s));
}

engine::AudioClipPtr Whoosh() {
    auto s = Buffer(0.35f);
    Noise n;
    float low = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / 0.35f / kRate;  // 0..1 over the clip
        // A one-pole low-pass whose opening sweeps up and back down.
        const float k = 0.02f + 0.25f * std::sin(3.14159f * t);
        low += k * (n.Next() - low);
        s[i] = 0.9f * std::sin(3.14159f * t) * low;
    }
    Finish(s, 0.5f);
    return engine::AudioClip::FromFloat("whoosh", 1, std::move(s));
}

engine::AudioClipPtr Click() {
    auto s = Buffer(0.03f);
    Noise n;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        s[i] = Envelope(t, 0.0005f, 0.004f) * (0.6f * std::sin(kTau * 2200 * t) + 0.2f * n.Next());
    }
    Finish(s, 0.5f);
    return engine::AudioClip::FromFloat("click", 1, std::move(s));
}

engine::AudioClipPtr LevelUp() {
    auto s = Buffer(1.1f);
    const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        AddTone(s, 0.09f * static_cast<float>(i), Note(notes[i]), 0.35f, 0.004f, 0.12f);
    for (int n : {3, 7, 10, 15}) AddTone(s, 0.4f, Note(n), 0.12f, 0.01f, 0.25f);  // the chord rings out
    Finish(s);
    return engine::AudioClip::FromFloat("levelUp", 1, std::move(s));
}

// Four chords of two seconds (C, A minor, F, G): a soft pad, a plucked
// arpeggio in eighths at 120 beats a minute and a round bass. Sound that
// rings past the end wraps to the start, so the loop has no seam.
engine::AudioClipPtr Music() {
    constexpr float kLength = 8.0f;
    const size_t frames = static_cast<size_t>(kLength * kRate);
    std::vector<float> left(frames, 0), right(frames, 0);
    const auto add = [&](size_t at, float l, float r) {
        left[at % frames] += l;
        right[at % frames] += r;
    };
    const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};  // C4 Am F G
    const int bass[4] = {-21, -24, -28, -26};
    for (int c = 0; c < 4; ++c) {
        const float start = 2.0f * static_cast<float>(c);
        const size_t s0 = static_cast<size_t>(start * kRate);
        // Pad: slow swell and release, slightly detuned between the ears.
        for (size_t i = 0; i < static_cast<size_t>(2.6f * kRate); ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float e =
                std::min(1.0f, t / 0.5f) * (t < 2.0f ? 1.0f : std::max(0.0f, 1.0f - (t - 2.0f) / 0.6f));
            float l = 0, r = 0;
            for (int n : chords[c]) {
                const float hz = Note(n);
                l += std::sin(kTau * hz * 0.998f * t);
                r += std::sin(kTau * hz * 1.002f * t);
            }
            add(s0 + i, 0.035f * e * l, 0.035f * e * r);
        }
        // Bass on beats one and three.
        for (int beat : {0, 2})
            for (size_t i = 0; i < static_cast<size_t>(0.45f * kRate); ++i) {
                const float t = static_cast<float>(i) / kRate;
                const float v = 0.16f * Envelope(t, 0.01f, 0.18f) * std::sin(kTau * Note(bass[c]) * t);
                add(s0 + static_cast<size_t>(static_cast<float>(beat) * 0.5f * kRate) + i, v, v);
            }
        // Arpeggio: up and down the chord an octave higher, alternating sides a little.
        const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int k = 0; k < 8; ++k) {
            const float hz = Note(chords[c][order[k]] + 12);
            const size_t at = s0 + static_cast<size_t>(static_cast<float>(k) * 0.25f * kRate);
            const float pan = (k % 2) ? 0.65f : 0.35f;
            for (size_t i = 0; i < static_cast<size_t>(0.6f * kRate); ++i) {
                const float t = static_cast<float>(i) / kRate;
                const float v = 0.07f * Envelope(t, 0.004f, 0.12f) *
                                (std::sin(kTau * hz * t) + 0.25f * std::sin(kTau * 3 * hz * t));
                add(at + i, v * (1 - pan), v * pan);
            }
        }
    }
    std::vector<float> stereo(frames * 2);
    float peak = 0;
    for (size_t i = 0; i < frames; ++i) peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
    const float gain = peak > 0.5f ? 0.5f / peak : 1.0f;
    for (size_t i = 0; i < frames; ++i) {
        stereo[2 * i] = left[i] * gain;
        stereo[2 * i + 1] = right[i] * gain;
    }
    return engine::AudioClip::FromFloat("music", 2, std::move(stereo));
}

}  // namespace

std::vector<engine::AudioClipPtr> SynthesizeGameClips() {
    return {Coin(), Pop(), Whoosh(), Click(), LevelUp(), Music()};
}

engine::AudioClipPtr SynthesizeClip(const char* name) {
    if (!std::strcmp(name, "coin")) return Coin();
    if (!std::strcmp(name, "pop")) return Pop();
    if (!std::strcmp(name, "whoosh")) return Whoosh();
    if (!std::strcmp(name, "click")) return Click();
    if (!std::strcmp(name, "levelUp")) return LevelUp();
    if (!std::strcmp(name, "music")) return Music();
    return nullptr;
}

}  // namespace app
