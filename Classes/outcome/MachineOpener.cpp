/*
 * Finds a machine by name, loads its level record and prepares the services for the first spin.
 * open() goes from name to tag to theme name to parsed file, and stops with a status and a message
 * at the first step that fails. finishOpening() is the shared last part and needs a level record
 * already in place.
 */
#include "outcome/MachineOpener.h"

#include <algorithm>

#include "base/Log.h"
#include "data/CsvUtil.h"
#include "data/DataCenter.h"
#include "outcome/SlotServices.h"
#include "outcome/SpinRound.h"
#include "symbols/Config.h"
#include "symbols/GameLineLogic.h"

namespace {
// Folds only the letters A to Z, so the result does not depend on the locale; other bytes must
// match exactly.
bool sameName(const std::string& a, const std::string& b) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}
}  // namespace

// Tags start at 1, which leaves 0 free for "not found". The empty name is refused first, because a
// tag without a machine may give an empty name too.
int MachineOpener::findTag(DataCenter& data, const std::string& name) {
    if (name.empty()) return 0;
    for (int tag = 1; tag <= kVideoTags; ++tag)
        if (sameName(data.getCsvNameByTag(tag, true, false), name)) return tag;
    return 0;
}

std::vector<std::string> MachineOpener::machineNames(DataCenter& data) {
    std::vector<std::string> names;
    for (int tag = 1; tag <= kVideoTags; ++tag) {
        const std::string n = data.getCsvNameByTag(tag, true, false);
        // A machine may hold several tags; the first one fixes its place in the list.
        if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    }
    return names;
}

MachineOpener::Result MachineOpener::open(SlotServices& services, const std::string& name) {
    Result r;
    DataCenter& data = services.data();
    r.iTag = findTag(data, name);
    if (r.iTag == 0) {
        r.status = Status::UnknownName;
        r.sError = "no video machine is called \"" + name + "\"";
        return r;
    }
    // The theme tables (music, tints, the square rule) follow the current name.
    r.sTheme = data.getCsvNameByTag(r.iTag, false, false);
    // The tag is set before the file is parsed, so it stays on the new machine even when the
    // result is Unplayable.
    data.setCurrTouchLevelIdxTag(r.iTag, false);
    // Parsing also refreshes the symbol table and the outcome tables, even
    // for an unusable file, so nothing of the last machine lingers.
    if (!services.csv().getCsvForPayoutCtrlOpenLevel(r.sTheme)) {
        r.status = Status::Unplayable;
        r.sError = "Cvs_Config_" + r.sTheme + ".csv is missing, empty or describes no playable machine";
        return r;
    }
    services.config().setEnumGameMode(GAME_MODE_VIDEO);
    finishOpening(services);
    r.status = Status::Opened;
    return r;
}

void MachineOpener::finishOpening(SlotServices& services) {
    GameLineLogic& lines = services.lines();
    // The paylines come first because the opening result is evaluated against them, and the queue
    // is emptied before that result can add effects.
    lines.updateLineTypeByCsv();
    lines.gameOverBackHomeClear();
    if (services.config().getSlotMode() != SLOT_MODE_DOWN) services.round().prepareOpeningResult();
}
