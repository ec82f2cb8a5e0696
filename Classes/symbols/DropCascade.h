// One step of a drop-mode cascade, without a screen: which cells of the
// window explode (every cell of every valid line record, once), where the
// surviving symbols of each column slide and which kinds fall in on top.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "symbols/SymbolTypes.h"

class DropCascade {
public:
    struct Step {
        int iRows = 0;
        // Bit r set: row r (0 at the bottom) of the column explodes.
        uint8_t removed[kReelCols] = {0, 0, 0, 0, 0};
        // The column after the refill, row 0 at the bottom: survivors in
        // their order, then the new kinds in the order they were drawn.
        uint8_t kinds[kReelCols][kMaxReelRows] = {};
        int iCells = 0;        // distinct exploded cells
        int iLastColumn = -1;  // right-most column with an explosion; -1 for none
        bool empty() const { return iCells == 0; }
        bool removes(int row, int column) const { return (removed[column] >> row) & 1u; }
        // Rows of the column that explode, ascending.
        std::vector<int> removedRows(int column) const;
        // Smallest exploded row of the column; 0 when none explodes.
        int lowestRemovedRow(int column) const;
        // Row a survivor of `row` rests on after the slide; -1 for an exploded row.
        int landingRow(int column, int row) const;
    };
    // Draws the kind that falls into `column` (the generator's weighted draw).
    using Draw = std::function<int(int column)>;

    // The cells of all records in `lines`, each once, in a window of `rows`
    // rows (cells outside it are ignored).
    static Step collect(const std::vector<LineInfoTag>& lines, int rows);
    // Fills step.kinds from the window `grid` [row][column]: survivors slide
    // down, then `draw` gives one new kind per exploded cell, column by
    // column from the left, bottom row first.
    static void refill(Step& step, const uint8_t (&grid)[kMaxReelRows][kReelCols], const Draw& draw);
};
