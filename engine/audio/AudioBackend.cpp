/*
 * Files clips under their names for later lookup, keeps the two bus volumes, and gives a world the
 * silent backend if it has none when audio is first asked for.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Declared by World; defined here so that core links no audio.
AudioBackend& World::audio() const {
    if (!audio_) audio_ = std::make_shared<NullAudioBackend>(time_);
    return *audio_;
}

void AudioBackend::RegisterClip(AudioClipPtr clip) {
    if (!clip) return;
    if (clip->name().empty()) {
        Log::Warning("audio: a clip without a name cannot be found by scene data; not registered");
        return;
    }
    // Runs before the clip is filed, so the device has taken it in before FindClip can hand it
    // out.
    PrepareClip(*clip);
    std::string name = clip->name();
    clips_[std::move(name)] = std::move(clip);
}

AudioClipPtr AudioBackend::FindClip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

void AudioBackend::SetMasterVolume(AudioBus bus, float volume) {
    master_[int(bus)] = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
