/*
 * Runs a spin of the reels from the start call to the hand-over. SpinBtnEnProc resets the per-spin
 * flags, builds an action sequence for each reel and starts them staggered; callbacks inside the
 * sequences mark starts and landings, play sounds and show the anticipation. quickStop may replace
 * the sequences still under way with short ones. The last reel's sequence ends in
 * ActionDoneCallBack, which lets the host settle the result and only then prepares the strips for
 * the next spin. m_spinStage guards this cycle: a new spin starts only from idle.
 */
#include "play/SlotGameModeOne.h"

#include "base/Log.h"
#include "data/DataCenter.h"
#include "frame/SoundEffectControl.h"
#include "layout/LayoutReader.h"
#include "nodes/LayerColor.h"
#include "outcome/ProbabilityCtrl.h"
#include "outcome/SpinRound.h"
#include "platform/FileUtils.h"
#include "scene/Actions.h"
#include "symbols/Config.h"
#include "symbols/GameLineLogic.h"

namespace {

constexpr const char* kReelRunSound = "reel_run.mp3";
constexpr const char* kReelStopSound = "reel_stop.mp3";
constexpr const char* kBonusOneSound = "bonus_one.mp3";
constexpr const char* kBonusTwoSound = "bonus_two.mp3";
// The game screen layouts show symbols in the frames until the reels exist.
constexpr const char* kPreviewNode = "preview";

// The modes in which randomInvalidBigSymbol runs on the reels. init calls coverValidBigSymbol in
// every mode, prepareStrips only in these.
bool bigSymbolsOnStrips(TYPE_SLOT_GAME_MODE mode) {
    return mode == SLOT_MODE_BIG_WILD || mode == SLOT_MODE_BIG_SYMBOL || mode == SLOT_MODE_SQUARE ||
           mode == SLOT_MODE_CHANGE_TO_WILD;
}

}  // namespace

SlotGameModeOne* SlotGameModeOne::create(const ReelFrames& reelFrames, const ReelOrigins& origins,
                                         TYPE_SLOT_GAME_MODE mode, ReelHost* host, const ReelServices& services) {
    auto* controller = new SlotGameModeOne(reelFrames, origins, mode, host, services);
    controller->init();
    controller->autorelease();
    return controller;
}

SlotGameModeOne::SlotGameModeOne(const ReelFrames& reelFrames, const ReelOrigins& origins, TYPE_SLOT_GAME_MODE mode,
                                 ReelHost* host, const ReelServices& services)
    : m_frames(reelFrames), m_origins(origins), m_mode(mode), m_host(host), m_s(services) {}

bool SlotGameModeOne::init() {
    eng::Layer::init();
    if (m_mode == SLOT_MODE_DOWN) eng::log::error("SlotGameModeOne: the drop mode has reels of its own");
    // Every later result comes with the reels' spin lengths.
    m_s.round.setReelLengthsWanted(true);
    // A controller of another machine may have left its sprites in the grid.
    clearSpriteGrid();
    for (int i = 0; i < kReelCols; ++i) {
        SlotReelLayer* reel = SlotReelLayer::create(m_s, m_mode, m_origins[static_cast<size_t>(i)], i);
        m_reels[static_cast<size_t>(i)] = reel;
        eng::Node* frame = m_frames[static_cast<size_t>(i)];
        if (!frame) {
            // A reel off stage would never finish its spin: it runs in a
            // frame of its own at its origin instead.
            eng::log::error("SlotGameModeOne: no frame for reel %d; it stands at its origin", i);
            frame = eng::Node::create();
            frame->setPosition(m_origins[static_cast<size_t>(i)]);
            addChild(frame, kReelZ);
            m_frames[static_cast<size_t>(i)] = frame;
        }
        if (eng::Node* preview = frame->getChildByName(kPreviewNode)) preview->removeFromParent();
        // The reel hangs under its frame, which normally belongs to the screen, so it does not go
        // away with this controller; the destructor has to remove it.
        frame->addChild(reel, kReelZ);
    }
    for (auto& reel : m_reels) {
        reel->coverValidBigSymbol();
        if (bigSymbolsOnStrips(m_mode))
            reel->randomInvalidBigSymbol(m_s.prob.getCtrlInvalidSymbolNum(reel->getReelIndex()));
        reel->initSymbolToFIFO();
    }
    return true;
}

