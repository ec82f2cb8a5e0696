#include "backend/RunOptions.h"

#include <cstdlib>
#include <sstream>

namespace eng {

std::vector<RunOptions::Flag> RunOptions::engineFlags() {
    return {
        {"--headless", "", "no window or audio device: offscreen software rendering with a fixed time step"},
        {"--window", "WxH", "window (or offscreen) size in pixels, default 1370x768"},
        {"--step", "SECONDS", "headless fixed time step, default 1/60"},
        {"--frames", "N", "quit after N frames"},
        {"--screenshot", "FILE", "write the last frame as PNG"},
        {"--data-dir", "DIR", "writable directory (default $XDG_DATA_HOME/slot-tamboro or ~/.local/share/slot-tamboro)"},
        {"--script", "FILE", "drive input from a script: 'at T tap X Y', 'at T hold X Y S', 'at T drag X1 Y1 X2 Y2 S', "
                             "'at T key NAME', 'at T screenshot FILE', 'at T dump FILE', 'at T quit'"},
        {"--record", "FILE", "write every sound request and stored value as JSON lines with game time"},
        {"--time", "EPOCH", "headless: start the clock at EPOCH seconds; it advances with the fixed step"},
        {"--quiet", "", "log warnings and errors only"},
        {"--help", "", "show this help"},
    };
}

namespace {
bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    long a = std::strtol(s.c_str(), &end, 10);
    if (end != s.c_str() + x) return false;
    long b = std::strtol(s.c_str() + x + 1, &end, 10);
    if (*end != '\0' || a < 16 || b < 16 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return *end == '\0';
}

bool parseInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return *end == '\0';
}
}  // namespace

std::string RunOptions::parse(int argc, char** argv, const std::vector<Flag>& extraFlags,
                              const ExtraFlagHandler& extra) {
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
        bool known = false;
        bool needs = takesValue(f, known);
        if (!known) return "unknown option '" + f + "' (see --help)";
        std::string v;
        if (needs) {
            if (i + 1 >= argc) return "option " + f + " needs a value";
            v = argv[++i];
        }
        double d = 0;
        long long n = 0;
        if (f == "--headless") headless = true;
        else if (f == "--window") { if (!parseSize(v, windowWidth, windowHeight)) return "--window expects WxH, got '" + v + "'"; }
        else if (f == "--step") { if (!parseNumber(v, d) || d <= 0 || d > 1) return "--step expects seconds in (0, 1], got '" + v + "'"; step = d; }
        else if (f == "--frames") { if (!parseInt(v, n) || n < 1) return "--frames expects a positive integer, got '" + v + "'"; frames = static_cast<uint64_t>(n); }
        else if (f == "--screenshot") screenshot = v;
        else if (f == "--data-dir") dataDir = v;
        else if (f == "--script") scriptFile = v;
        else if (f == "--record") recordFile = v;
        else if (f == "--time") { if (!parseInt(v, n) || n < 0) return "--time expects seconds since 1970, got '" + v + "'"; startTime = n; }
        else if (f == "--quiet") quiet = true;
        else if (f == "--help" || f == "-h") help = true;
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
        for (size_t i = left.size(); i < 22; ++i) os << ' ';
        os << ' ' << f.help << "\n";
    };
    for (auto& f : engineFlags()) add(f);
    for (auto& f : extraFlags) add(f);
    return os.str();
}

}  // namespace eng
