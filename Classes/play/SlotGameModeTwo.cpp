/*
 * Drives five symbol columns through drop spins and cascades, with m_busy as the lock that holds
 * from the tap to the last step. SpinBtnEnProc sends the old symbols out column by column,
 * spinReelByTag lets the new ones fall in with the same stagger, and reelSpinOver hands each
 * landed step to the host. If an explosion follows, destroySymbolOnLine removes the step's cells
 * and the lock stays; otherwise reelSpinOver releases it.
 */
#include "play/SlotGameModeTwo.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "data/DataCenter.h"
#include "outcome/SpinRound.h"
#include "scene/Actions.h"
#include "symbols/GameLineLogic.h"

namespace {
// The game screen layouts show symbols in the frames until the reels exist.
constexpr const char* kPreviewNode = "preview";
}  // namespace

SlotGameModeTwo* SlotGameModeTwo::create(const ReelFrames& frames, const ReelOrigins& origins, ReelHost* host,
                                         const ReelServices& services) {
    auto* controller = new SlotGameModeTwo(frames, origins, host, services);
    controller->init();
    controller->autorelease();
    return controller;
}

SlotGameModeTwo::SlotGameModeTwo(const ReelFrames& frames, const ReelOrigins& origins, ReelHost* host,
                                 const ReelServices& services)
    : m_frames(frames), m_origins(origins), m_host(host), m_s(services) {}

bool SlotGameModeTwo::init() {
    eng::Layer::init();
    // A controller of another machine may have left its sprites in the grid.
    for (int reel = 0; reel < kReelCols; ++reel)
        for (int row = 0; row < kMaxReelRows; ++row) m_s.data.pushSprite(nullptr, reel, row);
    for (int i = 0; i < kReelCols; ++i) {
        const size_t k = static_cast<size_t>(i);
        DDSlotReelNode* column = DDSlotReelNode::createInGame(this, m_origins[k], i, m_s);
        m_columns[k] = column;
        eng::Node* frame = m_frames[k];
        // A missing frame is replaced by a plain node of the controller's own, kept in m_frames,
        // so the column still has a parent.
        if (!frame) {
            eng::log::error("SlotGameModeTwo: no frame for column %d; it stands at its origin", i);
            frame = eng::Node::create();
            frame->setPosition(m_origins[k]);
            addChild(frame, kColumnZ);
            m_frames[k] = frame;
        }
        if (eng::Node* preview = frame->getChildByName(kPreviewNode)) preview->removeFromParent();
        frame->addChild(column, kColumnZ, i);
    }
    return true;
}

SlotGameModeTwo::~SlotGameModeTwo() {
    // Only our own sprites leave the grid: the next machine's controller
    // may have registered its own already.
    for (auto& column : m_columns) {
        if (!column) continue;
        // Delayed starts and sprite actions are stopped first, since a column or sprite referenced
        // elsewhere can outlive this controller.
        column->stopAllActions();
        for (const auto& s : column->getSprites())
            if (s) s->stopAllActions();
        column->unregisterSprites();
        column->removeFromParent();
    }
}

DDSlotReelNode* SlotGameModeTwo::getColumn(int i) const {
    return i >= 0 && i < kReelCols ? m_columns[static_cast<size_t>(i)].get() : nullptr;
}

void SlotGameModeTwo::SpinBtnEnProc() {
    if (m_busy) return;
    // Locked before the host is called, so a spin requested from within clearBeforeSpin is
    // ignored.
    m_busy = true;
    if (m_host) m_host->clearBeforeSpin();
    for (int i = 0; i < kReelCols; ++i) {
        DDSlotReelNode* column = m_columns[static_cast<size_t>(i)].get();
        // The five delays are 0, 0.2, 0.4, 0.6 and 0.8 s.
        column->runAction(eng::Sequence::create(eng::DelayTime::create(kColumnInterval * static_cast<float>(i)),
                                                eng::CallFunc::create([column] { column->moveSprites(); })));
    }
}

void SlotGameModeTwo::spinReelByTag() {
    for (int i = 0; i < kReelCols; ++i) {
        DDSlotReelNode* column = m_columns[static_cast<size_t>(i)].get();
        column->runAction(eng::Sequence::create(eng::DelayTime::create(kColumnInterval * static_cast<float>(i)),
                                                eng::CallFunc::create([column] { column->dropSprite(); })));
    }
}

void SlotGameModeTwo::reelSpinOver() {
    // The host goes first: settling the step can queue an explosion or set the round cascading,
    // and the test below reads both.
    if (m_host) m_host->onReelsStopped();
    // The step's explosion may still be queued, or presented already.
    const auto& queue = m_s.lines.currSpinEffects();
    const bool more =
        m_s.round.cascading() || std::find(queue.begin(), queue.end(), EFFECT_DOWN_MODE_EXPLOSION) != queue.end();
    if (more) return;
    // The lock opens before the host hears of the end, so a spin started from inside that call is
    // accepted.
    m_busy = false;
    if (m_host) m_host->setDoneCallBackOver(true);
}

void SlotGameModeTwo::destroySymbolOnLine() {
    const DropCascade::Step& step = m_s.round.dropStep();
    if (step.empty()) {
        // Nothing to explode: the step ends at once.
        eng::log::error("SlotGameModeTwo: an explosion without exploded cells; the step ends");
        // Ending through the scheduler lets the caller finish before reelSpinOver calls back into
        // the host.
        scheduleOnce(
            eng::ScheduleKey("drop_step"), [this](float) { reelSpinOver(); }, 0);
        return;
    }
    m_lastColumn = step.iLastColumn;
    nlohmann::json columns = nlohmann::json::array();
    // Each column gets an entry in the record, even an empty one, so the position in the array is
    // the column index. Only columns that lose cells are told to remove sprites.
    for (int c = 0; c < kReelCols; ++c) {
        const std::vector<int> rows = step.removedRows(c);
        columns.push_back(rows);
        if (!rows.empty()) m_columns[static_cast<size_t>(c)]->removeSprite(rows);
    }
    eng::recordEvent("drop_explosion", nlohmann::json{{"cells", step.iCells}, {"rows", columns}});
}
