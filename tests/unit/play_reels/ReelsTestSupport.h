// Shared pieces of the reel tests: a machine of its own (HeadlessSlot) with
// a reel window, five reel frames in a running scene, a play screen that
// records what the reels tell it, and the fixed frame step.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/NotificationCenter.h"
#include "base/Ref.h"
#include "data/CsvUtil.h"
#include "data/DataCenter.h"
#include "frame/SoundEffectControl.h"
#include "outcome/HeadlessSlot.h"
#include "outcome/ProbabilityCtrl.h"
#include "outcome/RandomSource.h"
#include "outcome/SpinRound.h"
#include "platform/Audio.h"
#include "play/ReelHost.h"
#include "play/SlotGameModeOne.h"
#include "play/SlotReelLayer.h"
#include "play/SymbolSpriteUnit.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "symbols/Config.h"
#include "symbols/GameLineLogic.h"
#include "unit/frame_sound/SoundTestSupport.h"

namespace reels_test {

constexpr float kStep = 1.0f / 60;

// The play screen as the reels see it.
class RecordingHost : public ReelHost {
public:
    RecordingHost(GameLineLogic& lines, SpinRound& round) : m_lines(lines), m_round(round) {}
    void clearBeforeSpin() override { ++cleared; }
    void onReelsStopped() override {
        ++stopped;
        if (onStopped) onStopped();
        // The play screen settles the effect queue here, and settling
        // prepares the next result.
        m_lines.saveCurrSpinAllEffectData();
        m_round.prepareNextResult();
    }
    void displayValidLine() override { ++linesShown; }
    void setDoneCallBackOver(bool done) override {
        ++handedOver;
        lastDone = done;
    }
    std::function<void()> onStopped;
    int cleared = 0, stopped = 0, linesShown = 0, handedOver = 0;
    bool lastDone = false;

private:
    GameLineLogic& m_lines;
    SpinRound& m_round;
};

// Posted notifications, in order, while alive.
class PostLog {
public:
    explicit PostLog(std::vector<std::string> names) {
        for (const std::string& n : names)
            eng::NotificationCenter::getInstance()->addObserver(this, n, [this, n](eng::Ref*) { posts.push_back(n); });
    }
    ~PostLog() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }
    PostLog(const PostLog&) = delete;
    PostLog& operator=(const PostLog&) = delete;
    std::vector<std::string> posts;
};

// Kind of a result cell as the reels must show it: the drawn symbol; cells
// a wild transformation turned are shown as some ordinary symbol until the
// presentation turns them (-1 here).
struct ExpectedWindow {
    int kind[kMaxReelRows][kReelCols];
};

// A machine with a reel window of W x H at x = 100 + 200 i, y = 80, five
// frames in a running scene, and a reel controller when asked.
class ReelsTest : public ::testing::Test {
protected:
    static constexpr float kReelWidth = 180;

    void SetUp() override {
        eng::Director::reset();
        eng::Director::getInstance()->setDesignResolutionSize(1370, 768, eng::ResolutionPolicy::FixedHeight);
        m_store = std::make_unique<sound_test::StoreAndAssets>();
        SoundEffectControl::SharedSoundEffectControl()->reset();
        eng::Audio::getInstance().clearRequests();
        eng::Audio::getInstance().setTimeSource([this] { return clock; });
        RandomSource::useSeed(20240611);
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        controller.reset();
        eng::Director::reset();
        host.reset();
        slot.reset();
        eng::Audio::getInstance().setTimeSource({});
        eng::Audio::getInstance().clearRequests();
        m_store.reset();
        RandomSource::useSystem();
    }

    // Opens a machine from the game's data and lays out its reel window; the
    // first result is prepared again with the reels' spin lengths.
    void openMachine(const std::string& machine, float height = 0) {
        slot = std::make_unique<HeadlessSlot>();
        std::string error;
        ASSERT_TRUE(slot->open(machine, &error)) << error;
        layOut(height);
        slot->round().setReelLengthsWanted(true);
        slot->round().prepareNextResult();
    }
    // Or from level text (outcome tests' format) with the art of a theme.
    void openText(const std::string& text, float height = 0) {
        slot = std::make_unique<HeadlessSlot>();
        slot->openFromText(text);
        layOut(height);
        slot->round().setReelLengthsWanted(true);
        slot->round().prepareNextResult();
    }
    void layOut(float height) {
        Config& c = slot->config();
        const int rows = c.getReelRowNum();
        if (height <= 0) height = rows == 4 ? 700.0f : 570.0f;
        c.setReelHeigth(height);
        c.setReelWidth(kReelWidth);
        c.updataReelSymbolInterval();
        for (int i = 0; i < kReelCols; ++i) {
            origins[static_cast<size_t>(i)] = eng::Vec2(100.0f + 220.0f * static_cast<float>(i), 40);
            for (int row = 0; row < kMaxReelRows; ++row)
                c.saveValidSymbolPos(row, i, c.cellCentre(origins[static_cast<size_t>(i)], row));
        }
        host = std::make_unique<RecordingHost>(slot->lines(), slot->round());
    }