SlotGameModeOne::~SlotGameModeOne() {
    // The reels' actions call back into this controller.
    for (auto& reel : m_reels) {
        if (!reel) continue;
        reel->stopAllActions();
        reel->unscheduleUpdate();
    }
    // Only our own sprites: a controller made for the next screen may have
    // registered its sprites already. Compared by address, never touched.
    auto ours = [this](const eng::Ref* sprite) {
        for (const auto& reel : m_reels) {
            if (!reel) continue;
            for (const eng::Node* child : reel->getChildren())
                if (static_cast<const eng::Ref*>(child) == sprite) return true;
        }
        return false;
    };
    // A slot is emptied only if its sprite is still a child of one of these reels, so this must
    // come before the reels are removed below.
    for (int i = 0; i < kReelCols; ++i)
        for (int row = 0; row < kMaxReelRows; ++row) {
            const eng::Ref* sprite = m_s.data.getSprite(i, row);
            if (sprite && ours(sprite)) m_s.data.pushSprite(nullptr, i, row);
        }
    for (auto& reel : m_reels)
        if (reel) reel->removeFromParent();
}

void SlotGameModeOne::clearSpriteGrid() {
    for (int reel = 0; reel < kReelCols; ++reel)
        for (int row = 0; row < kMaxReelRows; ++row) m_s.data.pushSprite(nullptr, reel, row);
}

SlotReelLayer* SlotGameModeOne::getReel(int i) const {
    return (i >= 0 && i < kReelCols) ? m_reels[static_cast<size_t>(i)].get() : nullptr;
}

// ---------------------------------------------------------------------------
// A spin

void SlotGameModeOne::SpinBtnEnProc() {
    // A start request during a spin is dropped; the stage returns to idle only in
    // ActionDoneCallBack.
    if (m_spinStage != kStageIdle) return;
    m_spinStage = kStageStarted;
    m_iReelEffectIdx = 0;
    m_anticipationShown = false;
    m_quickStopped = false;
    m_bonusTwoSoundId = -1;  // a quick stop cuts only this spin's
    m_started.fill(false);
    m_landed.fill(false);
    if (m_host) m_host->clearBeforeSpin();
    // All sequences are built before the first reel moves, and m_runActions keeps hold of them so
    // that quickStop can stop each one later.
    for (int i = 0; i < kReelCols; ++i) m_runActions[static_cast<size_t>(i)] = buildRunAction(i);
    // Reel 0 has no delay and no start callback in its sequence, so it is started by hand; the
    // others call startReel from theirs.
    startReel(0);
    m_reels[0]->runAction(m_runActions[0].get());
    m_runSoundId = m_s.sound.playReelRunEffect(kReelRunSound);
    for (int i = 1; i < kReelCols; ++i)
        m_reels[static_cast<size_t>(i)]->runAction(m_runActions[static_cast<size_t>(i)].get());
}

// Lift and fall back, run down to the stop block, stop, dip and settle.
eng::FiniteTimeAction* SlotGameModeOne::buildRunAction(int reel) {
    SlotReelLayer* r = m_reels[static_cast<size_t>(reel)].get();
    // The distance is read once, when the sequence is built, so the strip for this spin has to be
    // in place by then.
    const eng::Vec2 end(0, r->getCurrActionSliderDistance());
    std::vector<eng::FiniteTimeAction*> steps;
    if (reel > 0) {
        // Reel 3 waits three intervals, so the reels set off from left to right.
        steps.push_back(eng::DelayTime::create(kStartInterval * static_cast<float>(reel)));
        steps.push_back(eng::CallFunc::create([this, reel] { startReel(reel); }));
    }
    steps.push_back(eng::JumpTo::create(kBounceTime, eng::Vec2(0, 0), kBounceHeight, 1));
    steps.push_back(eng::MoveTo::create(reelRunTime(reel), end));
    // The last reel's start set the stage to all running; with reel 0 down that no longer holds.
    if (reel == 0) steps.push_back(eng::CallFunc::create([this] { m_spinStage = kStageStarted; }));
    steps.push_back(eng::CallFunc::create([this, reel] { reelSoundCallback(reel); }));
    steps.push_back(eng::CallFunc::create([this] { reelStopSoundEffect(); }));
    // The negative height turns the jump into a dip below the stop position that ends on it again.
    steps.push_back(eng::JumpTo::create(kBounceTime, end, -kBounceHeight, 1));
    // Anticipation needs a second scatter or bonus, so reel 2 is the first that can carry the
    // effect.
    if (reel >= 2) steps.push_back(eng::CallFunc::create([this, reel] { removeReelEffect(reel); }));
    if (reel == kReelCols - 1) {
        // Only the last reel hands over, so the result is settled once, after its dip.
        steps.push_back(eng::DelayTime::create(kHandOverDelay));
        steps.push_back(eng::CallFunc::create([this] { ActionDoneCallBack(); }));
    }
    return eng::Sequence::create(steps);
}

