// A machine asked for on the command line (--machine NAME, or classic:N for
// a classic model): opened straight after loading, for testing and for slot
// designers.
#pragma once
#include <string>

class SlotServices;

class LaunchMachine {
public:
    static void request(const std::string& themeName);
    static const std::string& requested();
    // The machine's level tag, or 0 when no video machine has that name
    // (letter case does not matter).
    static int findTag(const std::string& themeName);
    // Opens the requested machine (MachineOpener, the game's services) and
    // routes to the play screen through the transition screen. False when
    // nothing was asked for, the name is unknown or its machine file is
    // missing or unusable (logged, and a lobby notice says so); the request
    // is used up either way.
    static bool open();
    static bool open(SlotServices& services);

    // "classic:N" names classic model N (0..10).
    static constexpr const char* kClassicPrefix = "classic:";
    // The model a "classic:N" name gives; -1 for none.
    static int classicModel(const std::string& name);
    // Opens classic model `model`'s screen; false (logged, a lobby notice)
    // when it cannot be played.
    static bool openClassicModel(SlotServices& services, int model);

private:
    static bool openClassic(SlotServices& services, const std::string& name);
};
