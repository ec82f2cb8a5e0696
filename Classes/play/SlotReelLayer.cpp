/*
 * Builds and draws one reel: a strip of random symbols with the result in one block, and resting
 * sprites that show the result between spins. The strip is plain data; while the layer moves down,
 * update gives sprites to cells coming near and takes them from cells that have passed. After the
 * stop, copyFormCurrValidSymbol loads the same window into the resting sprites,
 * resetSpinAfterSymbolPos moves the layer back and cleanReelSymbolInfo discards the strip's
 * sprites. Big symbols are written over a finished strip, so each rebuild wipes them and they have
 * to be placed again.
 */
#include "play/SlotReelLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Log.h"
#include "data/DataCenter.h"
#include "nodes/Sprite.h"
#include "outcome/ProbabilityCtrl.h"
#include "outcome/RandomSource.h"
#include "render/Renderer.h"
#include "symbols/Config.h"
#include "symbols/GameLineLogic.h"

namespace {

bool fillersFromOne(TYPE_SLOT_GAME_MODE mode) {
    // Kind 0 is the big symbol there: never a filler.
    return mode == SLOT_MODE_BIG_SYMBOL || mode == SLOT_MODE_SQUARE || mode == SLOT_MODE_CHANGE_TO_WILD;
}

}  // namespace

SlotReelLayer* SlotReelLayer::create(const ReelServices& services, TYPE_SLOT_GAME_MODE mode, eng::Vec2 origin,
                                     int index) {
    auto* reel = new SlotReelLayer(services, mode, origin, index);
    reel->init();
    reel->autorelease();
    return reel;
}

SlotReelLayer::SlotReelLayer(const ReelServices& services, TYPE_SLOT_GAME_MODE mode, eng::Vec2 origin, int index)
    : m_s(services), m_mode(mode), m_origin(origin), m_index(std::clamp(index, 0, kReelCols - 1)) {
    if (index != m_index) eng::log::error("SlotReelLayer: reel %d outside 0..4; using reel %d", index, m_index);
}

bool SlotReelLayer::init() {
    eng::Layer::init();
    const Config& c = m_s.config;
    // At least one row keeps the division for m_cell valid, and the strip is never configured
    // shorter than one window.
    m_rows = std::clamp(c.getReelRowNum(), 1, kMaxReelRows);
    m_used = std::clamp(c.getSliderSymbolNum(), m_rows, kStripCells);
    m_width = c.getReelWidth();
    m_height = c.getReelHeigth();
    if (!(m_height > 0)) {
        m_height = static_cast<float>(m_rows) * c.getSymboleSize();
        eng::log::error("SlotReelLayer: no reel window height; using %.0f", m_height);
    }
    if (!(m_width > 0)) {
        m_width = c.getSymboleSize();
        eng::log::error("SlotReelLayer: no reel window width; using %.0f", m_width);
    }
    setContentSize(eng::Size(m_width, m_height));
    m_cell = m_height / static_cast<float>(m_rows);
    m_bigKind = c.getBigSymbolType();
    // The stop block has to be set before the strip is built, because buildStrip writes the result
    // into that block. The strip and the resting sprites both need m_cell as well.
    setValidSymbolLocation(m_s.lines.getReelActionLength(m_index));
    initSymbolReelRes(kBlocks);
    initValidSymbolCopy();
    return true;
}

// ---------------------------------------------------------------------------
// The strip

void SlotReelLayer::setValidSymbolLocation(int block) {
    // An unusable stop block becomes index + 2, so reel 0 stops on block 2 and reel 4 on block 6.
    if (block < 1 || block > kMaxStopBlock) {
        const int usual = m_index + 2;
        eng::log::warning("SlotReelLayer %d: stop block %d outside 1..%d; using %d", m_index, block, kMaxStopBlock,
                          usual);
        block = usual;
    }
    m_stopBlock = block;
}

// Block b starts at height H * (b + 1), so moving down by that much puts it in the window. With a
// height of 300 and stop block 2 the distance is -900.
float SlotReelLayer::getCurrActionSliderDistance() const { return -m_height * static_cast<float>(m_stopBlock + 1); }

// The same distance at a fixed speed: a reel stopping on block 5 runs twice as long as one
// stopping on block 2.
float SlotReelLayer::reelRunNormalTimeCalc() const { return m_height * static_cast<float>(m_stopBlock + 1) / kSpeed; }

