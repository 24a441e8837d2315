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
// A loop keeps its last samples: they lead into its first.
void Finish(std::vector<float>& s, float peak = 0.8f, bool loop = false) {
    const size_t fade = loop ? 0 : std::min<size_t>(s.size(), static_cast<size_t>(0.004f * kRate));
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

// A coin: two bright blips a fourth apart. The ladder climbs a major scale,
// so a run of pickups rises like a little tune.
engine::AudioClipPtr Coin(const char* name, int step) {
    auto s = Buffer(0.32f);
    AddTone(s, 0.0f, Note(14 + step), 0.45f, 0.002f, 0.05f);  // B5 and up
    AddTone(s, 0.06f, Note(19 + step), 0.5f, 0.002f, 0.08f);  // E6 and up
    Finish(s);
    return engine::AudioClip::FromFloat(name, 1, std::move(s));
}

// A short pitch glide with a quick envelope: a soft "bloop" up or a "thud" down.
engine::AudioClipPtr Glide(const char* name, float seconds, float fromHz, float toHz, float decay,
                           float noise) {
    auto s = Buffer(seconds);
    Noise n;
    float phase = 0, low = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float hz = fromHz + (toHz - fromHz) * std::min(1.0f, t / seconds);
        phase += kTau * hz / kRate;
        low += 0.1f * (n.Next() - low);
        s[i] = Envelope(t, 0.003f, decay) * (0.55f * std::sin(phase) + noise * low);
    }
    Finish(s, 0.6f);
    return engine::AudioClip::FromFloat(name, 1, std::move(s));
}

// Bells one after another; `gap` seconds apart.
engine::AudioClipPtr Bells(const char* name, float seconds, std::initializer_list<int> notes, float gap,
                           float gain, float decay) {
    auto s = Buffer(seconds);
    float at = 0;
    for (int n : notes) {
        AddTone(s, at, Note(n), gain, 0.002f, decay);
        at += gap;
    }
    Finish(s);
    return engine::AudioClip::FromFloat(name, 1, std::move(s));
}

// A metallic tick: two inharmonic partials that die at once.
engine::AudioClipPtr Tick(const char* name, float hz, float gain) {
    auto s = Buffer(0.12f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float e = Envelope(t, 0.001f, 0.018f);
        s[i] = gain * e * (std::sin(kTau * hz * t) + 0.5f * std::sin(kTau * hz * 1.51f * t));
    }
    Finish(s, 0.5f);
    return engine::AudioClip::FromFloat(name, 1, std::move(s));
}

// The tail of a loop is mixed into its head, so the end flows into the start.
std::vector<float> CloseLoop(std::vector<float> s, size_t frames) {
    const size_t tail = s.size() - frames;
    for (size_t i = 0; i < tail; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(tail);
        s[i] = s[i] * w + s[frames + i] * (1 - w);
    }
    s.resize(frames);
    return s;
}

// Scrubbing: band-limited noise swelling back and forth four times a second.
engine::AudioClipPtr Scrub() {
    constexpr float kLength = 1.0f;
    const size_t frames = static_cast<size_t>(kLength * kRate);
    std::vector<float> s(frames + static_cast<size_t>(0.05f * kRate));
    Noise n;
    float low = 0, lower = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        low += 0.35f * (n.Next() - low);
        lower += 0.08f * (low - lower);
        const float stroke = 0.35f + 0.65f * std::pow(std::abs(std::sin(3.14159f * 4 * t)), 2.0f);
        s[i] = 0.9f * stroke * (low - lower);
    }
    s = CloseLoop(std::move(s), frames);
    Finish(s, 0.35f, true);
    return engine::AudioClip::FromFloat("scrub", 1, std::move(s));
}

