/*
 * Plays the engine's audio clips through SDL_mixer. Open starts the device and learns its real
 * format; Convert turns a clip into samples of that format and caches them by the clip's address.
 * PlayVoice starts a cached chunk on a free mixer channel and records the voice there, and the
 * other voice calls find the channel again by that id.
 */
#include "app/SdlAudio.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace app {

namespace {
// The limit on voices sounding at once; with all channels busy, PlayVoice returns 0.
constexpr int kMixerChannels = 24;
}

// On failure returns null with the reason in `error`, undoing the subsystem start if only the
// mixer failed to open.
std::shared_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(engine::AudioClip::kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::shared_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    // The device may run at another rate or channel count than requested, so Convert targets the
    // values read here.
    Mix_QuerySpec(&b->frequency_, &b->format_, &b->channels_);
    Mix_AllocateChannels(kMixerChannels);
    b->mixerChannels_.resize(kMixerChannels);
    engine::Log::Info("audio: ", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", " at ",
                      b->frequency_, " Hz, ", b->channels_, " channels");
    return b;
}

// Playback stops first because the mixer reads from the chunks' memory, and the chunks go before
// the device closes.
SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : converted_)
        if (c->chunk) Mix_FreeChunk(c->chunk);
    converted_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns null if the clip cannot be converted or has no samples; the cache is changed only after
// success.
SdlAudioBackend::Converted* SdlAudioBackend::Convert(const engine::AudioClip& clip) {
    auto out = std::make_unique<Converted>();
    const bool isFloat = clip.format() == engine::SampleFormat::Float32;
    const Uint8* src = isFloat ? reinterpret_cast<const Uint8*>(clip.floatSamples().data())
                               : reinterpret_cast<const Uint8*>(clip.int16Samples().data());
    const size_t srcBytes =
        isFloat ? clip.floatSamples().size() * sizeof(float) : clip.int16Samples().size() * sizeof(int16_t);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, isFloat ? AUDIO_F32SYS : AUDIO_S16SYS, static_cast<Uint8>(clip.channels()),
                          clip.frequency(), format_, static_cast<Uint8>(channels_), frequency_) < 0) {
        engine::Log::Warning("audio: clip '", clip.name(), "' cannot be converted: ", SDL_GetError());
        return nullptr;
    }
    cvt.len = static_cast<int>(srcBytes);
    // SDL converts in place, so the buffer must hold the largest intermediate size, len *
    // len_mult, and is cut to the final length afterwards.
    out->pcm.resize(srcBytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    if (srcBytes) std::memcpy(out->pcm.data(), src, srcBytes);
    cvt.buf = out->pcm.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        engine::Log::Warning("audio: clip '", clip.name(), "' cannot be converted: ", SDL_GetError());
        return nullptr;
    }
    out->pcm.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    if (out->pcm.empty()) return nullptr;
    // The chunk points at pcm without copying it, so pcm must stay unchanged for as long as the
    // chunk exists. Moving the unique_ptr into the cache leaves the buffer where it is.
    out->chunk = Mix_QuickLoad_RAW(out->pcm.data(), static_cast<Uint32>(out->pcm.size()));
    if (!out->chunk) return nullptr;
    auto& slot = converted_[&clip];
    if (slot && slot->chunk) {
        // The clip at this address was replaced: nothing may still play the old samples.
        for (int ch = 0; ch < static_cast<int>(mixerChannels_.size()); ++ch)
            if (Mix_GetChunk(ch) == slot->chunk) Mix_HaltChannel(ch);
        Mix_FreeChunk(slot->chunk);
    }
    slot = std::move(out);
    return slot.get();
}

void SdlAudioBackend::PrepareClip(const engine::AudioClip& clip) {
    Convert(clip);
}

// Returns 0 when nothing was started. A clip not prepared beforehand is converted here, which
// delays its first play.
engine::VoiceId SdlAudioBackend::PlayVoice(const engine::AudioClipPtr& clip, float volume, bool loop,
                                           engine::AudioBus bus) {
    if (!clip || clip->frames() == 0) return 0;
    auto it = converted_.find(clip.get());
    Converted* c = it == converted_.end() ? nullptr : it->second.get();
    // A converted clip belongs to this very clip once played; an address
    // reused by a new clip must be converted again.
    if (c && !c->owner.expired() && c->owner.lock() != clip) c = nullptr;
    if (!c) c = Convert(*clip);
    if (!c) return 0;
    c->owner = clip;
    // Channel -1 asks for the first free one; the loop count is -1 for endless and 0 for a single
    // play.
    const int ch = Mix_PlayChannel(-1, c->chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= static_cast<int>(mixerChannels_.size())) return 0;
    // Each play takes a new id, so an old id finds nothing once its channel has been given to
    // another voice.
    const engine::VoiceId id = nextVoice_++;
    mixerChannels_[static_cast<size_t>(ch)] = {id, bus, std::clamp(volume, 0.0f, 1.0f)};
    ApplyVolume(ch);
    return id;
}

int SdlAudioBackend::ChannelOf(engine::VoiceId voice) const {
    // 0 marks an unused entry, so searching for it would match an idle channel.
    if (voice == 0) return -1;
    for (size_t i = 0; i < mixerChannels_.size(); ++i)
        if (mixerChannels_[i].voice == voice) return static_cast<int>(i);
    return -1;
}

void SdlAudioBackend::ApplyVolume(int ch) {
    const Channel& c = mixerChannels_[static_cast<size_t>(ch)];
    const float v = c.volume * MasterVolume(c.bus);
    // Rounds to the mixer's scale of 0 to 128: voice 0.5 on a bus at 0.5 gives 0.25 * 128 + 0.5 =
    // 32.5, stored as 32.
    Mix_Volume(ch, static_cast<int>(v * MIX_MAX_VOLUME + 0.5f));
}

void SdlAudioBackend::StopVoice(engine::VoiceId voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    mixerChannels_[static_cast<size_t>(ch)].voice = 0;
}

void SdlAudioBackend::SetVoiceVolume(engine::VoiceId voice, float volume) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    mixerChannels_[static_cast<size_t>(ch)].volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume(ch);
}

bool SdlAudioBackend::IsVoicePlaying(engine::VoiceId voice) const {
    const int ch = ChannelOf(voice);
    // A voice that ended by itself keeps its entry, so the mixer has to be asked too. Paused
    // voices still count as playing.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudioBackend::SetMasterVolume(engine::AudioBus bus, float volume) {
    // Stored first, because ApplyVolume reads the bus volume back through MasterVolume.
    AudioBackend::SetMasterVolume(bus, volume);
    for (size_t i = 0; i < mixerChannels_.size(); ++i)
        if (mixerChannels_[i].voice && mixerChannels_[i].bus == bus) ApplyVolume(static_cast<int>(i));
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace app
