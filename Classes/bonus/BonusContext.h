// What a bonus game plays with: the machine's bet list and line count, the
// player's data (bet index, theme, the prize hand-over) and the store the
// pending prize goes to. The play screen passes its own; --bonus the game's.
#pragma once

namespace eng {
class KeyValueStore;
}
class Config;
class DataCenter;
class SlotServices;

struct BonusContext {
    Config& config;
    DataCenter& data;
    eng::KeyValueStore& store;
    static BonusContext from(SlotServices& services);
    // The bet a game pays at: the bet list's entry at the player's bet index,
    // clamped into the list (logged under `theme`); 0 without a bet list.
    int bet(const char* theme) const;
    int lines() const;
};
