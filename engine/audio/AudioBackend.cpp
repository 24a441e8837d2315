#include "engine/audio/AudioBackend.h"

#include <algorithm>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::shared_ptr<AudioBackend>& Slot() {
    static std::shared_ptr<AudioBackend> backend = std::make_shared<NullAudioBackend>();
    return backend;
}
}  // namespace

AudioBackend& AudioBackend::Current() {
    return *Slot();
}

void AudioBackend::SetCurrent(std::shared_ptr<AudioBackend> backend) {
    Slot() = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
}

void AudioBackend::RegisterClip(AudioClipPtr clip) {
    if (!clip) return;
    if (clip->name().empty()) {
        Log::Warning("audio: a clip without a name cannot be found by scene data; not registered");
        return;
    }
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