    ReelServices services() {
        return ReelServices{slot->config(),
                            slot->lines(),
                            slot->prob(),
                            slot->data(),
                            slot->round(),
                            *SoundEffectControl::SharedSoundEffectControl(),
                            slot->csv().levelInfo().sLevelName};
    }

    // Frames at the origins, W x H, in the scene; then the controller.
    SlotGameModeOne* makeController() {
        SlotGameModeOne::ReelFrames frames{};
        for (int i = 0; i < kReelCols; ++i) {
            eng::Node* frame = eng::Node::create();
            frame->setContentSize(eng::Size(kReelWidth, slot->config().getReelHeigth()));
            frame->setPosition(origins[static_cast<size_t>(i)]);
            scene->addChild(frame);
            frames[static_cast<size_t>(i)] = frame;
        }
        controller = SlotGameModeOne::create(frames, origins, slot->config().getSlotMode(), host.get(), services());
        scene->addChild(controller.get());
        return controller.get();
    }

    // Every result cell to `kind` (rows of the machine), then evaluated again.
    void fill(int kind) {
        for (int row = 0; row < slot->config().getReelRowNum(); ++row)
            for (int reel = 0; reel < kReelCols; ++reel) slot->config().saveSelValidSymbolType(row, reel, kind);
    }
    void evaluate() {
        slot->lines().lineLogicCalculate();
        slot->lines().setReelLenght();
    }

    // What the reels must show for the prepared result.
    ExpectedWindow expectedWindow() {
        ExpectedWindow w{};
        Config& c = slot->config();
        GameLineLogic& lines = slot->lines();
        const TYPE_SLOT_GAME_MODE mode = c.getSlotMode();
        for (int row = 0; row < kMaxReelRows; ++row)
            for (int reel = 0; reel < kReelCols; ++reel) {
                int kind = c.getCellKind(row, reel);
                bool turned = false;
                if ((mode == SLOT_MODE_CHANGE_TO_WILD || mode == SLOT_MODE_CHANGE_TO_BIG_WILD) &&
                    lines.checkNextSpinEffectType(CHANGET_TO_WILD))
                    for (int r : slot->prob().getChangeReelIdx()) turned = turned || r == reel;
                if (mode == SLOT_MODE_CHANGE_TO_SMALL_WILD && lines.checkNextSpinEffectType(CHANGET_TO_MULTI_WILD))
                    for (const auto& m : slot->prob().getVecStructChangeMultiWild())
                        turned = turned || (m.iRow == row && m.iReel == reel);
                w.kind[row][reel] = turned ? -1 : kind;
            }
        return w;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::Director::getInstance()->mainLoop(kStep);
            clock += kStep;
        }
    }
    void seconds(double s) { frames(static_cast<int>(s / kStep + 0.5)); }
    // Steps until the reels are idle again (at most `limit` seconds).
    void runSpin(double limit = 5) {
        for (int i = 0; i < static_cast<int>(limit / kStep) && controller->getSpinStage() != 0; ++i) frames(1);
    }

    std::vector<double> effectTimes(const std::string& name) const {
        std::vector<double> times;
        for (const eng::AudioRequest& r : eng::Audio::getInstance().requests())
            if (r.kind == eng::AudioRequest::Kind::Effect && r.name == name) times.push_back(r.time);
        return times;
    }

    double clock = 0;
    eng::Scene* scene = nullptr;  // owned by the director
    std::unique_ptr<HeadlessSlot> slot;
    std::unique_ptr<RecordingHost> host;
    SlotGameModeOne::ReelOrigins origins{};
    eng::RefPtr<SlotGameModeOne> controller;

private:
    std::unique_ptr<sound_test::StoreAndAssets> m_store;
};

}  // namespace reels_test