// A small motor: a hum whose partials fit the loop exactly, with a breath of air.
engine::AudioClipPtr Motor(const char* name, float seconds, float startHz, float endHz, bool loop) {
    const size_t frames = static_cast<size_t>(seconds * kRate);
    std::vector<float> s(frames + (loop ? static_cast<size_t>(0.05f * kRate) : 0));
    Noise n;
    float phase = 0, low = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float k = std::min(1.0f, t / seconds);
        const float hz = startHz + (endHz - startHz) * std::sqrt(k);
        phase += kTau * hz / kRate;
        low += 0.2f * (n.Next() - low);
        const float body = std::sin(phase) + 0.5f * std::sin(2 * phase) + 0.25f * std::sin(3 * phase);
        const float swell = loop ? 1.0f : std::min(1.0f, t / 0.05f) * (1.0f - 0.3f * k);
        s[i] = 0.18f * swell * (body + 0.8f * low);
    }
    if (loop) s = CloseLoop(std::move(s), frames);
    Finish(s, 0.4f, loop);
    return engine::AudioClip::FromFloat(name, 1, std::move(s));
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

// A sine read from a table: the music has millions of samples to make at start.
class SineTable {
  public:
    SineTable() {
        for (size_t i = 0; i <= kSize; ++i)
            table_[i] = std::sin(kTau * static_cast<float>(i) / static_cast<float>(kSize));
    }
    // `phase` in turns (1 = one cycle).
    float operator()(double phase) const {
        const double f = (phase - std::floor(phase)) * kSize;
        const size_t i = static_cast<size_t>(f);
        const float w = static_cast<float>(f - static_cast<double>(i));
        return table_[i] + w * (table_[i + 1] - table_[i]);
    }

  private:
    static constexpr size_t kSize = 4096;
    float table_[kSize + 1];
};