float SlotGameModeOne::reelRunTime(int reel) const {
    const SlotReelLayer* r = getReel(reel);
    if (!r) return 0;
    // Turbo scales only the downward run; the start delays, bounces and hand-over delay keep their
    // length.
    return r->reelRunNormalTimeCalc() * (m_turbo ? kTurboFactor : 1.0f);
}

// Brings all reels down at once and tells whether it did. It refuses when no spin runs, when it
// has already been used in this spin, or when the last reel has landed, since the hand-over is
// then already on its way in that reel's own sequence.
bool SlotGameModeOne::quickStop() {
    if (m_spinStage == kStageIdle || m_quickStopped || m_landed[kReelCols - 1]) return false;
    m_quickStopped = true;
    // The anticipation and its sound end here; the run sound ends with the spin.
    for (int j = 2; j < kReelCols; ++j) removeReelEffect(j);
    if (m_bonusTwoSoundId >= 0) m_s.sound.stopEffectMusic(m_bonusTwoSoundId);
    bool first = true;
    for (int i = 0; i < kReelCols; ++i) {
        const size_t k = static_cast<size_t>(i);
        // A landed reel keeps its sequence, so its dip can finish.
        if (m_landed[k]) continue;
        SlotReelLayer* r = m_reels[k].get();
        if (m_runActions[k]) r->stopAction(m_runActions[k].get());
        // Stopping the sequence also dropped the start callback of a reel still in its delay, so
        // that reel is started here before it is moved.
        if (!m_started[k]) startReel(i);
        // reelSoundCallback went with the old sequence, so the landing is marked and counted here,
        // and no scatter or bonus sound plays for this reel.
        m_landed[k] = true;
        ++m_iReelEffectIdx;
        const eng::Vec2 end(0, r->getCurrActionSliderDistance());
        std::vector<eng::FiniteTimeAction*> steps;
        steps.push_back(eng::MoveTo::create(kQuickStopRun, end));
        // One stop sound for all of them: they land at once.
        if (first) steps.push_back(eng::CallFunc::create([this] { reelStopSoundEffect(); }));
        first = false;
        steps.push_back(eng::JumpTo::create(kBounceTime, end, -kBounceHeight, 1));
        // The old hand-over was cut with the old sequence. The check at the top ensures that the
        // last reel has not landed, so this branch is reached and the spin can end.
        if (i == kReelCols - 1) {
            steps.push_back(eng::DelayTime::create(kHandOverDelay));
            steps.push_back(eng::CallFunc::create([this] { ActionDoneCallBack(); }));
        }
        m_runActions[k] = eng::Sequence::create(steps);
        r->runAction(m_runActions[k].get());
    }
    // Every reel is on its way down: no longer all running.
    m_spinStage = kStageStarted;
    return true;
}

void SlotGameModeOne::startReel(int reel) {
    m_started[static_cast<size_t>(reel)] = true;
    m_reels[static_cast<size_t>(reel)]->startRunning();
    // The last reel starts last, so from here all of them are moving. quickStop sets the stage
    // back afterwards because its own startReel call can get here too.
    if (reel == kReelCols - 1) m_spinStage = kStageAllRunning;
}

void SlotGameModeOne::reelStopSoundEffect() { m_s.sound.playEffectMusic(kReelStopSound); }

// Runs when a reel reaches its stop block, before the dip. The result holds a code for each reel:
// 1 plays the scatter or bonus sound, 2 adds the anticipation, and anything else is silent. Every
// branch raises m_iReelEffectIdx, which therefore counts the landed reels.
void SlotGameModeOne::reelSoundCallback(int reel) {
    m_landed[static_cast<size_t>(reel)] = true;
    switch (m_s.lines.getReelActionInfo(reel)) {
        case 1:
            bonusOrScatterSound();
            break;
        case 2:
            bonusOrScatterAndPreEffect();
            break;
        default:
            reelNullEffect();
            break;
    }
}

void SlotGameModeOne::bonusOrScatterSound() {
    m_s.sound.playEffectMusic(kBonusOneSound);
    ++m_iReelEffectIdx;
}

