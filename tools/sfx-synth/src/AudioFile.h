// Encoders for the generated sounds: 16-bit PCM WAV and Ogg Vorbis.
#pragma once
#include <string>

#include "Dsp.h"

namespace sfx {

std::string encodeWav(const Buffer& samples, int rate);
// Quality as libvorbis takes it (-0.1 .. 1.0). Empty on failure.
std::string encodeOgg(const Buffer& samples, int rate, double quality);

// Writes through a temporary file and a rename, so a half-written file is
// never left under the real name.
bool writeFileAtomic(const std::string& path, const std::string& data, std::string& error);

}  // namespace sfx
