#pragma once
// engine::AudioBackend on SDL2_mixer. Clips are converted once to the
// device's format and played on mixer channels; a voice id maps to the
// channel it plays on until that channel is reused. Without a device the
// window build keeps the null backend and runs silent.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioBackend.h"

namespace app {

class SdlAudioBackend final : public engine::AudioBackend {
  public:
    // Null, with the reason in `error`, when no device opens.
    static std::shared_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;

    engine::VoiceId PlayVoice(const engine::AudioClipPtr& clip, float volume, bool loop,
                              engine::AudioBus bus) override;
    void StopVoice(engine::VoiceId voice) override;
    void SetVoiceVolume(engine::VoiceId voice, float volume) override;
    bool IsVoicePlaying(engine::VoiceId voice) const override;
    void SetMasterVolume(engine::AudioBus bus, float volume) override;
    // Pauses every channel (the app went to the background) or resumes them.
    void SetPaused(bool paused);

  protected:
    void PrepareClip(const engine::AudioClip& clip) override;

  private:
    SdlAudioBackend() = default;
    struct Converted {
        std::weak_ptr<const engine::AudioClip> owner;  // empty until first played
        std::vector<Uint8> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        engine::VoiceId voice = 0;
        engine::AudioBus bus = engine::AudioBus::Sounds;
        float volume = 1;
    };
    Converted* Convert(const engine::AudioClip& clip);
    int ChannelOf(engine::VoiceId voice) const;
    void ApplyVolume(int channel);

    int frequency_ = 0, channels_ = 0;
    Uint16 format_ = 0;
    std::map<const engine::AudioClip*, std::unique_ptr<Converted>> converted_;
    std::vector<Channel> mixerChannels_;
    engine::VoiceId nextVoice_ = 1;
};

}  // namespace app
