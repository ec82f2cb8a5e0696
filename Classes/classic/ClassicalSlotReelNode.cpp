/*
 * Shows a spin by sliding a strip of symbols behind a fixed window three rows high: position p
 * lies at the window's bottom when the strip's y is -p * interval. spinCallBeforeEnd() must come
 * first, as it lays the result on the strip and sets m_stop; startSpin() then runs there, and
 * runNudge() shifts the rested reel. The running action and quickStop() both finish in arrived(),
 * which reports the stop once. m_stop is the target, so during a run it differs from what is
 * visible.
 */
#include "classic/ClassicalSlotReelNode.h"

#include <cmath>

#include "base/Log.h"
#include "classic/ClassicalSymbolSpriteUnit.h"
#include "frame/SoundEffectControl.h"
#include "nodes/ClippingRectangleNode.h"
#include "nodes/LayerColor.h"
#include "outcome/RandomSource.h"
#include "scene/Actions.h"

namespace {
// True for a wild that also covers the positions directly below and above it.
bool fills(const SymbolInfo& s) { return s.iSymbolType == CLASSICAL_SYMBOL_WILD && s.stcWildInfo.bWildFill; }
constexpr int kRunTag = 77;
}  // namespace

ClassicalSlotReelNode* ClassicalSlotReelNode::create(int reel, float width, float interval,
                                                     const std::vector<SymbolInfo>& symbols, int ordinary) {
    auto* r = eng::createAutoreleased<ClassicalSlotReelNode>();
    if (!r) return nullptr;
    r->m_reel = reel;
    r->m_width = width;
    r->m_interval = interval;
    r->m_symbols = symbols;
    r->m_ordinary = ordinary;
    r->m_sprites.assign(kStripSize, nullptr);
    const float height = 3 * interval;
    r->addChild(eng::LayerColor::create(eng::Color4B(250, 246, 236, 255), width, height));
    auto* clip = eng::ClippingRectangleNode::create(eng::Rect(0, 0, width, height));
    r->addChild(clip);
    r->m_strip = eng::Node::create();
    clip->addChild(r->m_strip);
    r->randomAllSymbols();
    return r;
}

SymbolInfo ClassicalSlotReelNode::getSymbolInfoByRandom() const {
    const int n = static_cast<int>(m_symbols.size());
    const int m = m_ordinary;
    if (n == 0) return SymbolInfo();
    // With 10 symbols, 8 of them ordinary, span is 10 + 3 * 7 = 31. Draws 0..27 divided by 4 give
    // symbols 0..6, four chances each; draws 28..30 less 21 give 7..9, one chance each.
    const int span = m > 0 ? n + 3 * (m - 1) : n;
    const int r = static_cast<int>(RandomSource::below(static_cast<uint32_t>(span)));
    const int x = (m > 0 && r < 4 * (m - 1)) ? r / 4 : (m > 0 ? r - 3 * (m - 1) : r);
    // Reached when m_ordinary exceeds the number of symbols: 2 symbols with 4 ordinary give span
    // 11, and a draw of 10 gives index 2.
    if (x < 0 || x >= n) {
        ENG_ASSERT(false, "x 越界！！");
        return m_symbols.back();
    }
    return m_symbols[static_cast<size_t>(x)];
}

void ClassicalSlotReelNode::setPos(int pos, const SymbolInfo& s) {
    // Ignoring positions off the strip lets placeFill() write both neighbours unchecked: at
    // position 29 the copy for 30 is dropped.
    if (pos < 0 || pos >= kStripSize) return;
    ClassicalSymbolSpriteUnit*& unit = m_sprites[static_cast<size_t>(pos)];
    if (s.iSymbolType == CLASSICAL_SYMBOL_NULL || s.iSymbolType == CLASSICAL_SYMBOL_UNSET) {
        if (unit) unit->removeFromParent();
        // The strip node holds the sprite and m_sprites only points to it, so the pointer must be
        // cleared along with the removal.
        unit = nullptr;
        return;
    }
    if (!unit) {
        unit = ClassicalSymbolSpriteUnit::create(s, std::min(m_width, m_interval * 1.25f));
        unit->setPosition({m_width / 2, (static_cast<float>(pos) + 0.5f) * m_interval});
        m_strip->addChild(unit);
    } else {
        unit->setSymbol(s);
    }
    unit->setStripPos(pos);
}

void ClassicalSlotReelNode::placeFill(int pos) {
    const SymbolInfo s = symbolAt(pos);
    if (fills(s)) {
        setPos(pos - 1, s);
        setPos(pos + 1, s);
    }
}

void ClassicalSlotReelNode::randomAllSymbols() {
    for (int p = 1; p < kStripSize; p += 2) {
        // At stop 0 the window covers positions 0..2, so the last symbol starts in the middle row.
        const SymbolInfo s = p == 1 && !m_symbols.empty() ? m_symbols.back() : getSymbolInfoByRandom();
        setPos(p, s);
    }
    for (int p = 0; p < kStripSize; p += 2) setPos(p, SymbolInfo());
    m_stop = 0;
    m_strip->setPosition({0, 0});
}

