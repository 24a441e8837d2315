#pragma once
// Plays clips from an object. One main voice (Play, with loop and volume) and
// any number of one-shots layered on top (PlayOneShot). A source plays only
// while it is active and enabled: disabling it, or its object, stops every
// voice it started, and enabling it again replays its clip when playOnAwake
// is set (that is how the music comes back when the music switch is turned on).
//
// Scene data names the clip: "AudioSource": { "clip": "homeTheme", "loop": true }.
// The name is looked up in the backend's clip library when the source plays,
// so clips may be registered after the scene loads; a missing clip plays nothing.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
    SS_COMPONENT(AudioSource)
  public:
    AudioClipPtr clip;
    float volume = 1;  // 0..1; changes reach a playing voice by the end of the frame
    bool loop = false;
    bool mute = false;  // keeps playing, silently
    bool playOnAwake = true;
    AudioBus bus = AudioBus::Sounds;

    // Restarts the main voice with clip, loop and volume as they are now.
    void Play();
    // Plays `oneShot` once at volume × volumeScale, beside the main voice.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    // Stops the main voice and every one-shot.
    void Stop();
    // True while the main voice or a one-shot is playing.
    bool isPlaying() const;

    void Fields(FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct OneShot {
        VoiceId id;
        float scale;
    };
    bool CanPlay(const char* what);
    AudioClipPtr ResolveClip();
    float Loudness(float scale) const { return mute ? 0.f : volume * scale; }

    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;  // keeps its capacity: no allocation in steady play
    std::string clipName_;           // from scene data, until it is found in the library
    float appliedVolume_ = 1;
    bool appliedMute_ = false;
    bool warnedInactive_ = false;
};

void RegisterAudioComponents();

}  // namespace engine