// m_used can only shrink here, to the given number of blocks. This is also the build that sets the
// cell positions; later ones reuse them.
void SlotReelLayer::initSymbolReelRes(int blocks) {
    m_used = std::min(m_used, blocks * m_rows);
    buildStrip(true);
}

void SlotReelLayer::spinAfterGetAllSymbol() { buildStrip(false); }

void SlotReelLayer::buildStrip(bool first) {
    for (int k = 0; k < m_used; ++k) {
        const int block = k / m_rows;
        const int row = k % m_rows;
        reelSymbolInfoTag& cell = m_strip[static_cast<size_t>(k)];
        if (block == m_stopBlock) {
            ValidSymbolTag result;
            // The kind is asked for once per cell and stored in both m_window and the strip. It
            // can be random for a turned wild, so asking again later could make the resting symbol
            // differ from the one that rolled in.
            result.iSymbolType = static_cast<TAG_SYMBOL_TYPE>(resultKindForRow(row));
            result.pos = m_s.config.getCellPos(row, m_index);
            m_window[static_cast<size_t>(row)] = result;
            cell.stcSymbolInfo = m_s.config.seachSymbolTypeInfo(result);
        } else {
            cell.stcSymbolInfo = randomTableEntry(true);
        }
        cell.bDraw = true;
        cell.bBigSymbol = false;
        // Block 0 starts one window height up, because the resting sprites fill the window itself.
        // With 3 rows of 100, cell 4 is block 1, row 1, and its centre lies at 600 + 100 + 50 =
        // 750.
        if (first)
            cell.pos = eng::Vec2(
                m_width / 2, m_height * static_cast<float>(block + 1) + m_cell * static_cast<float>(row) + m_cell / 2);
    }
    // Remembers where the result was written; m_stopBlock may be set anew before the next build,
    // while big symbols must still be placed against this block.
    m_validIndex = m_stopBlock;
}

SymbolInfoTag SlotReelLayer::randomTableEntry(bool weighted) const {
    const Config& c = m_s.config;
    const std::vector<SymbolInfoTag>& table = c.getSymbolTypeInfo();
    const int count = c.getSymbolTypeNum();
    if (table.empty() || count <= 0) {
        // Shared by all reels, so the error is logged once and not for each cell.
        static bool said = false;
        if (!said) eng::log::error("SlotReelLayer: no symbol table; the reels show nothing");
        said = true;
        return SymbolInfoTag{};
    }
    // Where kind 0 is excluded the draw moves up by one, and the clamp below keeps it inside the
    // table: a count of 9 with 10 entries gives 1 to 9.
    size_t entry = RandomSource::below(static_cast<uint32_t>(count)) + (fillersFromOne(m_mode) ? 1u : 0u);
    entry = std::min(entry, table.size() - 1);
    // The first resting symbols use the plain draw. Strip cells go on to the probability control,
    // and the kind it answers for this reel is the one shown.
    if (!weighted) return table[entry];
    ValidSymbolTag kind;
    kind.iSymbolType =
        static_cast<TAG_SYMBOL_TYPE>(m_s.prob.invalidSpecSymbolProbCtrl(m_index, table[entry].iSymbolType));
    return c.seachSymbolTypeInfo(kind);
}

// The reels stop on the symbols the generator drew. A wild transformation
// of the change-to-wild modes has already written its wilds into the
// result, but the player sees them appear only when the presentation
// animates them, so until then a turned cell shows an ordinary symbol.
int SlotReelLayer::resultKindForRow(int row) const {
    const int kind = m_s.config.getCellKind(row, m_index);
    // Only a wild made by the transformation is disguised; a wild that was drawn keeps its kind.
    if (kind != SYMBOL_TYPE_WILD || !cellTurnedWild(row)) return kind;
    // Kind 0 never stands on a reel turned wild (it is the big symbol in mode 5).
    if (m_mode == SLOT_MODE_CHANGE_TO_SMALL_WILD) return static_cast<int>(RandomSource::below(9));
    return 1 + static_cast<int>(RandomSource::below(8));
}

