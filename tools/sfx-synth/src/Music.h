// Music: composed loops (chords, bass, melody, drums from a style
// description) and note sequences for jingles.
#pragma once
#include "Description.h"
#include "Dsp.h"

namespace sfx {

// A seamless stereo loop of whole bars: whatever rings past the end is
// folded back onto the start, and the music starts a few milliseconds into
// the loop so the downbeat's attack is never split by the wrap; the loop
// point falls where the sound runs on. Mastered (level, limiter) before it
// is returned.
Stereo renderMusicStereo(Params& p, Rng& rng);

// The same loop folded down to mono, for a music layer mixed into an effect.
Buffer renderMusicLoop(Params& p, Rng& rng);

// "C5:2 E5+G5:4@0.7 r:2 ..." played by one instrument; durations count
// sixteenth notes at `tempo`.
Buffer renderSequence(Params& p, Rng& rng);

// One drum row: hits="x.o.g..." on a sixteenth grid at `tempo`.
Buffer renderHits(Params& p, Rng& rng);

// A drum roll that speeds up or slows down, with a velocity ramp.
Buffer renderRoll(Params& p, Rng& rng);

}  // namespace sfx
