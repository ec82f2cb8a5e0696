// Pitched instruments and drum voices shared by the effect recipes and the
// music composer. Each call renders one note into its own buffer that holds
// the held part and the instrument's natural tail.
#pragma once
#include <string>
#include <vector>

#include "Dsp.h"

namespace sfx {

class Params;

struct NoteSpec {
    double freq = 440.0;
    double dur = 0.5;     // held length in seconds
    double vel = 0.8;     // 0..1
    double beatHz = 2.0;  // tempo hint for instruments with rhythmic motion
    double glideFrom = 0; // start frequency of a slide into the note, 0 = none
};

// Returns false for an unknown name.
bool knownInstrument(const std::string& name);
std::vector<std::string> instrumentNames();
Buffer renderNote(const std::string& inst, const NoteSpec& note, Rng& rng);

bool knownDrum(const std::string& name);
std::vector<std::string> drumNames();
// `tune` scales the drum's pitch (1 = its usual tuning).
Buffer renderDrum(const std::string& drum, double vel, double tune, Rng& rng);

// Instrument or drum name from p[key]. An unknown name is reported through p
// and comes back empty; with `optional`, an empty instrument means none.
std::string instrumentParam(Params& p, const std::string& key, const std::string& def, bool optional = false);
std::string drumParam(Params& p, const std::string& key, const std::string& def);

}  // namespace sfx