bool SlotReelLayer::cellTurnedWild(int row) const {
    const GameLineLogic& lines = m_s.lines;
    if (m_mode == SLOT_MODE_CHANGE_TO_WILD || m_mode == SLOT_MODE_CHANGE_TO_BIG_WILD) {
        if (!lines.checkNextSpinEffectType(CHANGET_TO_WILD)) return false;
        const std::vector<int>& reels = m_s.prob.getChangeReelIdx();
        return std::find(reels.begin(), reels.end(), m_index) != reels.end();
    }
    if (m_mode == SLOT_MODE_CHANGE_TO_SMALL_WILD) {
        if (!lines.checkNextSpinEffectType(CHANGET_TO_MULTI_WILD)) return false;
        // This transformation turns single cells, so reel and row must both match, while the modes
        // above turn whole reels.
        for (const structChangeMultiWild& w : m_s.prob.getVecStructChangeMultiWild())
            if (w.iReel == m_index && w.iRow == row) return true;
    }
    return false;
}

const reelSymbolInfoTag& SlotReelLayer::getStripCell(int k) const {
    // Static, because the returned reference must stay valid after the call.
    static const reelSymbolInfoTag none{};
    return (k >= 0 && k < m_used) ? m_strip[static_cast<size_t>(k)] : none;
}

int SlotReelLayer::getStripKind(int k) const {
    // The -1 outside the strip lets detectInsertBigSymbol look past the end without a bounds check
    // of its own.
    return (k >= 0 && k < m_used) ? static_cast<int>(m_strip[static_cast<size_t>(k)].stcSymbolInfo.iSymbolType) : -1;
}

ValidSymbolTag SlotReelLayer::getWindowCell(int row) const {
    return (row >= 0 && row < m_rows) ? m_window[static_cast<size_t>(row)] : ValidSymbolTag{};
}

SymbolSpriteUnit* SlotReelLayer::getRestingSprite(int row) const {
    return (row >= 0 && row < m_rows) ? m_resting[static_cast<size_t>(row)].get() : nullptr;
}

SymbolSpriteUnit* SlotReelLayer::getMultiWildSprite(int row) const {
    return (row >= 0 && row < m_rows) ? m_multiWild[static_cast<size_t>(row)].get() : nullptr;
}

// ---------------------------------------------------------------------------
// Big symbols

SymbolInfoTag SlotReelLayer::bigSymbolEntry() const {
    SymbolInfoTag e;
    e.sSymbolName = m_s.config.getBigSymbolCCbName() + kBigLayoutSuffix;
    e.iSymbolType = static_cast<TAG_SYMBOL_TYPE>(m_bigKind);
    e.sIdleFrame = "idleframe";
    e.sActionFrame = "actionframe";
    e.sActionFrame1.clear();
    return e;
}

void SlotReelLayer::makeBigCells(int first) {
    const SymbolInfoTag big = bigSymbolEntry();
    // Only the first, lowest cell draws and carries the tall picture. The others take the big kind
    // too, so scans find the whole symbol, but they get no sprite. Cells beyond either end of the
    // strip are left out.
    for (int i = 0; i < m_rows; ++i) {
        const int k = first + i;
        if (k < 0) continue;
        if (k >= m_used) break;
        reelSymbolInfoTag& cell = m_strip[static_cast<size_t>(k)];
        cell.stcSymbolInfo = big;
        cell.bBigSymbol = i == 0;
        cell.bDraw = i == 0;
    }
}

void SlotReelLayer::coverValidBigSymbol() {
    // The offset counts rows from the bottom of the window, and a negative one starts below it.
    // With 3 rows, result block 2 and offset -1 the symbol takes cells 5 to 7 and shows in rows 0
    // and 1.
    m_bigOffset = m_s.prob.getCtrlBigSymLocalData(m_index);
    if (m_bigOffset == kNoBigSymbol) return;
    if (m_bigOffset <= -m_rows || m_bigOffset >= m_rows) {
        eng::log::error("SlotReelLayer %d: big symbol offset %d outside the window; not shown", m_index, m_bigOffset);
        m_bigOffset = kNoBigSymbol;
        return;
    }
    makeBigCells(m_validIndex * m_rows + m_bigOffset);
}

void SlotReelLayer::randomInvalidBigSymbol(int n) {
    // The highest start drawn is the last one that ends below the result block, and starts in
    // block 0 are refused in the loop. With 3 rows and result block 4, k is 0 to 9 and 3 to 9 are
    // usable; 9 covers cells 9 to 11. With result block 1 nothing can be placed.
    const uint32_t range = static_cast<uint32_t>(std::max(0, m_rows * (m_validIndex - 1) + 1));
    for (int placed = 0; placed < n; ++placed) {
        // The tries are limited because the strip may have no room left; fewer than n symbols then
        // appear.
        for (int attempt = 0; attempt < kBigSymbolTries; ++attempt) {
            const int k = static_cast<int>(RandomSource::below(range));
            if (k >= m_rows && detectInsertBigSymbol(k)) {
                makeBigCells(k);
                break;
            }
        }
    }
}

