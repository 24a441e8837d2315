/*
 * Builds immutable clips from given samples or generates them. Silence and Tone turn seconds into
 * a frame count, fill a float buffer and pass it to FromFloat. FromFloat and FromInt16 run Check
 * before constructing anything, so a clip that exists has one or two channels and whole frames.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"

namespace engine {

bool AudioClip::Check(const std::string& name, int channels, size_t samples) {
    if (channels != 1 && channels != 2) {
        Log::Error("audio clip '", name, "': ", channels, " channels; only mono and stereo are played");
        return false;
    }
    // An empty buffer passes and makes a clip of zero frames; five stereo samples fail, as 5 % 2
    // is 1.
    if (samples % size_t(channels) != 0) {
        Log::Error("audio clip '", name, "': ", samples, " samples do not make whole stereo frames");
        return false;
    }
    return true;
}

AudioClipPtr AudioClip::FromFloat(std::string name, int channels, std::vector<float> interleaved) {
    if (!Check(name, channels, interleaved.size())) return nullptr;
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name_ = std::move(name);
    c->channels_ = channels;
    c->format_ = SampleFormat::Float32;
    c->frames_ = interleaved.size() / size_t(channels);
    c->float_ = std::move(interleaved);
    return c;
}

AudioClipPtr AudioClip::FromInt16(std::string name, int channels, std::vector<int16_t> interleaved) {
    if (!Check(name, channels, interleaved.size())) return nullptr;
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name_ = std::move(name);
    c->channels_ = channels;
    c->format_ = SampleFormat::Int16;
    c->frames_ = interleaved.size() / size_t(channels);
    c->int16_ = std::move(interleaved);
    return c;
}

namespace {
size_t FramesFor(float seconds) {
    if (!(seconds > 0)) return 0;  // also NaN
    return size_t(std::llround(double(seconds) * AudioClip::kFrequency));
}
}  // namespace

AudioClipPtr AudioClip::Silence(std::string name, float seconds, int channels) {
    // Passes the bad count on so that Check logs it; as a size_t, -1 would otherwise ask for an
    // enormous buffer.
    if (channels != 1 && channels != 2) return FromFloat(std::move(name), channels, {});
    return FromFloat(std::move(name), channels,
                     std::vector<float>(FramesFor(seconds) * size_t(channels), 0.f));
}

AudioClipPtr AudioClip::Tone(std::string name, float hertz, float seconds, float amplitude) {
    const size_t n = FramesFor(seconds);
    // 44100 / 200 is 220 frames; a tone shorter than 440 frames fades over half its length
    // instead, so the two ramps do not overlap.
    const size_t fade = std::min<size_t>(n / 2, kFrequency / 200);  // 5 ms
    std::vector<float> s(n);
    const double step = 2 * std::numbers::pi * double(hertz) / kFrequency;
    for (size_t i = 0; i < n; ++i) {
        double gain = amplitude;
        // With a fade of 220, frame 0 gets gain 0, frame 110 half, and the last frame 0 again. A
        // one-frame tone has no fade and skips the division by zero.
        if (fade > 0) gain *= std::min({1.0, double(i) / double(fade), double(n - 1 - i) / double(fade)});
        s[i] = float(gain * std::sin(step * double(i)));
    }
    return FromFloat(std::move(name), 1, std::move(s));
}

}  // namespace engine
