// Which bonus game each machine theme opens: the class, its layout, the
// loader name its layout uses and its music. Every theme has one row; the
// games not built yet open a stand-in that pays nothing.
#pragma once
#include <string>
#include <vector>

struct BonusGameEntry {
    const char* theme;      // compared exactly
    const char* gameClass;  // the scene's layer class
    const char* layout;
    const char* loader;
    const char* music;
    bool built;  // false: the stand-in opens
};

class BonusCatalogue {
public:
    // Every row, in lobby order (the fourteen lobby themes first).
    static const std::vector<BonusGameEntry>& all();
    // The row of `theme`, nullptr when none has that name.
    static const BonusGameEntry* find(const std::string& theme);
    // The theme's game is a pick-a-prize climb (Tamboro, Egpyt, Japan).
    static bool isPickGame(const std::string& theme);
};