bool SlotReelLayer::detectInsertBigSymbol(int k) const {
    // The symbol would cover k to k + R - 1, R being the row count; the scan adds R - 1 cells
    // below and R above to keep big symbols apart. For k = 6 and 3 rows it checks cells 4 to 11.
    for (int j = k - m_rows + 1; j <= k + 2 * m_rows - 1; ++j)
        if (getStripKind(j) == m_bigKind) return false;
    return true;
}

int SlotReelLayer::getValidBigSymbolLcoal() const {
    auto isBig = [this](int row) {
        return static_cast<int>(m_window[static_cast<size_t>(row)].iSymbolType) == m_bigKind;
    };
    // A symbol in row 0 may reach below the window, so its offset follows from where it ends: with
    // 3 rows, big cells in rows 0 and 1 give 2 - 3 = -1. A window full of big cells gives 0.
    if (isBig(0)) {
        for (int j = 1; j < m_rows; ++j)
            if (!isBig(j)) return j - m_rows;
        return 0;
    }
    // Otherwise the first big row is the symbol's bottom, and its top lies above the window.
    for (int i = 1; i < m_rows; ++i)
        if (isBig(i)) return i;
    return kNoBigSymbol;
}

// ---------------------------------------------------------------------------
// Sprites

SymbolPicture SlotReelLayer::cellPicture() const {
    SymbolPicture p;
    const float side = std::min(m_width, m_s.config.getSymboleSize());
    p.box = eng::Size(side, side);
    return p;
}

// A reel-high picture standing on the node's origin, with the cell gap
// kept free above and below.
SymbolPicture SlotReelLayer::tallPicture(const std::string& file) const {
    SymbolPicture p;
    // With a window of 330, 3 rows and symbols of 100 the gap is 10, so the picture is 320 high
    // and starts 5 above the origin.
    const float symbol = std::min(m_cell, m_s.config.getSymboleSize());
    const float gap = m_cell - symbol;
    p.sFile = file;
    p.box = eng::Size(std::min(m_width, symbol), m_height - gap);
    p.anchor = eng::Vec2(0.5f, 0);
    p.offset = eng::Vec2(0, gap / 2);
    return p;
}

void SlotReelLayer::initValidSymbolCopy() {
    // These sprites are kept and reloaded for later results. Other methods use them without a null
    // check, so each row needs one.
    for (int row = 0; row < m_rows; ++row) {
        SymbolSpriteUnit* unit = SymbolSpriteUnit::create(randomTableEntry(false), cellPicture());
        unit->setPosition(m_width / 2, m_cell * static_cast<float>(row) + m_cell / 2);
        addChild(unit);
        m_resting[static_cast<size_t>(row)] = unit;
        registerSprite(unit, row);
    }
}

void SlotReelLayer::registerSprite(SymbolSpriteUnit* unit, int row) { m_s.data.pushSprite(unit, m_index, row); }

SymbolSpriteUnit* SlotReelLayer::makeCellSprite(const reelSymbolInfoTag& cell) {
    SymbolSpriteUnit* unit = SymbolSpriteUnit::create(
        cell.stcSymbolInfo, cell.bBigSymbol ? tallPicture(m_s.config.getBigSymbolCCbName() + ".png") : cellPicture());
    // A big symbol stands on the bottom edge of its first cell.
    unit->setPosition(cell.pos.x, cell.bBigSymbol ? cell.pos.y - m_cell / 2 : cell.pos.y);
    addChild(unit);
    return unit;
}

void SlotReelLayer::initSymbolToFIFO() {
    // Gives sprites to block 0, which waits just above the window, before the reel moves.
    // m_pushIndex counts cells, not sprites, so undrawn cells are included.
    for (int k = 0; k < m_rows && k < m_used; ++k) {
        const reelSymbolInfoTag& cell = m_strip[static_cast<size_t>(k)];
        if (!cell.bDraw) continue;
        m_drawList.emplace_back(k, makeCellSprite(cell));
    }
    m_pushIndex = std::min(m_rows, m_used);
}

