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
    // Headless fixed time step, within [kMinStep, kMaxStep]; the frame loop
    // runs it as a float.
    static constexpr double kMinStep = 0.0001;
    static constexpr double kMaxStep = 1.0;
    // Latest --time: the end of year 9999, within what the clock and the
    // calendar functions take.
    static constexpr int64_t kMaxStartTime = 253402300799;

    double step = 1.0 / 60;
    std::optional<uint64_t> frames;   // quit after N frames
    std::string screenshot;           // PNG of the last frame
    std::optional<std::string> dataDir;  // writable directory; never empty when set
    // Folders whose files shadow the packaged assets, in the order given
    // (the first wins); never empty names.
    std::vector<std::string> assetDirs;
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
    // message or "". Returns an error message naming the flag, or "" on
    // success. Numbers must be plain digits (no sign, space or trailing
    // text) and fit where they go.
    using ExtraFlagHandler = std::function<std::string(const std::string& flag, const std::string& value)>;
    std::string parse(int argc, char** argv, const std::vector<Flag>& extraFlags, const ExtraFlagHandler& extra);
    static std::string usage(const std::string& program, const std::vector<Flag>& extraFlags);

    // Whole number in [min, max] written as plain digits; false for
    // anything else, overflow included.
    static bool parseUnsigned(const std::string& s, uint64_t min, uint64_t max, uint64_t& out);
};

}  // namespace eng
