/*
 * Animates one column of symbols through chains of timed actions whose last step calls back into
 * the column. In a drop, moveSprites empties the window and reloads the sprites above it, then
 * dropSprite brings them down. In an explosion, removeSprite shrinks the given rows, repiarSprite
 * swaps each for a new sprite at the end of the list, and fillSprite slides the list into place.
 * Completion is reported to the controller by one chosen sprite of one chosen column, so the
 * timings must keep that sprite the last to finish. List order is row order throughout, and the
 * sprite grid is updated after it changes.
 */
#include "play/DDSlotReelNode.h"

#include <algorithm>

#include "base/Log.h"
#include "data/DataCenter.h"
#include "frame/SoundEffectControl.h"
#include "layout/LayoutAnimationManager.h"
#include "layout/LayoutReader.h"
#include "outcome/RandomSource.h"
#include "outcome/SpinRound.h"
#include "play/SlotGameModeTwo.h"
#include "render/Renderer.h"
#include "scene/ActionEase.h"
#include "scene/Actions.h"
#include "scene/Director.h"
#include "symbols/Config.h"

namespace {
constexpr float kLandJumpTime = 0.3f;
constexpr float kLandJumpHeight = 30.0f;
constexpr float kSettleJumpTime = 0.1f;
constexpr float kSettleJumpHeight = 10.0f;
}  // namespace

DDSlotReelNode* DDSlotReelNode::createInGame(SlotGameModeTwo* controller, eng::Vec2 origin, int column,
                                             const ReelServices& services) {
    auto* node = new DDSlotReelNode(controller, origin, column, services);
    node->init();
    node->autorelease();
    return node;
}

DDSlotReelNode::DDSlotReelNode(SlotGameModeTwo* controller, eng::Vec2 origin, int column, const ReelServices& services)
    : m_controller(controller), m_origin(origin), m_column(column), m_s(services) {}

DDSlotReelNode::~DDSlotReelNode() {
    // The running actions hold a plain pointer to this column, so they are stopped in case a
    // sprite outlives it.
    for (auto& s : m_sprites)
        if (s) s->stopAllActions();
}

bool DDSlotReelNode::init() {
    eng::Node::init();
    setTag(m_column);
    // At least one row, so the division below is defined, and no more than the grid has room for.
    // A height of 300 with 3 rows gives cells of 100 and resting centres at 50, 150 and 250.
    m_rows = std::clamp(m_s.config.getReelRowNum(), 1, kMaxReelRows);
    m_width = m_s.config.getReelWidth();
    m_height = m_s.config.getReelHeigth();
    m_cell = m_height / static_cast<float>(m_rows);
    setContentSize(eng::Size(m_width, m_height));
    // Keeps the random bound above zero even when no symbol types are configured.
    const int count = std::max(1, m_s.config.getSymbolTypeNum());
    for (int row = 0; row < m_rows; ++row) {
        // Random symbols fill the window until the first drop reloads the sprites with a result.
        SymbolSpriteUnit* unit = makeSprite(static_cast<int>(RandomSource::below(static_cast<uint32_t>(count))));
        unit->setPosition(restingCentre(row));
        m_sprites.emplace_back(unit);
    }
    registerSprites();
    return true;
}

eng::Vec2 DDSlotReelNode::restingCentre(int row) const {
    return eng::Vec2(m_width / 2, m_cell * static_cast<float>(row) + m_cell / 2);
}

SymbolPicture DDSlotReelNode::cellPicture() const {
    SymbolPicture p;
    // The box is square and never wider than the column.
    const float side = std::min(m_width, m_s.config.getSymboleSize());
    p.box = eng::Size(side, side);
    return p;
}

SymbolSpriteUnit* DDSlotReelNode::makeSprite(int kind) {
    SymbolSpriteUnit* unit = SymbolSpriteUnit::create(m_s.config.getSymbolTypeByEnumSymbolType(kind), cellPicture());
    addChild(unit);
    return unit;
}

