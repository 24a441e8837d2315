#pragma once
// The UI's own sounds: button clicks and popups opening. Clips are named in
// scene data and looked up in the audio backend's library when they play; the
// player's sound switch (SoundManager) silences them.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class AudioSource;
}

class BLSoundManager : public engine::Component {
    SS_COMPONENT(BLSoundManager)
  public:
    engine::AudioSource* source = nullptr;  // the source on this object when not set
    std::string defaultButtonClip;
    std::string popupClip;  // what a popup without its own sound plays
    bool soundOn = true;  // off mutes the UI too; the sound manager's switch, when there is one, also counts

    void Fields(engine::FieldVisitor& v) override;

    // Plays the named clip once; an empty name, or one the library lacks, plays nothing.
    void PlaySingleSound(const std::string& clip, float volume = 1);
    void PlayButtonSound() { PlaySingleSound(defaultButtonClip); }
    void PlayPopUpSound() { PlaySingleSound(popupClip); }

  protected:
    void Awake() override;
    void OnDestroy() override;
};
