/*
 * Plays UI clips by name through one audio source. Awake registers the manager and finds its
 * source; PlaySingleSound checks both sound switches before looking up the clip.
 */
#include "ui/BLSoundManager.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "ui/SoundManager.h"

void BLSoundManager::Fields(engine::FieldVisitor& v) {
    v("source", source);
    v("defaultButtonClip", defaultButtonClip);
    v("popupClip", popupClip);
}

void BLSoundManager::Awake() {
    // A second manager leaves the first one registered.
    if (!context()->Get<BLSoundManager>()) context()->Provide(this);
    if (!source) source = GetComponent<engine::AudioSource>();
}

void BLSoundManager::OnDestroy() {
    context()->Withdraw(this);
}

void BLSoundManager::PlaySingleSound(const std::string& clip, float volume) {
    if (clip.empty() || !soundOn || !source) return;
    // Without a SoundManager only soundOn decides.
    if (const SoundManager* sounds = Find<SoundManager>(); sounds && !sounds->IsSoundOn) return;
    if (engine::AudioClipPtr c = world()->audio().FindClip(clip)) source->PlayOneShot(c, volume);
}
