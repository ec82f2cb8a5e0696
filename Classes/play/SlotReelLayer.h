// One reel of a video slot. Its strip holds 10 blocks of R cells, block b
// one window height per block above the window; the result of the coming
// spin sits at the stop block. A spin scrolls the reel down until the stop
// block fills the window; sprites exist only for cells within one window
// above or below it. While the reel rests, R resting sprites show the
// window. The reel draws only inside its frame (the reel window).
#pragma once
#include <array>
#include <deque>
#include <utility>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"
#include "play/ReelHost.h"
#include "play/SymbolSpriteUnit.h"
#include "scene/Layer.h"
#include "symbols/SymbolTypes.h"

// One strip cell.
struct reelSymbolInfoTag {
    SymbolInfoTag stcSymbolInfo;
    eng::Vec2 pos;            // centre of the cell in reel coordinates
    bool bDraw = true;        // false under a big symbol: the tall sprite covers it
    bool bBigSymbol = false;  // the bottom cell of a big symbol, drawn as the tall sprite
};

class SlotReelLayer : public eng::Layer {
public:
    static constexpr int kStripCells = 40;
    static constexpr int kBlocks = 10;
    static constexpr int kMaxStopBlock = kBlocks - 1;
    static constexpr float kSpeed = 3000.0f;  // design units per second
    static constexpr int kBigSymbolZ = 10000;
    static constexpr int kMultiWildZ = 100010;
    static constexpr int kMultiWildTag = 10010;
    static constexpr int kMultiNumberTag = 999;  // picture of the multiplier inside its layout
    static constexpr int kNoBigSymbol = -100;
    static constexpr int kBigSymbolTries = 99;
    static constexpr const char* kBigLayoutSuffix = "_big";  // tall layouts of big symbols

    static SlotReelLayer* create(const ReelServices& services, TYPE_SLOT_GAME_MODE mode, eng::Vec2 origin, int index);
    SlotReelLayer(const ReelServices& services, TYPE_SLOT_GAME_MODE mode, eng::Vec2 origin, int index);
    bool init() override;
    const char* getClassName() const override { return "SlotReelLayer"; }

    // --- the coming spin ---------------------------------------------------------------
    void setValidSymbolLocation(int block);
    int getValidSymbolLocation() const { return m_stopBlock; }
    // The stop block the current strip was built for.
    int getVaildReelIndex() const { return m_validIndex; }
    // -H x (stop block + 1): the vertical move of one spin.
    float getCurrActionSliderDistance() const;
    // Seconds of that move at kSpeed.
    float reelRunNormalTimeCalc() const;
    // Rebuilds the strip from the result matrix (fillers drawn afresh).
    void spinAfterGetAllSymbol();
    // The result's big symbol, as the outcome controller placed it.
    void coverValidBigSymbol();
    // n teasing big symbols among the fillers below the stop block.
    void randomInvalidBigSymbol(int n);
    // No big symbol kind on the cells k - R + 1 .. k + 2R - 1.
    bool detectInsertBigSymbol(int k) const;
    // Where a big symbol sits in the window copy: rows below the window as
    // a negative number, its first row when it reaches above, -100 for none.
    int getValidBigSymbolLcoal() const;
    // Sprites of block 0 before the first spin.
    void initSymbolToFIFO();

    // --- running ----------------------------------------------------------------------
    // The per-frame sprite work of a spin starts.
    void startRunning();
    void update(float dt) override;
    void ctrlPushSymbolToFIFO(float d);
    void ctrlPopSymbolForFIFO(float d);

    // --- from a finished spin to the resting display ------------------------------------
    void clearCopyBigSymbolContent();
    void copyFormCurrValidSymbol();
    void resetSpinAfterSymbolPos();
    void cleanReelSymbolInfo();

    // --- wild transformations of a resting reel ------------------------------------------
    void setChangeWildAnmia();
    void setChangeSmallMultiWild(int row, int multiplier);

    // --- reading -----------------------------------------------------------------------
    int getReelIndex() const { return m_index; }
    const eng::Vec2& getOrigin() const { return m_origin; }
    int getRowCount() const { return m_rows; }
    float getReelWidth() const { return m_width; }
    float getReelHeight() const { return m_height; }
    float getCellHeight() const { return m_cell; }
    int getStripLength() const { return m_used; }
    const reelSymbolInfoTag& getStripCell(int k) const;
    int getStripKind(int k) const;
    ValidSymbolTag getWindowCell(int row) const;
    SymbolSpriteUnit* getRestingSprite(int row) const;
    SymbolSpriteUnit* getBigSymbolSprite() const { return m_bigSprite.get(); }
    SymbolSpriteUnit* getMultiWildSprite(int row) const;
    int getBigSymbolOffset() const { return m_bigOffset; }
    // The draw list, oldest first: strip cell and its sprite.
    const std::deque<std::pair<int, eng::RefPtr<SymbolSpriteUnit>>>& getDrawList() const { return m_drawList; }
    int getPushIndex() const { return m_pushIndex; }
    int getPopIndex() const { return m_popIndex; }

    void visit(eng::Renderer& r, const eng::DrawState& parent) override;

private:
    void initSymbolReelRes(int blocks);
    void initValidSymbolCopy();
    void buildStrip(bool first);
    SymbolInfoTag randomTableEntry(bool weighted) const;
    int resultKindForRow(int row) const;
    bool cellTurnedWild(int row) const;
    void makeBigCells(int first);
    SymbolInfoTag bigSymbolEntry() const;
    SymbolPicture cellPicture() const;
    SymbolPicture tallPicture(const std::string& file) const;
    void registerSprite(SymbolSpriteUnit* unit, int row);
    SymbolSpriteUnit* makeCellSprite(const reelSymbolInfoTag& cell);

    ReelServices m_s;
    TYPE_SLOT_GAME_MODE m_mode;
    eng::Vec2 m_origin;
    int m_index;
    int m_rows = 3;
    int m_used = 30;
    float m_width = 0;
    float m_height = 0;
    float m_cell = 0;
    int m_bigKind = 0;

    std::array<reelSymbolInfoTag, kStripCells> m_strip{};
    int m_stopBlock = 2;
    int m_validIndex = 2;
    std::array<ValidSymbolTag, kMaxReelRows> m_window{};
    std::array<eng::RefPtr<SymbolSpriteUnit>, kMaxReelRows> m_resting;
    std::deque<std::pair<int, eng::RefPtr<SymbolSpriteUnit>>> m_drawList;
    int m_pushIndex = 0;
    int m_popIndex = 0;
    eng::RefPtr<SymbolSpriteUnit> m_bigSprite;
    std::array<eng::RefPtr<SymbolSpriteUnit>, kMaxReelRows> m_multiWild;
    int m_bigOffset = kNoBigSymbol;
};
