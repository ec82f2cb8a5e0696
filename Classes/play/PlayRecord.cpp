/*
 * Turns what happens on the play screen into events for the recorder: each call packs its
 * arguments into a small JSON object and passes it to eng::recordEvent at once, with no state kept
 * between calls.
 */
#include "play/PlayRecord.h"

#include <nlohmann/json.hpp>

#include "backend/Recorder.h"

const char* PlayRecord::effectName(SymbolLinkTypeTag effect) {
    switch (effect) {
        case EFFECT_IDLE:
            return "idle";
        case CHANGET_TO_MULTI_WILD:
            return "change_to_multi_wild";
        case CHANGET_TO_WILD:
            return "change_to_wild";
        case ANIMATION_SQUARE:
            return "square";
        case EFFECT_FIVE_OF_KIND:
            return "five_of_kind";
        case EFFECT_BONUS:
            return "bonus";
        case EFFECT_DOWN_MODE_EXPLOSION:
            return "down_mode_explosion";
        case EFFECT_BIGWIN:
            return "big_win";
        case EFFECT_MEGAWIN:
            return "mega_win";
        case EFFECT_LEVELUP:
            return "level_up";
        case EFFECT_FREE_SPIN:
            return "free_spin";
        case EFFECT_FREE_SPIN_OVER:
            return "free_spin_over";
        case EFFECT_NORMAL_WIN:
            return "normal_win";
    }
    // Reached for a value without a case above, so callers get a printable name and not a null
    // pointer.
    return "unknown";
}

void PlayRecord::overlayShown(const std::string& name) {
    eng::recordEvent("overlay_shown", nlohmann::json{{"name", name}});
}

void PlayRecord::overlayClosed(const std::string& name) {
    eng::recordEvent("overlay_closed", nlohmann::json{{"name", name}});
}

void PlayRecord::counterEnded(const std::string& name, int64_t value, int ticks, bool skipped) {
    // The amount goes out as decimal text, 1500 as "1500", while ticks stays a number: many JSON
    // readers hold numbers as doubles, which lose exact whole values above 2^53.
    eng::recordEvent(
        "counter_end",
        nlohmann::json{{"name", name}, {"value", std::to_string(value)}, {"ticks", ticks}, {"skipped", skipped}});
}

void PlayRecord::linesShown(const std::string& mode, int lines) {
    eng::recordEvent("lines_shown", nlohmann::json{{"mode", mode}, {"lines", lines}});
}
