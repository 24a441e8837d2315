#pragma once
// The game's sounds, made in code at start-up so no audio file ships:
//   "coin"    two bright blips, money collected
//   "pop"     a short falling blip, something appears
//   "whoosh"  a soft noise sweep, a popup slides in
//   "click"   a tick, a button pressed
//   "levelUp" a rising arpeggio, an upgrade or a new level
//   "music"   a gentle eight-second loop that repeats without a seam
// Deterministic (their own noise source), so they never touch the game's random numbers.
#include <vector>

#include "engine/audio/AudioClip.h"

namespace app {

std::vector<engine::AudioClipPtr> SynthesizeGameClips();

// The clip of one name (for tests); null for an unknown name.
engine::AudioClipPtr SynthesizeClip(const char* name);

}  // namespace app