// The top of the visible area, in the column's space, with half a cell
// more so a reloaded sprite starts out of sight.
float DDSlotReelNode::aboveWindow() const {
    const float visible = eng::Director::getInstance()->getVisibleSize().height;
    const float top = convertToNodeSpace(eng::Vec2(0, visible)).y;
    // With a column 300 high, cells of 100 and the screen's top at 420 in column space, sprites
    // start at 470. The column's own height is the lower bound, so they start above its window
    // even if the screen's top lies lower.
    return std::max(top, m_height) + m_cell / 2;
}

void DDSlotReelNode::registerSprites() {
    // Runs over the grid's full height, not just m_rows, so entries past this column's list are
    // set to null instead of keeping old sprites.
    for (int row = 0; row < kMaxReelRows; ++row) {
        SymbolSpriteUnit* unit = row < m_rows && static_cast<size_t>(row) < m_sprites.size()
                                     ? m_sprites[static_cast<size_t>(row)].get()
                                     : nullptr;
        m_s.data.pushSprite(unit, m_column, row);
    }
}

void DDSlotReelNode::unregisterSprites() {
    for (int row = 0; row < kMaxReelRows; ++row) {
        const eng::Ref* held = m_s.data.getSprite(m_column, row);
        // Clears an entry only if it still points at one of this column's sprites, so one
        // registered since by another column object stays.
        for (const auto& s : m_sprites)
            if (held && held == static_cast<const eng::Ref*>(s.get())) m_s.data.pushSprite(nullptr, m_column, row);
    }
}

// ---------------------------------------------------------------------------
// A drop

void DDSlotReelNode::moveSprites() {
    // Sprite k is gone after 0.1 k + 0.08 (k + 1) s: 0.08, 0.26 and 0.44 s for three rows. The top
    // row is therefore the last to be reloaded. The target lies one cell below the window's bottom
    // edge, which puts the whole cell out of view.
    for (int k = 0; k < static_cast<int>(m_sprites.size()); ++k) {
        SymbolSpriteUnit* s = m_sprites[static_cast<size_t>(k)].get();
        s->stopAllActions();
        s->runAction(eng::Sequence::create(
            eng::DelayTime::create(kLeaveWait * static_cast<float>(k)),
            eng::MoveTo::create(kLeaveStep * static_cast<float>(k + 1), eng::Vec2(m_width / 2, -m_cell)),
            eng::CallFunc::create([this, k] { setSpriteFrameAndPos(k); })));
    }
}

void DDSlotReelNode::setSpriteFrameAndPos(int row) {
    if (row < 0 || static_cast<size_t>(row) >= m_sprites.size()) return;
    SymbolSpriteUnit* s = m_sprites[static_cast<size_t>(row)].get();
    s->setPosition(m_width / 2, aboveWindow());
    // The kind is read from the config's grid at this moment, so the new result must be stored
    // there before the first sprite has left.
    s->reLoadeSymbolSprite(m_s.config.getSymbolTypeByEnumSymbolType(m_s.config.getCellKind(row, m_column)),
                           cellPicture());
    // The top sprite of the last column stands for the whole window: its reload tells the
    // controller to go on. This relies on the last column starting no earlier than the others.
    if (m_column == kReelCols - 1 && row == m_rows - 1 && m_controller) m_controller->spinReelByTag();
}

void DDSlotReelNode::dropSprite() {
    registerSprites();
    // Sprite k needs 0.2 k + 0.08 (rows - k) s to fall and 0.4 s for two bounces: 0.64, 0.76 and
    // 0.88 s for three rows. Each row ends 0.12 s after the one beneath, so the top row finishes
    // last. The bounces have no net displacement and leave the sprite on its resting centre.
    for (int k = 0; k < static_cast<int>(m_sprites.size()); ++k) {
        SymbolSpriteUnit* s = m_sprites[static_cast<size_t>(k)].get();
        s->runAction(
            eng::Sequence::create(eng::DelayTime::create(kFallWait * static_cast<float>(k)),
                                  eng::CallFunc::create([this, k] { playReelDownMusic(k); }),
                                  eng::MoveTo::create(kFallStep * static_cast<float>(m_rows - k), restingCentre(k)),
                                  eng::JumpBy::create(kLandJumpTime, eng::Vec2(0, 0), kLandJumpHeight, 1),
                                  eng::JumpBy::create(kSettleJumpTime, eng::Vec2(0, 0), kSettleJumpHeight, 1),
                                  eng::CallFunc::create([this, k] { symbolDropDown(k); })));
    }
    m_lowestRemoved = 0;
}

