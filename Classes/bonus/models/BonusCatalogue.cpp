/*
 * Holds the table that ties a theme name to its bonus game, and looks rows up in it. The table is
 * built once, on first use, and never changes, so references and pointers into it stay valid while
 * the program runs. The pick game test uses names of its own and does not read the table.
 */
#include "bonus/models/BonusCatalogue.h"

const std::vector<BonusGameEntry>& BonusCatalogue::all() {
    // Fields follow the order of BonusGameEntry. Themes are keys and must keep their spelling,
    // Egpyt included, because find and isPickGame compare them letter by letter.
    static const std::vector<BonusGameEntry> rows = {
        {"Tamboro", "BonusTamboroGame", "TamboroBonusGame.ccbi", "tamboro_bonus_game_layer", "tamboro_game_bg.mp3",
         true},
        {"Wolf", "BonusWolfGame", "WolfBonusGame.ccbi", "WolfBonusGame", "wolf_game_bg.mp3", false},
        {"Cat", "CatGameLayer", "CatGameLayer.ccbi", "CatGame", "cat.mp3", false},
        {"Jungle", "ManiaGameLayer", "ManiaGameLayer.ccbi", "ManiaGameLayer", "sound_mania_bonus.mp3", true},
        {"Vampire", "VampireBonusGame", "VampireBonusGame.ccbi", "VampireBonusGame", "sound_vimpire_bg.mp3", false},
        {"Australia", "KangarooGameLayer", "KangarooGameLayer.ccbi", "KangarooGame", "sound_australian_bonus_bgm.mp3",
         false},
        {"Arab", "BonusArabGame", "ArabGameLayer.ccbi", "ArabGame", "arab_bonus_bg.mp3", false},
        {"Pirates", "ShipGameLayer", "ShipGameLayer.ccbi", "ShipGame", "sound_pirates_bonus.mp3", false},
        {"War", "BonusWarGame", "AirPlaneGameLayer.ccbi", "PlaneGame", "sound_pirates_bonus.mp3", false},
        {"Sparta", "BonusSpartaGame", "SpartaBonusGame.ccbi", "BonusSpartaGame", "sparta_music_bonus.mp3", false},
        {"India", "IndiaBonusGame", "IndiaBonusGame.ccbi", "IndiaBonusGame", "sound_india_bgm.mp3", false},
        {"Europe", "EuropeBonusGame", "EuropeBonusGame.ccbi", "EuropeBonusGame", "sound_bonus_eurepo_bgm.mp3", true},
        {"Japan", "BonusJapanGame", "japanBonusGame.ccbi", "japan_bonus_game_layer", "sound_japan_bgm.mp3", true},
        {"Zeus", "CardGameLayer", "CardGameLayer.ccbi", "CardGameLayer", "sound_zeus_bonus_game_bgm.mp3", true},
        {"Eskimo", "IceBonusGame", "IceBonusGame.ccbi", "IceBonusGame", "sound_ice_bgm.mp3", false},
        {"Egpyt", "BonusEgptyGame", "smallGameOne.ccbi", "small_game_one_layer", "sound_engpy_bgm1_bgm.mp3", true},
        {"Panda", "PandaGameLayer", "PandaGameLayer.ccbi", "PandaGame", "sound_china_panda_bonus.mp3", false},
        {"China", "TurnCoinLayer", "BonusGameTurnCoin.ccbi", "TurnCoinGame", "sound_china_bgm.mp3", true},
        {"Submarine", "BonusFishGame", "BonusFishGame.ccbi", "bonus_fish_game", "sound_fish_bgm2.mp3", false},
    };
    return rows;
}

// Scans from the top and returns the first match, so a repeated theme would hide its later row.
// Case counts: "china" gives nullptr.
const BonusGameEntry* BonusCatalogue::find(const std::string& theme) {
    for (const BonusGameEntry& e : all())
        if (theme == e.theme) return &e;
    return nullptr;
}

// A further pick theme has to be named here as well as in the table, since BonusRandomPlayer
// chooses its model by this answer.
bool BonusCatalogue::isPickGame(const std::string& theme) {
    return theme == "Tamboro" || theme == "Egpyt" || theme == "Japan";
}
