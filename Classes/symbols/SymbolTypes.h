// Enumerations and plain records shared by the symbol table, the paylines,
// the line evaluator and the outcome generator.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "base/Types.h"
#include "data/CsvModelInfo.h"

// Symbol kinds of video slots. 0 pays most (by convention of the level
// files), 8 least; the art suffix runs the other way ("Socre_%s_9" is kind 0).
enum TAG_SYMBOL_TYPE : int32_t {
    SYMBOL_TYPE_0 = 0,
    SYMBOL_TYPE_1,
    SYMBOL_TYPE_2,
    SYMBOL_TYPE_3,
    SYMBOL_TYPE_4,
    SYMBOL_TYPE_5,
    SYMBOL_TYPE_6,
    SYMBOL_TYPE_7,
    SYMBOL_TYPE_8,
    SYMBOL_TYPE_SCATTER = 9,
    SYMBOL_TYPE_BONUS = 10,
    SYMBOL_TYPE_WILD = 11,
    SYMBOL_TYPE_BIG = 12,  // big symbol of reel modes 1, 6, 7; not in the table
};
constexpr int kSymbolKindCount = 13;  // 0..12, every value a cell may hold
constexpr int kSymbolTableSize = 12;  // table entries 0..11

// Reel mode of a machine, from the level file's "slot_mode" text.
enum TYPE_SLOT_GAME_MODE : int32_t {
    SLOT_MODE_BIG_WILD = 0,
    SLOT_MODE_SMALL_WILD = 1,
    SLOT_MODE_BIG_SYMBOL = 2,
    SLOT_MODE_DOWN = 3,
    SLOT_MODE_SQUARE = 4,
    SLOT_MODE_CHANGE_TO_WILD = 5,
    SLOT_MODE_CHANGE_TO_BIG_WILD = 6,
    SLOT_MODE_CHANGE_TO_SMALL_WILD = 7,
};

enum ENUM_GAME_MODE : int32_t {
    GAME_MODE_CLASSICAL = 0,
    GAME_MODE_VIDEO = 1,
};

// Classic machine models; the model file and layouts follow from the value.
enum ENUM_CLASSICAL_GAME_MODE : int32_t {
    CLASSICAL_MODE_JACKPOT = 0,
    CLASSICAL_MODE_WILD_FILL_REEL = 1,
    CLASSICAL_MODE_WILD_TEN_PAY = 2,
    CLASSICAL_MODE_WILD_TRIPLE_PAY = 3,
    CLASSICAL_MODE_BONUS = 4,
    CLASSICAL_MODE_WILD_FIVE_FREE = 5,
    CLASSICAL_MODE_WILD_TWELVE_PAY = 6,
    CLASSICAL_MODE_SPIN_TIL_WIN = 7,
    CLASSICAL_MODE_WILD_SEVEN_PAY = 8,
    CLASSICAL_MODE_10 = 9,
    CLASSICAL_MODE_1 = 10,
};

// Classic symbol kinds.
enum CLASSICAL_ENUM_SYMBOL_TYPE : int32_t {
    CLASSICAL_SYMBOL_BAR_0 = 0,
    CLASSICAL_SYMBOL_BAR_1 = 1,
    CLASSICAL_SYMBOL_BAR_2 = 2,
    CLASSICAL_SYMBOL_SEVEN_0 = 3,
    CLASSICAL_SYMBOL_SEVEN_1 = 4,
    CLASSICAL_SYMBOL_SEVEN_2 = 5,
    CLASSICAL_SYMBOL_JACKPOT = 6,
    CLASSICAL_SYMBOL_BONUS = 7,
    CLASSICAL_SYMBOL_CHERRY = 8,
    CLASSICAL_SYMBOL_WILD = 9,
    CLASSICAL_SYMBOL_NULL = 10,   // blank cell
    CLASSICAL_SYMBOL_UNSET = 11,  // only while a result is built
};

// Colour of a classic symbol: 1 matches every colour.
enum SYMBOL_COLOR : int32_t {
    SYMBOL_COLOR_NONE = 0,
    SYMBOL_COLOR_ALL = 1,
    SYMBOL_COLOR_WHITE = 2,
    SYMBOL_COLOR_BLUE = 3,
    SYMBOL_COLOR_4 = 4,
    SYMBOL_COLOR_RED = 5,
};

// Animation hint of a classic reel symbol; 4 picks one at random.
enum MOVE_DIRECTION : int32_t {
    MOVE_DIRECTION_0 = 0,
    MOVE_DIRECTION_1 = 1,
    MOVE_DIRECTION_2 = 2,
    MOVE_DIRECTION_3 = 3,
    MOVE_DIRECTION_RANDOM = 4,
};

// Which screen the player is on and came from.
enum TAG_SCREEN_TYPE : int32_t {
    TAG_SCREEN_MAP = 0,
    TAG_SCREEN_GAME = 1,
    TAG_SCREEN_ROTARY = 2,
    TAG_SCREEN_LOADING = 3,
    TAG_SCREEN_BONUS = 4,
};