// A second scatter or bonus: the reels still running spin on behind the
// anticipation effect.
void SlotGameModeOne::bonusOrScatterAndPreEffect() {
    m_s.sound.playEffectMusic(kBonusOneSound);
    // The id is kept so that quickStop can cut this sound alone and leave the run sound playing.
    m_bonusTwoSoundId = m_s.sound.playReelRunEffect(kBonusTwoSound);
    if (!m_anticipationShown) {
        // The count is raised only below, so it still equals the index of the reel landing now: if
        // that is reel 2, the effect goes on reel 3 and those after it. The flag keeps a further
        // trigger in the same spin from adding them again.
        for (int j = m_iReelEffectIdx + 1; j < kReelCols; ++j) addReelEffect(j);
        m_anticipationShown = true;
    }
    ++m_iReelEffectIdx;
}

void SlotGameModeOne::reelNullEffect() { ++m_iReelEffectIdx; }

void SlotGameModeOne::addReelEffect(int reel) {
    // The tag is derived from the reel number, so removeReelEffect can find the effect without a
    // stored pointer, and removing first keeps it to one effect per reel.
    const int tag = kReelEffectTagStep * reel;
    removeChildByTag(tag);
    eng::Node* effect = nullptr;
    if (eng::FileUtils::getInstance().isFileExist(eng::LayoutReader::layoutFileName(kReelEffectLayout))) {
        eng::LayoutReader reader;
        // The effect sizes itself to its container: one reel window.
        effect = reader.readNodeGraphFromFile(kReelEffectLayout, nullptr,
                                              eng::Size(m_s.config.getReelWidth(), m_s.config.getReelHeigth()));
    }
    // Covers both a missing layout file and one that could not be read.
    if (!effect) {
        // Until the effect's layout exists: a pulsing glow over the reel window.
        static bool said = false;
        if (!said)
            eng::log::warning("SlotGameModeOne: no usable %s; the anticipation is a plain glow", kReelEffectLayout);
        said = true;
        auto* glow = eng::LayerColor::create(eng::Color4B(255, 214, 90, 70), m_s.config.getReelWidth(),
                                             m_s.config.getReelHeigth());
        glow->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeTo::create(0.3f, 120), eng::FadeTo::create(0.3f, 40))));
        effect = glow;
    }
    effect->setPosition(m_origins[static_cast<size_t>(reel)]);
    addChild(effect, 0, tag);
}

void SlotGameModeOne::removeReelEffect(int reel) { removeChildByTag(kReelEffectTagStep * reel); }

// ---------------------------------------------------------------------------
// The hand-over

void SlotGameModeOne::ActionDoneCallBack() {
    // Cuts the run and anticipation sounds short.
    m_s.sound.stopAllEffectVoice();
    // Set before the host is called, so the host already sees the reels as idle while it settles
    // the result.
    m_spinStage = kStageIdle;
    if (m_host) m_host->onReelsStopped();
    // The reels are tidied after the host has used the result and before prepareStrips refills
    // them.
    for (auto& reel : m_reels) {
        reel->clearCopyBigSymbolContent();
        reel->copyFormCurrValidSymbol();
        reel->resetSpinAfterSymbolPos();
        reel->cleanReelSymbolInfo();
    }
    // Wild transformations show the lines once the wilds are in place.
    if (m_host && m_s.lines.getCurrChangeWildReelIdx().empty() && m_s.lines.getCurrChangeMultiWildNum() == 0)
        m_host->displayValidLine();
    // Settling the spin (the host's) has prepared the next result.
    prepareStrips();
    // Comes last, because it tells the host that the next strips are in place.
    if (m_host) m_host->setDoneCallBackOver(true);
}

int SlotGameModeOne::stopBlockFor(int reel) const { return m_s.lines.getReelActionLength(reel); }

// Reads stop lengths from the line logic, so it may run only after the host has prepared the next
// result; earlier it would build the strips on the old one. The stop location is set before the
// symbols are fetched, and big symbols are laid on the strip last.
void SlotGameModeOne::prepareStrips() {
    for (int i = 0; i < kReelCols; ++i) {
        SlotReelLayer* reel = m_reels[static_cast<size_t>(i)].get();
        reel->setValidSymbolLocation(stopBlockFor(i));
        reel->spinAfterGetAllSymbol();
        if (!bigSymbolsOnStrips(m_mode)) continue;
        reel->coverValidBigSymbol();
        reel->randomInvalidBigSymbol(m_s.prob.getCtrlInvalidSymbolNum(i));
    }
}
