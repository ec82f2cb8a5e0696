// The measured return and volatility class of every machine, as the machine
// report wrote them ("machine_figures.csv": machine,rtp,volatility,class; a
// video machine by its theme name, a classic model as "classic:N"). The pay
// tables show them on their last page.
#pragma once
#include <map>
#include <string>

class MachineFigures {
public:
    struct Figure {
        double rtp = 0;         // 0.955 for 95.5%
        double volatility = 0;  // standard deviation of a paid spin's return
        std::string volatilityClass;
    };
    static constexpr const char* kFile = "machine_figures.csv";

    // Parses the file's text; broken rows are logged and skipped.
    static std::map<std::string, Figure> parse(const std::string& text, const std::string& source = kFile);
    // Reads the file once (through the engine's file lookup) and finds a
    // machine; false when it has no row (or the file is missing, logged once).
    static bool find(const std::string& machine, Figure& out);
    // "Measured return 95.5%, low volatility"; "" without figures.
    static std::string describe(const std::string& machine);
    static std::string classicKey(int model) { return "classic:" + std::to_string(model); }
};