// Effect kinds of a spin; the value is also the presentation order.
enum SymbolLinkTypeTag : int32_t {
    EFFECT_IDLE = 0,
    CHANGET_TO_MULTI_WILD = 1,
    CHANGET_TO_WILD = 3,
    ANIMATION_SQUARE = 4,
    EFFECT_FIVE_OF_KIND = 5,
    EFFECT_BONUS = 6,
    EFFECT_DOWN_MODE_EXPLOSION = 7,
    EFFECT_BIGWIN = 8,
    EFFECT_MEGAWIN = 9,
    EFFECT_LEVELUP = 10,
    EFFECT_FREE_SPIN = 11,
    EFFECT_FREE_SPIN_OVER = 12,
    EFFECT_NORMAL_WIN = 13,
};
constexpr int kEffectKindCount = 14;

enum ENUM_SQUARE_TYPE : int32_t {
    SQUARE_NULL = 0,
    SQUARE_ONE_REEL = 1,
    SQUARE_TWO_REEL = 2,
    SQUARE_THREE_REEL = 3,
};

// Result window limits of every video machine.
constexpr int kMaxReelRows = 4;
constexpr int kReelCols = 5;
constexpr int kMatrixCells = kMaxReelRows * kReelCols;

// One entry of the video-slot symbol table.
struct SymbolInfoTag {
    std::string sSymbolName;
    TAG_SYMBOL_TYPE iSymbolType = SYMBOL_TYPE_WILD;
    int iThreeScore = 0;
    int iFourScore = 0;
    int iFiveScore = 0;
    std::string sIdleFrame = "idleframe";
    std::string sActionFrame = "actionframe";
    std::string sActionFrame1 = "actionframe1";
    int iReserved = 0;
    int iReelIndex = -1;  // place within a drop-mode column
};

// A cell of the result matrix: (row, reel), row 0 at the bottom.
struct MatrixPos {
    int32_t iRow = 0;
    int32_t iReel = 0;
    constexpr bool operator==(const MatrixPos& o) const { return iRow == o.iRow && iReel == o.iReel; }
};

// One result cell: symbol kind and screen position.
struct ValidSymbolTag {
    TAG_SYMBOL_TYPE iSymbolType = SYMBOL_TYPE_WILD;
    eng::Vec2 pos;
};

// One video payline: rows on reels 1..5.
struct LineTypeTag {
    int32_t iLineNum = 0;  // 1-based number in its map
    int32_t iRow[kReelCols] = {0, 0, 0, 0, 0};
};

// One classic payline: rows on reels 1..3.
struct LineTypeTag1 {
    int32_t iLineNum = 0;
    int32_t iRow[3] = {0, 0, 0};
};

// Up to five cells of one line, in reel order; a fixed list so that
// evaluating a spin never allocates.
struct LineCellList {
    MatrixPos cells[kReelCols];
    int32_t iSize = 0;

    int size() const { return iSize; }
    bool empty() const { return iSize == 0; }
    void clear() { iSize = 0; }
    void push_back(MatrixPos p) {
        if (iSize < kReelCols) cells[iSize++] = p;
    }
    const MatrixPos& operator[](int i) const { return cells[i]; }
    const MatrixPos* begin() const { return cells; }
    const MatrixPos* end() const { return cells + iSize; }
};

// One winning line or trigger of an evaluation.
struct LineInfoTag {
    TAG_SYMBOL_TYPE iSymbolType = SYMBOL_TYPE_WILD;  // paying kind; 9, 10 triggers; 11 wild line
    SymbolLinkTypeTag iEffectType = EFFECT_IDLE;
    int32_t iLineIdx = 0;      // index in the active line list
    int32_t iSymbolNum = 0;    // symbols making the win or trigger
    // Product of the wild multipliers on the line. Wider than the 32 bits a
    // product of several multipliers could exceed; capped (and logged) at
    // kMaxWildMulti so a pay never overflows.
    int64_t lWildMulti = 1;
    std::array<eng::Vec2, kReelCols> vecLinePoint{};  // screen positions, reel 1..5
    LineCellList vecMatrixPos;                        // cells of the win or trigger
};
constexpr int64_t kMaxWildMulti = 1000000000000LL;  // 10^12

// One classic symbol.
struct SymbolInfo {
    std::string sSymbolName;
    CLASSICAL_ENUM_SYMBOL_TYPE iSymbolType = CLASSICAL_SYMBOL_NULL;
    WildSymbolInfo stcWildInfo{};  // wilds only; zeroed otherwise
    MOVE_DIRECTION iMoveDirection = MOVE_DIRECTION_0;
    int32_t iSameSymbolScore = 0;  // three of this symbol
    int32_t iSameColorScore = 0;   // three of one colour
    int32_t iSameBaseScore = 0;    // three of its family (any bar, any seven)
    SYMBOL_COLOR iSymbolColor = SYMBOL_COLOR_NONE;
    std::string sIdleFrame = "idleframe";
    std::string sActionFrame = "actionframe";
    std::string sActionFrame1 = "actionframe1";
};

// The classic result handed to the play screen.
struct Sel_symbols_matrix_info {
    int32_t iStopDistance[3] = {0, 0, 0};  // per-reel stop distances
    SymbolInfo stcSymbols[3][3];           // [row][reel], row 0 bottom
};
