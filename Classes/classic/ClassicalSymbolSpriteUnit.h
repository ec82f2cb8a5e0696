// One symbol on a classic reel: a copy of its classic symbol record, its
// strip position and its layout ("Score_<model>_<kind>") playing its
// timelines; without a layout, a plain face in the symbol's colour with its
// name (BAR, 7, JACKPOT, BONUS, WILD and what the wild does).
#pragma once
#include "scene/Node.h"
#include "symbols/SymbolTypes.h"

class ClassicalSymbolSpriteUnit : public eng::Node {
public:
    static ClassicalSymbolSpriteUnit* create(const SymbolInfo& info, float size);
    const char* getClassName() const override { return "ClassicalSymbolSpriteUnit"; }

    // Shows another symbol (nothing is redrawn for the same layout name).
    void setSymbol(const SymbolInfo& info);
    const SymbolInfo& getInfo() const { return m_info; }
    int getStripPos() const { return m_pos; }
    void setStripPos(int p) { m_pos = p; }
    // A wild's free spins (1 with spin until a win) and multiplier.
    int freeSpinTimes() const { return m_freeTimes; }
    bool spinTillWin() const { return m_tillWin; }
    int multiplier() const { return m_info.stcWildInfo.iScoreMultiplyX; }
    // Plays its layout's idleframe (0), actionframe (1) or actionframe1 (2).
    void runAnimation(int which);
    // The arrow of a way drawn at random: none for 0 (stays), down for 1
    // (a top symbol comes to the middle), up for 2; hideArrow() takes it off.
    void showArrow(int direction);
    void hideArrow();
    bool arrowShown() const;
    // The arrow's turn in degrees (180 down, 0 up); only while shown.
    float arrowRotation() const;
    // The text on its face ("BAR", "7", "WILD x2", ...).
    static std::string faceText(const SymbolInfo& info);

private:
    void redraw();

    SymbolInfo m_info;
    float m_size = 100;
    int m_pos = 0;
    int m_freeTimes = 0;
    bool m_tillWin = false;
};
