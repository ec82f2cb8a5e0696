/*
 * Works out which cells of a result vanish and what drops into their place. collect gathers the
 * cells of the winning lines into one bit mask per column, and refill uses those masks to build
 * the new columns. Row 0 is the bottom, so survivors move towards lower rows.
 */
#include "symbols/DropCascade.h"

#include "base/Log.h"

std::vector<int> DropCascade::Step::removedRows(int column) const {
    std::vector<int> rows;
    if (column < 0 || column >= kReelCols) return rows;
    for (int r = 0; r < iRows; ++r)
        if (removes(r, column)) rows.push_back(r);
    return rows;
}

int DropCascade::Step::lowestRemovedRow(int column) const {
    if (column < 0 || column >= kReelCols) return 0;
    for (int r = 0; r < iRows; ++r)
        if (removes(r, column)) return r;
    return 0;
}

// Falls by the number of removed cells beneath it: with rows 0 and 2 gone, row 3 lands on 1.
// Removed or invalid cells give -1.
int DropCascade::Step::landingRow(int column, int row) const {
    if (column < 0 || column >= kReelCols || row < 0 || row >= iRows || removes(row, column)) return -1;
    int below = 0;
    for (int r = 0; r < row; ++r)
        if (removes(r, column)) ++below;
    return row - below;
}

DropCascade::Step DropCascade::collect(const std::vector<LineInfoTag>& lines, int rows) {
    Step s;
    s.iRows = rows < 0 ? 0 : rows > kMaxReelRows ? kMaxReelRows : rows;
    for (const LineInfoTag& rec : lines) {
        for (int i = 0; i < rec.vecMatrixPos.size(); ++i) {
            const MatrixPos p = rec.vecMatrixPos.cells[i];
            if (p.iRow < 0 || p.iRow >= s.iRows || p.iReel < 0 || p.iReel >= kReelCols) continue;
            const uint8_t bit = static_cast<uint8_t>(1u << p.iRow);
            // Lines may cross in a cell, which must count once in iCells.
            if (s.removed[p.iReel] & bit) continue;
            s.removed[p.iReel] |= bit;
            ++s.iCells;
            if (p.iReel > s.iLastColumn) s.iLastColumn = p.iReel;
        }
    }
    return s;
}

void DropCascade::refill(Step& step, const uint8_t (&grid)[kMaxReelRows][kReelCols], const Draw& draw) {
    for (int c = 0; c < kReelCols; ++c) {
        int n = 0;
        // Survivors are packed from row 0 in their old order, matching landingRow; draws then fill
        // the rows above.
        for (int r = 0; r < step.iRows; ++r)
            if (!step.removes(r, c)) step.kinds[c][n++] = grid[r][c];
        while (n < step.iRows) {
            int kind = draw ? draw(c) : 0;
            if (kind < 0 || kind >= kSymbolKindCount) {
                eng::log::error("DropCascade::refill: drawn kind %d for column %d is no symbol; kind 0 falls instead",
                                kind, c);
                kind = 0;
            }
            step.kinds[c][n++] = static_cast<uint8_t>(kind);
        }
    }
}
