#pragma once
// A backend without a device. It keeps every voice as if it were playing, so
// a headless test can see that a coin sound started, and ends a voice that
// does not loop once its clip's length has passed on its world's unscaled
// time (sound keeps playing while the game is paused).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct Time;

class NullAudioBackend final : public AudioBackend {
  public:
    // Voices end on `time`, the world's, which must outlive the backend.
    explicit NullAudioBackend(const Time& time) : time_(time) {}

    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        float volume = 1;
        bool loop = false;
        AudioBus bus = AudioBus::Sounds;
        double startedAt = 0;  // the world's unscaled time when it started
    };

    VoiceId PlayVoice(const AudioClipPtr& clip, float volume, bool loop, AudioBus bus) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    bool IsVoicePlaying(VoiceId voice) const override;

    // Voices playing now, oldest first.
    const std::vector<Voice>& voices() const;
    const Voice* FindVoice(VoiceId voice) const;
    // Voices started, by clip name, since construction or ClearHistory.
    int StartedCount(std::string_view clipName) const;
    int TotalStarted() const { return totalStarted_; }
    void ClearHistory();

  private:
    void Reap() const;

    const Time& time_;
    mutable std::vector<Voice> voices_;
    std::map<std::string, int, std::less<>> started_;
    int totalStarted_ = 0;
    VoiceId nextId_ = 1;
};

}  // namespace engine
