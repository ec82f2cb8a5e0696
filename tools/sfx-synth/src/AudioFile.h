// Encoders for the generated sounds: 16-bit PCM WAV and Ogg Vorbis.
#pragma once
#include <string>
#include <vector>

#include "Dsp.h"

namespace sfx {

// `channels` holds one buffer per channel (one for mono, left and right for
// stereo), all of the same length.
std::string encodeWav(const std::vector<Buffer>& channels, int rate);
// Quality as libvorbis takes it (-0.1 .. 1.0). Empty on failure.
std::string encodeOgg(const std::vector<Buffer>& channels, int rate, double quality);

// Writes through a temporary file and a rename, so a half-written file is
// never left under the real name.
bool writeFileAtomic(const std::string& path, const std::string& data, std::string& error);

}  // namespace sfx