void SlotReelLayer::startRunning() { scheduleUpdate(); }

void SlotReelLayer::update(float) {
    // The layer rests at 0 and runs downwards, so the size of its y is the distance travelled.
    const float d = std::fabs(getPositionY());
    ctrlPushSymbolToFIFO(d);
    ctrlPopSymbolForFIFO(d);
}

// Cells get a sprite once they come within one window height above the window.
void SlotReelLayer::ctrlPushSymbolToFIFO(float d) {
    const float c = m_cell;
    // Cell k has its bottom edge at H + c * k - d and is due once that falls under 2H. With H =
    // 300, c = 100, m_pushIndex = 3 and d = 250, n is floor(2.5 + 1) = 3, so one long frame still
    // adds cells 3, 4 and 5.
    if (!(c * static_cast<float>(m_pushIndex) - d - m_height < 0)) return;
    const int n = static_cast<int>(std::floor((d + m_height - c * static_cast<float>(m_pushIndex)) / c + 1));
    for (int i = 0; i < n; ++i, ++m_pushIndex) {
        if (m_pushIndex >= m_used) continue;
        const reelSymbolInfoTag& cell = m_strip[static_cast<size_t>(m_pushIndex)];
        if (!cell.bDraw) continue;
        m_drawList.emplace_back(m_pushIndex, makeCellSprite(cell));
    }
}

// And lose it once it is one window height below.
void SlotReelLayer::ctrlPopSymbolForFIFO(float d) {
    const float c = m_cell;
    // Waiting a full window height matters for big symbols: they stand on their lowest cell and
    // are up to H tall, so earlier removal would take them away in view. With H = 300, c = 100 and
    // d = 650, cell 0 has its bottom at -350 and goes.
    const float over = d - 2 * m_height - c * static_cast<float>(m_popIndex);
    if (!(over > 0)) return;
    const int n = static_cast<int>(std::floor(over / c)) + 1;
    for (int i = 0; i < n; ++i, ++m_popIndex) {
        // The front of m_drawList must belong to the cell at m_popIndex, which holds because
        // pushing and popping skip the same undrawn cells. Changing bDraw while sprites are listed
        // would remove the wrong one.
        if (m_popIndex >= m_used || !m_strip[static_cast<size_t>(m_popIndex)].bDraw) continue;
        if (m_drawList.empty()) continue;
        m_drawList.front().second->removeFromParent();
        m_drawList.pop_front();
    }
}

void SlotReelLayer::clearCopyBigSymbolContent() {
    if (m_bigSprite) {
        m_bigSprite->removeFromParent();
        m_bigSprite.reset();
    }
    for (auto& wild : m_multiWild) {
        if (!wild) continue;
        wild->removeFromParent();
        wild.reset();
    }
    // Brings back rows hidden by a big symbol or a reel-high wild.
    for (int row = 0; row < m_rows; ++row) m_resting[static_cast<size_t>(row)]->setVisible(true);
}

void SlotReelLayer::copyFormCurrValidSymbol() {
    // The place is worked out from the kinds in m_window, not from m_bigOffset.
    const int g = getValidBigSymbolLcoal();
    auto show = [this](int row) {
        SymbolSpriteUnit* unit = m_resting[static_cast<size_t>(row)].get();
        unit->reLoadeSymbolSprite(m_s.config.seachSymbolTypeInfo(m_window[static_cast<size_t>(row)]), cellPicture());
        unit->setVisible(true);
        registerSprite(unit, row);
    };
    if (g == kNoBigSymbol) {
        for (int row = 0; row < m_rows; ++row) show(row);
        return;
    }
    m_bigSprite = SymbolSpriteUnit::create(bigSymbolEntry(), tallPicture(m_s.config.getBigSymbolCCbName() + ".png"));
    // A negative g puts the sprite's foot below the window, where visit clips it.
    m_bigSprite->setPosition(m_width / 2, static_cast<float>(g) * m_cell);
    addChild(m_bigSprite.get(), kBigSymbolZ);
    // g <= 0: the big symbol covers rows 0 .. R + g - 1; g >= 1: rows g .. R - 1.
    const int from = g <= 0 ? 0 : g;
    const int to = g <= 0 ? m_rows + g : m_rows;
    for (int row = 0; row < m_rows; ++row) {
        if (row >= from && row < to) {
            m_resting[static_cast<size_t>(row)]->setVisible(false);
            // Every covered row is registered with the one big sprite, so the grid does not point
            // to a hidden one.
            registerSprite(m_bigSprite.get(), row);
        } else {
            show(row);
        }
    }
}

