// The drop mode's controller of the five columns, in place of the reel
// controller: a spin drops the old symbols out and the round's new window
// in, every step is settled by the play screen, and each explosion the play
// screen presents removes the winning symbols, slides the survivors and
// refills the columns until a step wins nothing. It never spins: the spin
// stage stays 0, and a tap while a cascade runs does nothing.
#pragma once
#include <array>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"
#include "play/DDSlotReelNode.h"
#include "play/ReelHost.h"
#include "scene/Layer.h"
#include "symbols/SymbolTypes.h"

class SlotGameModeTwo : public eng::Layer {
public:
    static constexpr float kColumnInterval = 0.2f;  // column i starts 0.2 i s after column 0
    static constexpr int kColumnZ = 1;

    using ReelFrames = std::array<eng::Node*, kReelCols>;
    using ReelOrigins = std::array<eng::Vec2, kReelCols>;

    static SlotGameModeTwo* create(const ReelFrames& frames, const ReelOrigins& origins, ReelHost* host,
                                   const ReelServices& services);
    SlotGameModeTwo(const ReelFrames& frames, const ReelOrigins& origins, ReelHost* host, const ReelServices& services);
    ~SlotGameModeTwo() override;
    bool init() override;
    const char* getClassName() const override { return "SlotGameModeTwo"; }

    // A drop spin, after the play screen has begun it (the round built its
    // window); ignored while a drop or cascade runs.
    void SpinBtnEnProc();
    // Every column drops the new window in.
    void spinReelByTag();
    // One step has landed: the play screen settles and presents it; the
    // cascade is over when no explosion follows.
    void reelSpinOver();
    // The explosion of the step just presented: the round's exploded cells.
    void destroySymbolOnLine();

    bool isBusy() const { return m_busy; }
    int getSpinStage() const { return 0; }
    int getLastExplodedColumn() const { return m_lastColumn; }
    DDSlotReelNode* getColumn(int i) const;
    const ReelServices& services() const { return m_s; }

private:
    ReelFrames m_frames;
    ReelOrigins m_origins;
    ReelHost* m_host;
    ReelServices m_s;
    std::array<eng::RefPtr<DDSlotReelNode>, kReelCols> m_columns;
    int m_lastColumn = kReelCols - 1;
    bool m_busy = false;
};
