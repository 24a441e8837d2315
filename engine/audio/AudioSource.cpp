#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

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
    if (v.reading() && name != (clip ? clip->name() : clipName_)) {
        clipName_ = std::move(name);
        clip = clipName_.empty() ? nullptr : AudioBackend::Current().FindClip(clipName_);
    }
}

AudioClipPtr AudioSource::ResolveClip() {
    if (!clip && !clipName_.empty()) {
        clip = AudioBackend::Current().FindClip(clipName_);
        if (!clip) Log::Debug("audio: no clip named '", clipName_, "' for ", gameObject()->name);
    }
    return clip;
}

bool AudioSource::CanPlay(const char* what) {
    if (isActiveAndEnabled()) return true;
    if (!warnedInactive_) {
        warnedInactive_ = true;
        Log::Warning("audio: ", what, " on the inactive source of ", gameObject()->name, " is ignored");
    }
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    AudioBackend& backend = AudioBackend::Current();
    if (voice_) backend.StopVoice(voice_);
    voice_ = 0;
    if (const AudioClipPtr c = ResolveClip()) voice_ = backend.PlayVoice(c, Loudness(1), loop, bus);
    appliedVolume_ = volume;
    appliedMute_ = mute;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !CanPlay("PlayOneShot")) return;
    AudioBackend& backend = AudioBackend::Current();
    std::erase_if(oneShots_, [&backend](const OneShot& s) { return !backend.IsVoicePlaying(s.id); });
    const VoiceId id = backend.PlayVoice(oneShot, Loudness(volumeScale), false, bus);
    if (id) oneShots_.push_back({id, volumeScale});
}

void AudioSource::Stop() {
    AudioBackend& backend = AudioBackend::Current();
    if (voice_) backend.StopVoice(voice_);
    voice_ = 0;
    for (const OneShot& s : oneShots_) backend.StopVoice(s.id);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const AudioBackend& backend = AudioBackend::Current();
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
    AudioBackend& backend = AudioBackend::Current();
    if (voice_) backend.SetVoiceVolume(voice_, Loudness(1));
    for (const OneShot& s : oneShots_) backend.SetVoiceVolume(s.id, Loudness(s.scale));
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
