// One classic reel: a strip of 30 positions (0 at the bottom) with symbols
// on odd positions and gaps on even ones, seen through a window of three
// rows (stop, stop + 1, stop + 2). A spin jumps, runs to the new stop and
// settles; a nudge then moves the reel by one position.
#pragma once
#include <functional>
#include <vector>

#include "scene/Node.h"
#include "symbols/SymbolTypes.h"

class ClassicalSymbolSpriteUnit;

class ClassicalSlotReelNode : public eng::Node {
public:
    static constexpr int kStripSize = 30;
    static constexpr const char* kStopSound = "reelStopSound2.mp3";
    static constexpr const char* kNudgeSound = "coinflow_bell_ding.mp3";

    // `symbols`: the model's classic symbols, the first `ordinary` of them
    // the ordinary ones; `interval`: the distance between positions.
    static ClassicalSlotReelNode* create(int reel, float width, float interval, const std::vector<SymbolInfo>& symbols,
                                         int ordinary);
    const char* getClassName() const override { return "ClassicalSlotReelNode"; }

    // A random symbol of the strip: each ordinary symbol but the last four
    // chances, every other symbol one.
    SymbolInfo getSymbolInfoByRandom() const;
    // Fills every odd position (position 1 gets the last symbol).
    void randomAllSymbols();

    // Loads the spin's result: `column` (rows 0..2, before the nudge) goes to
    // stop..stop + 2; the strip is refilled around it.
    void spinCallBeforeEnd(const SymbolInfo (&column)[3], int stop, int nudge);
    // Runs the reel after `delay` s; `stopped` once it rests on its stop.
    void startSpin(float delay, std::function<void()> stopped);
    // Straight to the stop offset.
    void quickStop();
    // Moves by the nudge (after 0.1 s, in 0.2 s); false when there is none.
    bool runNudge();

    int stop() const { return m_stop; }
    // The distance between strip positions: one row of the window.
    float interval() const { return m_interval; }
    int nudge() const { return m_nudge; }
    bool spinning() const { return m_running; }
    // The symbol at a strip position (a blank for a gap); the window's row.
    SymbolInfo symbolAt(int pos) const;
    SymbolInfo shownRow(int row) const { return symbolAt(m_stop + row); }
    ClassicalSymbolSpriteUnit* spriteAt(int pos) const;

private:
    void setPos(int pos, const SymbolInfo& s);
    void placeFill(int pos);
    void arrived();

    int m_reel = 0;
    float m_width = 0, m_interval = 0;
    std::vector<SymbolInfo> m_symbols;
    int m_ordinary = 0;
    eng::Node* m_strip = nullptr;
    std::vector<ClassicalSymbolSpriteUnit*> m_sprites;  // by position; null for none
    int m_stop = 0;
    int m_nudge = 0;
    bool m_running = false;
    std::function<void()> m_stopped;
};
