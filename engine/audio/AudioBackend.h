#pragma once
// What plays sound. Each world has one (`world.audio()`) and its sources ask
// it for voices; headless worlds keep the NullAudioBackend they start with,
// the window build installs its SDL2_mixer one (`world.SetAudio`).
//
// A voice is one playing clip. Its id stays unique for the run (0 is "none"),
// so a source can hold on to an id after the voice ended and ask about it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"

namespace engine {

using VoiceId = uint32_t;

// Each voice goes to one bus; the player's music and sound switches turn a bus down.
enum class AudioBus { Sounds = 0, Music = 1 };

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // --- the clip library, by the names scene data uses
    // Hands the clip to the device (decoded PCM, converted as the device needs)
    // and files it under its name; a clip of the same name is replaced.
    void RegisterClip(AudioClipPtr clip);
    AudioClipPtr FindClip(std::string_view name) const;

    // --- voices
    // 0 when nothing can play (no clip, an empty looped clip, no free channel).
    virtual VoiceId PlayVoice(const AudioClipPtr& clip, float volume, bool loop, AudioBus bus) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
    virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
    // False once a voice ended, was stopped, or never existed.
    virtual bool IsVoicePlaying(VoiceId voice) const = 0;

    // --- the two buses, 0..1, scaling every voice on them
    virtual void SetMasterVolume(AudioBus bus, float volume);
    float MasterVolume(AudioBus bus) const { return master_[int(bus)]; }

  protected:
    // The device's chance to take the clip in (convert, upload); the library keeps it either way.
    virtual void PrepareClip(const AudioClip&) {}

  private:
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
    float master_[2] = {1, 1};
};

}  // namespace engine

SS_ENUM_NAMES(engine::AudioBus, {0, "Sounds"}, {1, "Music"})
