/*
 * Turns a table of measured machine figures into a map and answers lookups from it. The first
 * lookup reads and parses the file; the map then stays in memory until the process ends, so later
 * edits to the file are not seen. The descriptive text is built on a lookup and is empty when that
 * fails.
 */
#include "classic/models/MachineFigures.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "base/Log.h"
#include "platform/FileUtils.h"

std::map<std::string, MachineFigures::Figure> MachineFigures::parse(const std::string& text,
                                                                    const std::string& source) {
    std::map<std::string, Figure> out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.rfind("machine,", 0) == 0) continue;
        std::string cells[4];
        std::istringstream row(line);
        int n = 0;
        while (n < 4 && std::getline(row, cells[n], ',')) ++n;
        char* end1 = nullptr;
        char* end2 = nullptr;
        const double rtp = n == 4 ? std::strtod(cells[1].c_str(), &end1) : 0;
        const double vol = n == 4 ? std::strtod(cells[2].c_str(), &end2) : 0;
        // With fewer than four cells the end pointers stay null, so they are tested before being
        // read. After a conversion they point at the first unused character, so "0.95x" is refused
        // for its trailing x.
        if (n != 4 || cells[0].empty() || !end1 || *end1 || !end2 || *end2 || rtp < 0 || vol < 0 || cells[3].empty()) {
            eng::log::error("%s:%d: not \"machine,rtp,volatility,class\": \"%s\"; skipped", source.c_str(), number,
                            line.c_str());
            continue;
        }
        // A machine listed twice keeps its last valid row.
        out[cells[0]] = Figure{rtp, vol, cells[3]};
    }
    return out;
}

bool MachineFigures::find(const std::string& machine, Figure& result) {
    static const std::map<std::string, Figure> figures = [] {
        eng::FileUtils& fu = eng::FileUtils::getInstance();
        const std::string path = fu.fullPathForFilename(kFile);
        const std::string text = path.empty() ? std::string() : fu.getStringFromFile(path);
        if (text.empty()) eng::log::error("%s is missing or empty; pay tables show no measured return", kFile);
        return parse(text);
    }();
    const auto it = figures.find(machine);
    if (it == figures.end()) return false;
    result = it->second;
    return true;
}

std::string MachineFigures::describe(const std::string& machine) {
    Figure f;
    if (!find(machine, f)) return {};
    char buf[128];
    std::snprintf(buf, sizeof buf, "Measured return %.1f%%, %s volatility", 100 * f.rtp, f.volatilityClass.c_str());
    return buf;
}
