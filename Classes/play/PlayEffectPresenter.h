// Presents the settled spin's effects on the play screen, one at a time, in
// the queue's order, and hands each back to the screen when it is done. A
// plain presenter: win sounds and the coin count, the level-up's label,
// bar and reward, the free-spin award and series end, the bonus game; the
// other kinds pass at once.
#pragma once
#include <string>

#include "symbols/SymbolTypes.h"

class GameMainLayer;

class PlayEffectPresenter {
public:
    static constexpr const char* kBigWinSound = "sound_bigwin.mp3";
    static constexpr const char* kMegaWinSound = "sound_mega_win.mp3";
    static constexpr const char* kLevelUpSound = "sound_slots_levelup.mp3";
    static constexpr const char* kFreeSpinSound = "scatter.mp3";
    static constexpr const char* kFiveOfKindSound = "five_of_kind.mp3";

    explicit PlayEffectPresenter(GameMainLayer& screen) : m_screen(screen) {}

    // Presents `effect`; the screen hears effectPresented (or, for the
    // free-spin award and the bonus game, goes on its own way).
    void present(SymbolLinkTypeTag effect);

    // The normal win's sound by the win ratio (win / total bet):
    // "sound_last_win_1.mp3" up to 1, one more per total bet, "_7" above 6.
    static std::string normalWinSound(double ratio);
    // Short names of the effect kinds, for logs and the record stream.
    static const char* effectName(SymbolLinkTypeTag effect);

private:
    void presentWin(SymbolLinkTypeTag effect);
    void presentLevelUp();
    void presentFreeSpinsOver();

    GameMainLayer& m_screen;
};