SymbolInfo ClassicalSlotReelNode::symbolAt(int pos) const {
    if (pos < 0 || pos >= kStripSize || !m_sprites[static_cast<size_t>(pos)]) return SymbolInfo();
    return m_sprites[static_cast<size_t>(pos)]->getInfo();
}

ClassicalSymbolSpriteUnit* ClassicalSlotReelNode::spriteAt(int pos) const {
    return pos >= 0 && pos < kStripSize ? m_sprites[static_cast<size_t>(pos)] : nullptr;
}

void ClassicalSlotReelNode::spinCallBeforeEnd(const SymbolInfo (&column)[3], int stop, int nudge) {
    // Keeps the stop within 2..24, which leaves strip positions below and above the window for the
    // neighbours and the nudge.
    stop = std::max(2, std::min(stop, kStripSize - 6));
    // The window as it rests goes to the bottom of the strip (same parity),
    // so the reel runs the whole way up to its new stop.
    const int base = m_stop % 2 == 0 ? 0 : 1;
    // Copied before the strip is cleared. For an old stop of 17 the base is 1, and rows 17..19
    // move to 1..3; the strip's offset moves along below, so the picture does not jump.
    SymbolInfo window[3] = {symbolAt(m_stop), symbolAt(m_stop + 1), symbolAt(m_stop + 2)};
    for (int p = 0; p < kStripSize; ++p) setPos(p, SymbolInfo());
    for (int row = 0; row < 3; ++row) setPos(base + row, window[row]);
    for (int p = 1; p < kStripSize; p += 2)
        if (p < base || p > base + 2) setPos(p, getSymbolInfoByRandom());
    // Only wilds clear of both windows spread, so no copy overwrites the old window or the result:
    // with base 0 and stop 10, positions 5, 7 and 15 upward qualify.
    for (int p = 1; p < kStripSize; p += 2)
        if (p > base + 3 && (p < stop - 1 || p > stop + 3)) placeFill(p);
    m_strip->setPosition({0, -static_cast<float>(base) * m_interval});
    // The result, and nothing in its gaps.
    for (int row = 0; row < 3; ++row) setPos(stop + row, column[row]);
    // For an odd stop these two are gaps that a nearby wild may have filled: at stop 11, the wild
    // at 9 writes to 10 and the one at 15 to 14. For an even stop they hold symbols and stay.
    if (stop % 2 == 1) {
        setPos(stop - 1, SymbolInfo());
        setPos(stop + 3, SymbolInfo());
    }
    if (column[1].iSymbolType != CLASSICAL_SYMBOL_NULL) placeFill(stop + 1);
    m_stop = stop;
    m_nudge = nudge;
}

void ClassicalSlotReelNode::startSpin(float delay, std::function<void()> stopped) {
    m_stopped = std::move(stopped);
    m_running = true;
    // Makes the run's speed constant at 3000 units a second: from base 0 to stop 24 with an
    // interval of 100 it is 2400 units, or 0.8 s.
    const float distance = std::fabs(m_strip->getPosition().y + static_cast<float>(m_stop) * m_interval);
    auto* run =
        eng::Sequence::create({eng::DelayTime::create(delay), eng::JumpBy::create(0.2f, {0, 0}, 20, 1),
                               eng::MoveTo::create(distance / 3000.0f, {0, -static_cast<float>(m_stop) * m_interval}),
                               eng::JumpBy::create(0.2f, {0, 0}, 0, 1), eng::CallFunc::create([this] { arrived(); })});
    run->setTag(kRunTag);
    m_strip->runAction(run);
}

void ClassicalSlotReelNode::arrived() {
    if (!m_running) return;
    m_running = false;
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kStopSound);
    // Moved to a local first, so the callback may start another spin and set a new m_stopped while
    // it runs.
    if (auto fn = std::move(m_stopped)) fn();
}

void ClassicalSlotReelNode::quickStop() {
    if (!m_running) return;
    // Without this the sequence would go on moving the strip after it has been placed.
    m_strip->stopAllActions();
    m_strip->setPosition({0, -static_cast<float>(m_stop) * m_interval});
    arrived();
}

// m_nudge is not cleared here, so call this once per loaded result; a second call would shift the
// reel again.
bool ClassicalSlotReelNode::runNudge() {
    if (m_nudge == 0) return false;
    const int to = m_stop + m_nudge;
    // Set before the movement, so shownRow() already gives the rows after the nudge: from stop 11
    // a nudge of -1 gives rows 10..12, with the symbol at 11 in the middle.
    m_stop = to;
    placeFill(to + 1);
    m_strip->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.1f), eng::MoveTo::create(0.2f, {0, -static_cast<float>(to) * m_interval}),
         eng::CallFunc::create([] { SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kNudgeSound); })}));
    return true;
}