// The resting sprites travelled down with the layer; at zero they fill the window again and the
// strip stands above it.
void SlotReelLayer::resetSpinAfterSymbolPos() { setPosition(0, 0); }

void SlotReelLayer::cleanReelSymbolInfo() {
    // No update may run between emptying the list and the next initSymbolToFIFO, since it would
    // push cells from index 0 itself.
    unscheduleUpdate();
    for (auto& [cell, unit] : m_drawList) unit->removeFromParent();
    m_drawList.clear();
    m_pushIndex = 0;
    m_popIndex = 0;
}

// ---------------------------------------------------------------------------
// Wild transformations (the win presentation calls these on a resting reel)

void SlotReelLayer::setChangeWildAnmia() {
    const std::string& theme = m_s.sLevelName;
    // Every theme without a reel-high wild shows the wild in each cell.
    if (theme != "Arab") {
        const SymbolInfoTag wild = m_s.config.getSymbolTypeByEnumSymbolType(m_s.config.getWildType());
        // Neither branch touches m_window, so the wilds last until copyFormCurrValidSymbol reloads
        // the resting sprites.
        for (int row = 0; row < m_rows; ++row) {
            m_resting[static_cast<size_t>(row)]->reLoadeSymbolSprite(wild);
            registerSprite(m_resting[static_cast<size_t>(row)].get(), row);
        }
    } else {
        // One reel-high wild: row 0's sprite carries it, the others hide.
        SymbolInfoTag tall;
        tall.sSymbolName = "Socre_" + theme + "_10";
        tall.iSymbolType = SYMBOL_TYPE_WILD;
        SymbolPicture picture = tallPicture("Socre_" + theme + "_Wild.png");
        picture.offset.y -= m_cell / 2;  // row 0's sprite sits at the middle of the bottom cell
        for (int row = 0; row < m_rows; ++row) {
            SymbolSpriteUnit* unit = m_resting[static_cast<size_t>(row)].get();
            unit->reLoadeSymbolSprite(tall, row == 0 ? picture : cellPicture());
            if (row > 0) unit->setVisible(false);
            registerSprite(m_resting[0].get(), row);
        }
    }
}

void SlotReelLayer::setChangeSmallMultiWild(int row, int multiplier) {
    if (row < 0 || row >= m_rows) {
        eng::log::error("SlotReelLayer %d: multiplier wild for row %d outside the window", m_index, row);
        return;
    }
    const std::string& theme = m_s.sLevelName;
    SymbolInfoTag wild;
    wild.sSymbolName = theme + "_wild";
    wild.iSymbolType = SYMBOL_TYPE_WILD;
    SymbolPicture picture = cellPicture();
    picture.sFile = m_s.config.getSymbolTypeByEnumSymbolType(SYMBOL_TYPE_WILD).sSymbolName + ".png";
    auto& slot = m_multiWild[static_cast<size_t>(row)];
    // A second wild for the same row replaces the first. The resting sprite stays in place, and
    // clearCopyBigSymbolContent later removes the wild.
    if (slot) slot->removeFromParent();
    slot = SymbolSpriteUnit::create(wild, picture);
    slot->setPosition(m_resting[static_cast<size_t>(row)]->getPosition());
    addChild(slot.get(), kMultiWildZ, kMultiWildTag);
    // A multiplier of 3 loads the theme's "_x3.png" into the number sprite; a layout without that
    // sprite is left as it is.
    if (eng::Node* layout = slot->getLayoutNode())
        if (auto* number = dynamic_cast<eng::Sprite*>(layout->getChildByTag(kMultiNumberTag)))
            number->initWithFile(theme + "_x" + std::to_string(multiplier) + ".png");
    registerSprite(slot.get(), row);
}

// ---------------------------------------------------------------------------

// Only the reel window shows the strip: the frame's own box.
void SlotReelLayer::visit(eng::Renderer& r, const eng::DrawState& parent) {
    if (!isVisible()) return;
    // The box uses the parent's transform because this layer's own position moves with the strip,
    // and the clip has to stay on the frame.
    r.pushScissor(parent.world.applyBounds(eng::Rect(0, 0, m_width, m_height)));
    eng::Layer::visit(r, parent);
    r.popScissor();
}
