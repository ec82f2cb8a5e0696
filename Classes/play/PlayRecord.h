// What the play screen and its overlays write to the --record stream
// (docs/record-events.md), in one place so the names stay as documented.
#pragma once
#include <cstdint>
#include <string>

#include "symbols/SymbolTypes.h"

class PlayRecord {
public:
    // Short names of the effect kinds, for logs and the record stream.
    static const char* effectName(SymbolLinkTypeTag effect);

    // An overlay came on screen / went away.
    static void overlayShown(const std::string& name);
    static void overlayClosed(const std::string& name);
    // A counting overlay's number reached its amount (`ticks` 0: skipped by a tap).
    static void counterEnded(const std::string& name, int64_t value, int ticks, bool skipped);
    // The winning lines are on show: `mode` "sequence", "all" or "blink".
    static void linesShown(const std::string& mode, int lines);
};
