#pragma once
// A named piece of sound: interleaved PCM at 44100 Hz, mono or stereo, held as
// 32-bit float or 16-bit integer samples. Clips are immutable once made and
// shared by every source that plays them; the backend keeps the library that
// scene data names them from.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

enum class SampleFormat { Float32, Int16 };

class AudioClip {
  public:
    static constexpr int kFrequency = 44100;

    // Null (logged) when channels is not 1 or 2 or the samples do not fill whole frames.
    static AudioClipPtr FromFloat(std::string name, int channels, std::vector<float> interleaved);
    static AudioClipPtr FromInt16(std::string name, int channels, std::vector<int16_t> interleaved);
    // Generated clips, for tests and for placeholders until a sound file exists.
    static AudioClipPtr Silence(std::string name, float seconds, int channels = 1);
    // A sine with a short fade in and out, so it does not click.
    static AudioClipPtr Tone(std::string name, float hertz, float seconds, float amplitude = 0.5f);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return kFrequency; }
    SampleFormat format() const { return format_; }
    size_t frames() const { return frames_; }
    double length() const { return double(frames_) / kFrequency; }  // seconds
    // Interleaved samples; only the one matching format() is filled.
    const std::vector<float>& floatSamples() const { return float_; }
    const std::vector<int16_t>& int16Samples() const { return int16_; }

  private:
    AudioClip() = default;
    static bool Check(const std::string& name, int channels, size_t samples);

    std::string name_;
    int channels_ = 1;
    SampleFormat format_ = SampleFormat::Float32;
    size_t frames_ = 0;
    std::vector<float> float_;
    std::vector<int16_t> int16_;
};

}  // namespace engine
