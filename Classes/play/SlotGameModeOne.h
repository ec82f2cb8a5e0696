// The reel controller of every slot mode but the drop mode: starts the five
// reels one after another, stops them left to right on the prepared result,
// shows the anticipation effect behind reels that wait for a third scatter
// or bonus, hands the stopped spin to the play screen and builds the strips
// of the next result.
#pragma once
#include <array>

#include "base/Ref.h"
#include "base/Types.h"
#include "play/ReelHost.h"
#include "play/SlotReelLayer.h"
#include "scene/Action.h"
#include "scene/Layer.h"
#include "symbols/SymbolTypes.h"

class SlotGameModeOne : public eng::Layer {
public:
    // Spin stages.
    static constexpr int kStageIdle = 0;
    static constexpr int kStageAllRunning = 1;  // from reel 4's start until reel 0 has run out
    static constexpr int kStageStarted = 3;
    static constexpr int kReelZ = 1;
    static constexpr int kReelEffectTagStep = 10000;  // the anticipation behind reel j has tag 10000 j
    static constexpr float kStartInterval = 0.05f;    // reel i starts 0.05 i s after reel 0
    static constexpr float kBounceTime = 0.2f;
    static constexpr float kBounceHeight = 20.0f;
    static constexpr float kHandOverDelay = 0.1f;
    static constexpr const char* kReelEffectLayout = "ReelEffect.ccbi";
    // Turbo runs every reel in this share of its time.
    static constexpr float kTurboFactor = 0.5f;
    // A quick stop: the reels still running reach their stop block in this.
    static constexpr float kQuickStopRun = 0.1f;

    using ReelFrames = std::array<eng::Node*, kReelCols>;
    using ReelOrigins = std::array<eng::Vec2, kReelCols>;

    // Each reel joins its frame at z-order 1; the frames' preview symbols
    // of the layout go. The first strips hold the current result.
    static SlotGameModeOne* create(const ReelFrames& reelFrames, const ReelOrigins& origins, TYPE_SLOT_GAME_MODE mode,
                                   ReelHost* host, const ReelServices& services);
    SlotGameModeOne(const ReelFrames& reelFrames, const ReelOrigins& origins, TYPE_SLOT_GAME_MODE mode, ReelHost* host,
                    const ReelServices& services);
    ~SlotGameModeOne() override;
    bool init() override;
    const char* getClassName() const override { return "SlotGameModeOne"; }

    // Starts a spin from the idle stage; does nothing in any other.
    void SpinBtnEnProc();
    int getSpinStage() const { return m_spinStage; }
    const std::array<eng::RefPtr<SlotReelLayer>, kReelCols>& getSlotReelLayer() const { return m_reels; }
    SlotReelLayer* getReel(int i) const;
    TYPE_SLOT_GAME_MODE getSlotMode() const { return m_mode; }

    void reelStopSoundEffect();
    void removeThreeReelEffect() { removeReelEffect(2); }
    void removeFourReelEffect() { removeReelEffect(3); }
    void removeFiveReelEffect() { removeReelEffect(4); }
    // After the last reel has settled (its action calls it).
    void ActionDoneCallBack();

    // Turbo halves the reels' run (not their bounces); it holds from the
    // next spin on.
    void setTurbo(bool on) { m_turbo = on; }
    bool isTurbo() const { return m_turbo; }
    // Seconds reel `reel` runs to its stop block in the coming spin.
    float reelRunTime(int reel) const;
    // The reels still running land together on the result, now: one stop
    // sound, the anticipation gone. False when there is nothing to cut short
    // (idle, already cut, or the last reel has landed).
    bool quickStop();
    bool isQuickStopped() const { return m_quickStopped; }
    bool hasReelLanded(int reel) const { return reel >= 0 && reel < kReelCols && m_landed[static_cast<size_t>(reel)]; }

    int getReelEffectIdx() const { return m_iReelEffectIdx; }
    bool isAnticipationShown() const { return m_anticipationShown; }
    int getRunSoundId() const { return m_runSoundId; }
    int getBonusTwoSoundId() const { return m_bonusTwoSoundId; }

private:
    eng::FiniteTimeAction* buildRunAction(int reel);
    void startReel(int reel);
    void reelSoundCallback(int reel);
    void bonusOrScatterSound();
    void bonusOrScatterAndPreEffect();
    void reelNullEffect();
    void addReelEffect(int reel);
    void removeReelEffect(int reel);
    int stopBlockFor(int reel) const;
    void prepareStrips();
    void clearSpriteGrid();

    ReelFrames m_frames;
    ReelOrigins m_origins;
    TYPE_SLOT_GAME_MODE m_mode;
    ReelHost* m_host;
    ReelServices m_s;
    std::array<eng::RefPtr<SlotReelLayer>, kReelCols> m_reels;
    std::array<eng::RefPtr<eng::FiniteTimeAction>, kReelCols> m_runActions;
    int m_spinStage = kStageIdle;
    int m_iReelEffectIdx = 0;
    bool m_anticipationShown = false;
    int m_runSoundId = -1;
    int m_bonusTwoSoundId = -1;
    bool m_turbo = false;
    bool m_quickStopped = false;
    std::array<bool, kReelCols> m_started{};
    std::array<bool, kReelCols> m_landed{};  // the reel's run is over
};
