/*
 * Turns a source's settings into backend voices. Fields takes the clip's name from data,
 * ResolveClip looks it up again at play time if it was not found before, and Play and PlayOneShot
 * start voices whose ids are kept in voice_ and oneShots_. LateUpdate passes on later changes of
 * volume or mute, and disabling or destroying the source goes through Stop, which ends the voices
 * and forgets their ids.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Also while a loader is still building the object: its scene knows the world.
World* OwningWorld(const Component& c) {
    const Object* o = c.gameObject();
    if (!o) return nullptr;
    if (o->world()) return o->world();
    return o->scene() ? o->scene()->world() : nullptr;
}
}  // namespace

void RegisterAudioComponents() {
    ComponentRegistry::Global().Add<AudioSource>();
}

void AudioSource::Fields(FieldVisitor& v) {
    std::string name = clip ? clip->name() : clipName_;
    v("clip", name);
    v("volume", volume);
    v("loop", loop);
    v("mute", mute);
    v("playOnAwake", playOnAwake);
    v("bus", bus);
    // Only a changed name replaces the clip, so data that repeats the current name keeps a clip
    // set from code, even one the library does not hold. An unknown name leaves clip null but
    // stays in clipName_ for ResolveClip to retry.
    if (v.reading() && name != (clip ? clip->name() : clipName_)) {
        clipName_ = std::move(name);
        World* w = OwningWorld(*this);
        clip = clipName_.empty() || !w ? nullptr : w->audio().FindClip(clipName_);
    }
}

AudioClipPtr AudioSource::ResolveClip() {
    World* w = OwningWorld(*this);
    if (!clip && !clipName_.empty() && w) {
        // A clip found here is kept in the field, so later plays skip the search.
        clip = w->audio().FindClip(clipName_);
        if (!clip) Log::Debug("audio: no clip named '", clipName_, "' for ", gameObject()->name);
    }
    return clip;
}

bool AudioSource::CanPlay(const char* what) {
    if (isActiveAndEnabled()) return true;
    // The flag is never reset, so a source that is asked again and again while inactive logs one
    // warning.
    if (!warnedInactive_) {
        warnedInactive_ = true;
        Log::Warning("audio: ", what, " on the inactive source of ", gameObject()->name, " is ignored");
    }
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    AudioBackend& backend = world()->audio();
    // The old voice is stopped before the clip is resolved, so Play without a usable clip still
    // ends what was playing.
    if (voice_) backend.StopVoice(voice_);
    voice_ = 0;
    if (const AudioClipPtr c = ResolveClip()) voice_ = backend.PlayVoice(c, Loudness(1), loop, bus);
    appliedVolume_ = volume;
    appliedMute_ = mute;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !CanPlay("PlayOneShot")) return;
    AudioBackend& backend = world()->audio();
    // Ended one-shots are dropped here; without this the list would grow with each call until
    // Stop.
    std::erase_if(oneShots_, [&backend](const OneShot& s) { return !backend.IsVoicePlaying(s.id); });
    const VoiceId id = backend.PlayVoice(oneShot, Loudness(volumeScale), false, bus);
    if (id) oneShots_.push_back({id, volumeScale});
}

void AudioSource::Stop() {
    // Voices start only in a world, so a source outside one has none.
    if (World* w = world()) {
        AudioBackend& backend = w->audio();
        if (voice_) backend.StopVoice(voice_);
        for (const OneShot& s : oneShots_) backend.StopVoice(s.id);
    }
    voice_ = 0;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    if (!world()) return false;
    const AudioBackend& backend = world()->audio();
    if (voice_ && backend.IsVoicePlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&backend](const OneShot& s) { return backend.IsVoicePlaying(s.id); });
}

void AudioSource::OnEnable() {
    if (playOnAwake && ResolveClip()) Play();
}

void AudioSource::LateUpdate() {
    if (volume == appliedVolume_ && mute == appliedMute_) return;
    appliedVolume_ = volume;
    appliedMute_ = mute;
    AudioBackend& backend = world()->audio();
    if (voice_) backend.SetVoiceVolume(voice_, Loudness(1));
    // Each one-shot keeps its own scale: volume 0.5 with scale 0.4 gives 0.2.
    for (const OneShot& s : oneShots_) backend.SetVoiceVolume(s.id, Loudness(s.scale));
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
