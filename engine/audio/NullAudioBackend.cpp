/*
 * Simulates playback by bookkeeping: starting a voice records it with the current unscaled time,
 * and no timer ends it. Instead, starting a voice, setting a volume or querying first calls Reap,
 * which drops the voices whose time is up. The start counts are held apart from the voices, so
 * they outlast them.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

VoiceId NullAudioBackend::PlayVoice(const AudioClipPtr& clip, float volume, bool loop, AudioBus bus) {
    // A loop of nothing would be "playing" for ever without a sound.
    if (!clip || (loop && clip->frames() == 0)) return 0;
    Reap();
    const VoiceId id = nextId_++;
    // Ids grow and new voices go to the end, which keeps the list oldest first.
    voices_.push_back({id, clip, volume, loop, bus, time_.unscaledTime});
    auto it = started_.find(clip->name());
    if (it == started_.end()) it = started_.emplace(clip->name(), 0).first;
    ++it->second;
    ++totalStarted_;
    return id;
}

void NullAudioBackend::StopVoice(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
    Reap();
    for (Voice& v : voices_)
        if (v.id == voice) v.volume = volume;
}

bool NullAudioBackend::IsVoicePlaying(VoiceId voice) const {
    return voice != 0 && FindVoice(voice) != nullptr;
}

const std::vector<NullAudioBackend::Voice>& NullAudioBackend::voices() const {
    Reap();
    return voices_;
}

// The pointer leads into voices_, so a later call that adds or removes voices can invalidate it,
// even a const query through Reap.
const NullAudioBackend::Voice* NullAudioBackend::FindVoice(VoiceId voice) const {
    Reap();
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

int NullAudioBackend::StartedCount(std::string_view clipName) const {
    auto it = started_.find(clipName);
    return it == started_.end() ? 0 : it->second;
}

void NullAudioBackend::ClearHistory() {
    started_.clear();
    totalStarted_ = 0;
}

void NullAudioBackend::Reap() const {
    const double now = time_.unscaledTime;
    // A two-second clip started at 10 is dropped once the time reaches 12; an empty one goes at
    // the next check, since 0 >= 0.
    std::erase_if(voices_,
                  [now](const Voice& v) { return !v.loop && now - v.startedAt >= v.clip->length(); });
}

}  // namespace engine