// Sixteen bars of two seconds at 120 beats a minute, in two halves: the first
// walks C, A minor, F, G twice with a plucked arpeggio; the second lifts to
// F, G, E minor, A minor under a slow bell melody and walks home. A soft pad
// and a round bass sit under both. Sound that rings past the end wraps to the
// start, so the loop has no seam; at 32 seconds with the tune only every other
// half, it stays in the background for a long session.
engine::AudioClipPtr Music() {
    constexpr float kBar = 2.0f;
    constexpr int kBars = 16;
    const size_t frames = static_cast<size_t>(kBar * kBars * kRate);
    std::vector<float> left(frames, 0), right(frames, 0);
    const SineTable sine;
    const auto add = [&](size_t at, float l, float r) {
        left[at % frames] += l;
        right[at % frames] += r;
    };
    // Chord tones in semitones from A4, and the bass root an octave or two down.
    struct Chord {
        int n[3];
        int bass;
    };
    const Chord C{{-9, -5, -2}, -21}, Am{{-12, -9, -5}, -24}, F{{-16, -12, -9}, -28}, G{{-14, -10, -7}, -26},
        Dm{{-19, -16, -12}, -31}, Em{{-17, -14, -10}, -29};
    const Chord song[kBars] = {C, Am, F, G, C, Am, Dm, G, F, G, Em, Am, F, G, C, C};
    // The bell melody of the second half: a note a beat (-99 rests).
    const int tune[32] = {3, -99, 5, 7, 10, -99, 7,  5, 3, -99, 0, 3, 5, -99, -99, -99,
                          3, -99, 5, 7, 10, 12,  10, 7, 5, -99, 7, 5, 3, -99, -99, -99};
    for (int b = 0; b < kBars; ++b) {
        const Chord& c = song[b];
        const size_t s0 = static_cast<size_t>(static_cast<float>(b) * kBar * kRate);
        // Pad: slow swell and release, slightly detuned between the ears.
        const size_t padFrames = static_cast<size_t>(2.6f * kRate);
        for (int n : c.n) {
            const double hz = Note(n);
            for (size_t i = 0; i < padFrames; ++i) {
                const float t = static_cast<float>(i) / kRate;
                const float e =
                    std::min(1.0f, t / 0.5f) * (t < 2.0f ? 1.0f : std::max(0.0f, 1.0f - (t - 2.0f) / 0.6f));
                const double ph = hz * static_cast<double>(i) / kRate;
                add(s0 + i, 0.032f * e * sine(ph * 0.998), 0.032f * e * sine(ph * 1.002));
            }
        }
        // Bass on beats one and three; a passing fifth on the second half's beat three.
        for (int beat : {0, 2}) {
            const int root = (b >= 8 && beat == 2) ? c.bass + 7 : c.bass;
            const double hz = Note(root);
            for (size_t i = 0; i < static_cast<size_t>(0.45f * kRate); ++i) {
                const float t = static_cast<float>(i) / kRate;
                const float v = 0.15f * Envelope(t, 0.01f, 0.18f) * sine(hz * static_cast<double>(i) / kRate);
                add(s0 + static_cast<size_t>(static_cast<float>(beat) * 0.5f * kRate) + i, v, v);
            }
        }
        // Arpeggio in eighths, up and down the chord an octave higher; the second half thins it out.
        const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int k = 0; k < 8; ++k) {
            if (b >= 8 && k % 2) continue;
            const double hz = Note(c.n[order[k]] + 12);
            const size_t at = s0 + static_cast<size_t>(static_cast<float>(k) * 0.25f * kRate);
            const float pan = (k % 4 < 2) ? 0.65f : 0.35f;
            for (size_t i = 0; i < static_cast<size_t>(0.6f * kRate); ++i) {
                const float t = static_cast<float>(i) / kRate;
                const double ph = hz * static_cast<double>(i) / kRate;
                const float v = 0.06f * Envelope(t, 0.004f, 0.12f) * (sine(ph) + 0.25f * sine(3 * ph));
                add(at + i, v * (1 - pan), v * pan);
            }
        }
    }
    // The bell tune over bars 8 to 15, one note a beat.
    for (int k = 0; k < 32; ++k) {
        if (tune[k] == -99) continue;
        const double hz = Note(tune[k] + 12);
        const size_t at = static_cast<size_t>((8 * kBar + static_cast<float>(k) * 0.5f) * kRate);
        for (size_t i = 0; i < static_cast<size_t>(1.2f * kRate); ++i) {
            const float t = static_cast<float>(i) / kRate;
            const double ph = hz * static_cast<double>(i) / kRate;
            const float v = 0.05f * Envelope(t, 0.006f, 0.3f) * (sine(ph) + 0.2f * sine(2 * ph));
            add(at + i, v, v);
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

namespace {
struct Recipe {
    const char* name;
    engine::AudioClipPtr (*make)();
};
// Every effect the game names, by the names scene data uses.
const Recipe kEffects[] = {
    {"click", Click},
    {"pop", Pop},
    {"whoosh", Whoosh},
    {"levelUp", LevelUp},
    {"coin1", [] { return Coin("coin1", 0); }},
    {"coin2", [] { return Coin("coin2", 2); }},
    {"coin3", [] { return Coin("coin3", 4); }},
    {"coin4", [] { return Coin("coin4", 5); }},
    {"coin5", [] { return Coin("coin5", 7); }},
    {"pickUp", [] { return Glide("pickUp", 0.1f, 520, 900, 0.035f, 0.0f); }},
    {"putDown", [] { return Glide("putDown", 0.12f, 420, 200, 0.04f, 0.25f); }},
    {"scrub", Scrub},
    {"sparkle",
     [] {
         return Bells("sparkle", 0.7f, {19, 23, 26, 31}, 0.05f, 0.3f, 0.09f);
     }},
    {"clink", [] { return Tick("clink", 2600, 0.25f); }},
    {"spend", [] { return Tick("spend", 1700, 0.2f); }},
    {"upgrade",
     [] {
         return Bells("upgrade", 0.9f, {10, 14, 17, 22, 26}, 0.055f, 0.3f, 0.12f);
     }},
    {"vacuumOn", [] { return Motor("vacuumOn", 0.5f, 60, 150, false); }},
    {"vacuum", [] { return Motor("vacuum", 1.0f, 150, 150, true); }},
};
}  // namespace

std::vector<engine::AudioClipPtr> SynthesizeEffectClips() {
    std::vector<engine::AudioClipPtr> clips;
    for (const Recipe& r : kEffects) clips.push_back(r.make());
    return clips;
}

std::vector<engine::AudioClipPtr> SynthesizeGameClips() {
    std::vector<engine::AudioClipPtr> clips = SynthesizeEffectClips();
    clips.push_back(Music());
    return clips;
}

engine::AudioClipPtr SynthesizeMusic() {
    return Music();
}

engine::AudioClipPtr SynthesizeClip(const char* name) {
    if (!std::strcmp(name, "music")) return Music();
    for (const Recipe& r : kEffects)
        if (!std::strcmp(name, r.name)) return r.make();
    return nullptr;
}

}  // namespace app
