// A bonus game asked for on the command line (--bonus THEME, with
// --bet-index I): after loading, the machine of that theme is opened (a theme
// with no machine of its own plays at Tamboro's bets and lines) and, once
// its play screen is up, the bonus game opens over it as if a spin had
// started it; the play screen credits the prize when the game returns.
#pragma once
#include <string>

class SlotServices;

class LaunchBonus {
public:
    static void request(const std::string& theme);
    static const std::string& requested();
    // -1: the player's stored bet index.
    static void requestBetIndex(int index);
    // The machine whose bets and lines a theme's bonus game plays at.
    static std::string machineFor(const std::string& theme);
    // Opens the requested game's machine and schedules the game. False when
    // nothing was asked for or the theme has no bonus game (logged, and a
    // lobby notice says so); the request is used up either way.
    static bool open(SlotServices& services);
};