void DDSlotReelNode::symbolDropDown(int row) {
    // Mirrors the reload signal: one call per drop, from the top row of the last column.
    if (m_column == kReelCols - 1 && row == m_rows - 1 && m_controller) m_controller->reelSpinOver();
}

void DDSlotReelNode::playReelDownMusic(int row) {
    // One sound per column however many rows move. A drop plays it as the top row starts to fall,
    // a refill once that row has come down.
    if (row == m_rows - 1) m_s.sound.playEffectMusic(kLandSound);
}

// ---------------------------------------------------------------------------
// An explosion

void DDSlotReelNode::removeSprite(const std::vector<int>& rows) {
    if (rows.empty()) return;
    // Relies on the ascending order: the first entry is the lowest row, from which fillSprite
    // starts moving sprites.
    m_lowestRemoved = rows.front();
    m_refilled = 0;
    // The sprites by row now: the list changes while they go.
    std::vector<eng::RefPtr<SymbolSpriteUnit>> going;
    for (int row : rows)
        if (row >= 0 && static_cast<size_t>(row) < m_sprites.size())
            going.push_back(m_sprites[static_cast<size_t>(row)]);
    for (size_t j = 0; j < going.size(); ++j) {
        SymbolSpriteUnit* s = going[j].get();
        // Judged among the sprites actually found, so rows outside the list cannot take the place
        // of the one that triggers the refill.
        const bool last = j + 1 == going.size();
        s->runAction(eng::Sequence::create(eng::DelayTime::create(kExplodeWait + kExplodeStep * static_cast<float>(j)),
                                           eng::CallFunc::create([this, s] { addExplode(s); }),
                                           eng::EaseBackIn::create(eng::ScaleTo::create(kShrinkTime, 0)),
                                           eng::CallFunc::create([this, s, last] {
                                               // repiarSprite drops the list's reference and
                                               // detaches the sprite while its own action is still
                                               // running; this reference keeps it alive until the
                                               // callback ends.
                                               eng::RefPtr<SymbolSpriteUnit> keep(s);
                                               repiarSprite(s);
                                               if (last) fillSprite();
                                           })));
    }
}

void DDSlotReelNode::addExplode(SymbolSpriteUnit* sprite) {
    m_s.sound.playEffectMusic(kBombSound);
    // Rows explode 0.1 s apart, so effects of the previous row may still be playing; they are
    // cleared first and the tags again name one pair.
    removeExplode();
    const std::string explode = m_s.data.getCurrFallModeExplodeCCB();
    const std::string smoke = m_s.data.getCurrFallModeSmokeCCB();
    auto add = [this, sprite](const std::string& file, int z, int tag) {
        if (file.empty()) return;
        eng::LayoutReader reader;
        eng::Node* fx = reader.readNodeGraphFromFile(file, nullptr);
        if (!fx) {
            eng::log::error("DDSlotReelNode: no layout %s; the symbol goes without it", file.c_str());
            return;
        }
        fx->setPosition(sprite->getPosition());
        addChild(fx, z, tag);
        // Whichever layout completes first removes both, the smoke together with the explosion.
        if (eng::LayoutAnimationManager* anim = eng::LayoutAnimationManager::forNode(fx))
            anim->setAnimationCompletedCallback([this] { removeExplode(); });
    };
    add(explode, kExplodeZ, kExplodeTag);
    add(smoke, kSmokeZ, kSmokeTag);
}

void DDSlotReelNode::removeExplode() {
    // Removed from the frame loop after the callback returns: the layouts
    // must outlive their own completion call.
    for (int tag : {kExplodeTag, kSmokeTag})
        if (eng::Node* fx = getChildByTag(tag)) {
            // The removal waits for the action to run, so the tag is dropped now; a lookup in the
            // meantime then finds the next pair, not this one.
            fx->setTag(-1);
            fx->runAction(eng::RemoveSelf::create());
        }
}

