/*
 * Turns a command line into the fields of RunOptions and builds the help text. The table of engine
 * flags drives both: parse() asks it whether an option is known and takes a value, and usage()
 * prints it, followed by the program's own flags. Values that need checking pass through small
 * parsers that write their result only on success, so a rejected value leaves its field as it was.
 * Parsing stops at the first error, and fields set by earlier options stay set.
 */
#include "backend/RunOptions.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace eng {

// An empty arg marks a switch; any other text makes parse() take the next word as the value. A
// flag added here also needs its own branch in parse(), or it falls through to the handler for the
// program's flags.
std::vector<RunOptions::Flag> RunOptions::engineFlags() {
    return {
        {"--headless", "", "no window or audio device: offscreen software rendering with a fixed time step"},
        {"--window", "WxH", "window (or offscreen) size in pixels, default 1370x768"},
        {"--step", "SECONDS", "headless fixed time step, 0.0001 to 1, default 1/60"},
        {"--frames", "N", "quit after N frames"},
        {"--screenshot", "FILE", "write the last frame as PNG"},
        {"--data-dir", "DIR", "writable directory (default $XDG_DATA_HOME/slot-tamboro or ~/.local/share/slot-tamboro)"},
        {"--assets", "DIR", "search DIR and every folder below it before the packaged assets (machine files, tables, "
                            "settings, layouts); repeatable, the first given wins"},
        {"--script", "FILE", "drive input from a script: 'at T tap X Y', 'at T hold X Y S', 'at T drag X1 Y1 X2 Y2 S', "
                             "'at T key NAME', 'at T keydown NAME', 'at T keyup NAME', 'at T screenshot FILE', "
                             "'at T dump FILE', 'at T quit'"},
        {"--record", "FILE", "write every sound request, stored value, scene and game event as JSON lines with game "
                             "time"},
        {"--time", "EPOCH", "headless: start the clock at EPOCH seconds (up to the end of year 9999); it advances with "
                            "the fixed step"},
        {"--quiet", "", "log warnings and errors only"},
        {"--help", "", "show this help (also -h)"},
    };
}

// strtoull alone would accept leading spaces and a sign, so the digit check comes first. Overflow
// shows only through errno, which has to be cleared beforehand. With min 1 and max 100, "007"
// gives 7, while "0", "101", "+7" and "" fail and leave out untouched.
bool RunOptions::parseUnsigned(const std::string& s, uint64_t min, uint64_t max, uint64_t& out) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

namespace {
// Splits at the first x, so "800x600x2" fails on its second half, "600x2". Both halves are checked
// before either is stored: w and h change together or not at all.
bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    uint64_t a = 0, b = 0;
    if (!RunOptions::parseUnsigned(s.substr(0, x), 16, 16384, a) ||
        !RunOptions::parseUnsigned(s.substr(x + 1), 16, 16384, b))
        return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// A step the frame loop can use: finite, in range, and still in range once
// it is the float the loop adds up.
bool parseStep(const std::string& s, double& out) {
    // strtod skips leading space by itself, so it has to be refused here.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    errno = 0;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // strtod also reads words such as inf and nan, which isfinite() turns away. "0.5s" fails
    // because end stops at the s.
    if (errno == ERANGE || *end != '\0' || !std::isfinite(d)) return false;
    if (!(d >= RunOptions::kMinStep && d <= RunOptions::kMaxStep)) return false;
    if (!(static_cast<float>(d) > 0)) return false;
    out = d;
    return true;
}
}  // namespace

std::string RunOptions::parse(int argc, char** argv, const std::vector<Flag>& extraFlags,
                              const ExtraFlagHandler& extra) {
    // Engine flags are searched first, so a program flag of the same name follows the engine's
    // definition.
    auto takesValue = [&](const std::string& f, bool& known) {
        known = false;
        for (auto& fl : engineFlags())
            if (fl.name == f) { known = true; return !fl.arg.empty(); }
        for (auto& fl : extraFlags)
            if (fl.name == f) { known = true; return !fl.arg.empty(); }
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        std::string f = argv[i];
        if (f == "-h") f = "--help";
        bool known = false;
        bool needs = takesValue(f, known);
        if (!known) return "unknown option '" + f + "' (see --help)";
        std::string v;
        if (needs) {
            if (i + 1 >= argc) return "option " + f + " needs a value";
            // The next word is taken as it stands, even when it starts with dashes: "--script
            // --quiet" names a script file called --quiet.
            v = argv[++i];
        }
        uint64_t n = 0;
        if (f == "--headless") headless = true;
        else if (f == "--window") {
            if (!parseSize(v, windowWidth, windowHeight))
                return "--window expects WxH, each 16 to 16384, got '" + v + "'";
        } else if (f == "--step") {
            if (!parseStep(v, step)) return "--step expects seconds from 0.0001 to 1, got '" + v + "'";
        } else if (f == "--frames") {
            if (!parseUnsigned(v, 1, UINT64_MAX, n))
                return "--frames expects a whole number from 1 to " + std::to_string(UINT64_MAX) + ", got '" + v + "'";
            frames = n;
        } else if (f == "--screenshot") screenshot = v;
        else if (f == "--data-dir") {
            // "" would quietly mean the default directory: the real player's store.
            if (v.empty()) return "--data-dir expects a directory, got ''";
            dataDir = v;
        } else if (f == "--assets") {
            if (v.empty()) return "--assets expects a folder, got ''";
            // Repeats add up here, in command-line order; for the other engine options that take a
            // value, the last one given wins.
            assetDirs.push_back(v);
        } else if (f == "--script") scriptFile = v;
        else if (f == "--record") recordFile = v;
        else if (f == "--time") {
            if (!parseUnsigned(v, 0, kMaxStartTime, n))
                return "--time expects seconds since 1970, 0 to " + std::to_string(kMaxStartTime) + ", got '" + v + "'";
            startTime = static_cast<int64_t>(n);
        } else if (f == "--quiet") quiet = true;
        else if (f == "--help") help = true;
        else {
            std::string err = extra ? extra(f, v) : "unknown option '" + f + "'";
            if (!err.empty()) return err;
        }
    }
    return "";
}

std::string RunOptions::usage(const std::string& program, const std::vector<Flag>& extraFlags) {
    std::ostringstream os;
    os << "usage: " << program << " [options]\n\noptions:\n";
    auto add = [&](const Flag& f) {
        std::string left = f.name + (f.arg.empty() ? "" : " " + f.arg);
        os << "  " << left;
        // Pads the left column to 22 characters: "--frames N" has 10 and gets 12 spaces. A longer
        // entry gets none, and the single space below still parts it from its help.
        for (size_t i = left.size(); i < 22; ++i) os << ' ';
        os << ' ' << f.help << "\n";
    };
    for (auto& f : engineFlags()) add(f);
    for (auto& f : extraFlags) add(f);
    return os.str();
}

}  // namespace eng
