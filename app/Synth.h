#pragma once
// The game's sound library, made in code at start-up so no audio file ships.
// Effects (short, made before the first frame):
//   "click" a tick, a button          "whoosh" a soft noise sweep, a popup
//   "pop" a falling blip, a station   "levelUp" a rising arpeggio, a new level
//   "coin1".."coin5" the coin ladder, two bright blips climbing a major scale
//   "pickUp" / "putDown" a bloop up, a soft thud down
//   "scrub" looped scrubbing, a table cleared; "sparkle" bells, clean at last
//   "clink" a pile grows; "spend" a tick per payment; "upgrade" a bell run
//   "vacuumOn" a motor starting; "vacuum" its looped hum
// Music ("music", a 32-second loop) takes longer: the window makes it beside
// the first frames and hands it over when it is ready.
// Deterministic (their own noise source), so they never touch the game's random numbers.
#include <vector>

#include "engine/audio/AudioClip.h"

namespace app {

std::vector<engine::AudioClipPtr> SynthesizeEffectClips();
engine::AudioClipPtr SynthesizeMusic();
// Effects and music together.
std::vector<engine::AudioClipPtr> SynthesizeGameClips();

// The clip of one name (for tests); null for an unknown name.
engine::AudioClipPtr SynthesizeClip(const char* name);

}  // namespace app