void DDSlotReelNode::repiarSprite(SymbolSpriteUnit* sprite) {
    auto it = std::find_if(m_sprites.begin(), m_sprites.end(), [sprite](const auto& s) { return s.get() == sprite; });
    if (it == m_sprites.end()) return;
    sprite->stopAllActions();
    eng::RefPtr<SymbolSpriteUnit> keep = *it;
    // Erasing shifts the rows above down by one, and the new sprite is appended at the top. With
    // A, B, C and rows 0 and 2 exploding, the list becomes B, C, D and then B, D, E.
    m_sprites.erase(it);
    sprite->removeFromParent();
    // The kinds of the refill were drawn when the explosion was presented:
    // the new ones lie above the survivors, in the order they were drawn.
    const DropCascade::Step& step = m_s.round.dropStep();
    const int removed = static_cast<int>(step.removedRows(m_column).size());
    // The row the new sprite will have once all removals are done. With 3 rows and 2 removed, the
    // first gets slot 1 and the second slot 2, matching D and E in the final list. The round's
    // current step must stay the same until the last removal, since the count and the kinds are
    // read from it each time.
    const int slot = m_rows - removed + static_cast<int>(m_refilled);
    ++m_refilled;
    const int kind = slot >= 0 && slot < m_rows ? step.kinds[m_column][slot] : m_s.config.getCellKind(slot, m_column);
    SymbolSpriteUnit* fresh = makeSprite(kind);
    fresh->setPosition(m_width / 2, aboveWindow());
    m_sprites.emplace_back(fresh);
    registerSprites();
}

void DDSlotReelNode::fillSprite() {
    const int lowest = m_lowestRemoved;
    // Rows below the lowest removed one have lost nothing beneath them and stay where they are.
    for (int k = static_cast<int>(m_sprites.size()) - 1; k >= lowest; --k) {
        SymbolSpriteUnit* s = m_sprites[static_cast<size_t>(k)].get();
        s->stopAllActions();
        // Writes the settled symbol back to the config's grid, so that it matches the sprites
        // after the rows have shifted.
        m_s.config.saveSelValidSymbolType(k, m_column, s->getSymbolType());
        // The two kFallStep parts add up to the same time for each row, so row k lands 0.1 s after
        // the row beneath. With 3 rows and lowest row 1, row 1 lands after 0.26 s and row 2 after
        // 0.36 s, before the bounces.
        s->runAction(eng::Sequence::create(
            eng::DelayTime::create(static_cast<float>(k - lowest) * kFallStep + static_cast<float>(k) * kRefillRowWait),
            eng::MoveTo::create(kFallStep * static_cast<float>(m_rows - k), restingCentre(k)),
            eng::CallFunc::create([this, k] { playReelDownMusic(k); }),
            eng::JumpBy::create(kLandJumpTime, eng::Vec2(0, 0), kLandJumpHeight, 1),
            eng::JumpBy::create(kSettleJumpTime, eng::Vec2(0, 0), kSettleJumpHeight, 1),
            eng::CallFunc::create([this, k] { fillOver(k); })));
    }
    m_lowestRemoved = 0;
    registerSprites();
}

void DDSlotReelNode::fillOver(int row) {
    // Several columns may refill at once; the one the controller names as last exploded reports
    // the end, and its top row lands last.
    if (row == m_rows - 1 && m_controller && m_controller->getLastExplodedColumn() == m_column)
        m_controller->reelSpinOver();
}

// Only the column's window shows its symbols.
void DDSlotReelNode::visit(eng::Renderer& r, const eng::DrawState& parent) {
    if (!isVisible()) return;
    // The clip is set in world space and also covers the explosion layouts, which are children
    // too. Each push needs its pop, so the invisible case returns before it.
    r.pushScissor(parent.world.applyBounds(eng::Rect(0, 0, m_width, m_height)));
    eng::Node::visit(r, parent);
    r.popScissor();
}
