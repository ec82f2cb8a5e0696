// The one way a video machine is opened, whoever asks (--machine, the lobby,
// the simulator, tests): its name is matched in any letter case, its machine
// file parsed and checked, the symbol table, the outcome tables and the
// paylines loaded, the effect queue emptied and the first result built and
// evaluated (not transformed: that belongs to its spin).
#pragma once
#include <string>
#include <vector>

class DataCenter;
class SlotServices;

class MachineOpener {
public:
    enum class Status { Opened, UnknownName, Unplayable };

    struct Result {
        Status status = Status::UnknownName;
        int iTag = 0;        // the machine's first lobby tag
        std::string sTheme;  // its name as the game spells it ("Wolf")
        std::string sError;  // why not, for the log and the notice
        bool opened() const { return status == Status::Opened; }
    };

    // Highest lobby tag with a video machine name.
    static constexpr int kVideoTags = 16;

    // The first lobby tag of a video machine called `name`, letter case
    // aside; 0 for none.
    static int findTag(DataCenter& data, const std::string& name);
    // Every video machine, in lobby order, once each.
    static std::vector<std::string> machineNames(DataCenter& data);

    static Result open(SlotServices& services, const std::string& name);
    // After a level record is in place (parsed from a file or from text):
    // paylines, an empty effect queue and, except in drop mode (which builds
    // its results as it spins), the first result.
    static void finishOpening(SlotServices& services);
};
