// Command-line options shared by both backends.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct RunOptions {
    bool headless = false;
    int windowWidth = 1370;
    int windowHeight = 768;
    double step = 1.0 / 60;           // headless fixed time step
    std::optional<uint64_t> frames;   // quit after N frames
    std::string screenshot;           // PNG of the last frame
    std::string dataDir;              // writable directory
    std::string scriptFile;
    std::string recordFile;
    std::optional<int64_t> startTime;  // headless start time, seconds since 1970
    bool quiet = false;
    bool help = false;

    struct Flag {
        std::string name;     // "--seed"
        std::string arg;      // "S" or "" for a switch
        std::string help;
    };
    // Flags of the engine, for --help.
    static std::vector<Flag> engineFlags();

    // Parses argv. Flags the engine does not know go to `extra`, which gets
    // the flag and its value (if the flag takes one) and returns an error
    // message or "". Returns an error message, or "" on success.
    using ExtraFlagHandler = std::function<std::string(const std::string& flag, const std::string& value)>;
    std::string parse(int argc, char** argv, const std::vector<Flag>& extraFlags, const ExtraFlagHandler& extra);
    static std::string usage(const std::string& program, const std::vector<Flag>& extraFlags);
};

}  // namespace eng
