// The video-slot play screen: the root of a machine's play layout. It binds
// the layout's members, lays the bars and the reels out for the window,
// makes the reels and the spin button, charges and settles spins through
// the round code, presents the settled spin's effects, runs automatic spins
// and free-spin series, and opens the store, options, pay table, bonus game
// and rotary table. Everything is scheduled on the main thread.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"
#include "data/GameDataTypes.h"
#include "layout/LayoutOwner.h"
#include "outcome/AutoSpinPlan.h"
#include "outcome/ProbabilityCtrl.h"
#include "outcome/SpinRound.h"
#include "play/ReelHost.h"
#include "scene/Layer.h"
#include "symbols/SymbolTypes.h"

namespace eng {
class KeyValueStore;
class LabelBMFont;
class Menu;
class MenuItemImage;
class MenuItemSprite;
class Sprite;
class Touch;
}  // namespace eng
class AutoSpinPanel;
class BlockTouchLayer;
class Config;
class CsvUtil;
class DataCenter;
class GameLineLogic;
class DrawLineLayer;
class ProbabilityCtrl;
class ProgressBar;
class SlotGameModeOne;
class SlotGameModeTwo;
class SlotReelLayer;
class SymbolSpriteUnit;
class SoundEffectControl;
class SpinBtnNode;
class SlotServices;
class SpinLedger;
class SpinRound;

class GameMainLayer : public eng::Layer,
                      public eng::LayoutMemberAssigner,
                      public eng::LayoutSelectorResolver,
                      public eng::LayoutNodeListener,
                      public ReelHost {
public:
    // What the screen plays with: a machine's services (the game's, or a
    // test's) and the sound switches.
    struct Services {
        Config& config;
        GameLineLogic& lines;
        ProbabilityCtrl& prob;
        DataCenter& data;
        SpinRound& round;
        SpinLedger& ledger;
        CsvUtil& csv;
        SoundEffectControl& sound;
        eng::KeyValueStore& store;
        static Services from(SlotServices& slot, SoundEffectControl& sound);
    };
    static Services sharedServices();

    // Buttons (menu item tags).
    static constexpr int kBtnBetUp = 1;
    static constexpr int kBtnBetDown = 2;
    static constexpr int kBtnPayTable = 3;
    static constexpr int kBtnStoreGems = 4;
    static constexpr int kBtnBack = 5;
    static constexpr int kBtnStoreCoins = 6;
    static constexpr int kBtnOptions = 7;
    static constexpr int kBtnTurntable = 8;
    // Node tags and z-orders on the layer.
    static constexpr int kShieldTag = 1111;
    static constexpr int kShieldZ = 200;
    static constexpr int kReelsZ = 2;  // the reel controller, in the reels' node
    static constexpr int kSpinBtnZ = 1000;
    static constexpr int kTopMenuZ = 100;
    static constexpr int kDialogZ = 100;
    static constexpr int kTopDialogZ = 10000;
    static constexpr int kTurntablePriority = -150;
    // Automatic and free spins: the generators poll, the next spin follows.
    static constexpr float kGeneratorInterval = 0.5f;
    static constexpr float kNextSpinDelay = 1.5f;
    // Room kept between the reels, the bars and the spin button.
    static constexpr float kReelGap = 6.0f;
    static constexpr float kReferenceWidth = 1370.0f;
    // Players from this level on see interstitials.
    static constexpr int kInterstitialMinLevel = 6;
    // The win presentation on the layer: line layers, win frames, overlays.
    static constexpr int kLineZ = 20;
    static constexpr int kFrameZ = 10;
    static constexpr int kTriggerFrameZ = 50;
    static constexpr int kOverlayZ = 1000;
    static constexpr int kToWildTag = 10001;  // 10001-10003, one per changed reel
    static constexpr int kFiveOfKindTag = 10004;
    static constexpr int kFreeSpinTag = 10005;
    static constexpr int kBigMegaTag = 10006;
    static constexpr int kLevelUpTag = 10007;
    static constexpr int kFreeSpinOverTag = 10008;
    static constexpr int kMultiWildAnimTag = 10011;
    static constexpr int kMultiWildAnimZ = 1;
    static constexpr int kSquareTag = 699;
    static constexpr int kSquareZ = 99;
    static constexpr int kCoinRainTag = 2222;
    static constexpr int kCoinRainZ = 100;
    static constexpr int kNewWorldZ = 100;
    // Seconds of the line display and the wild effects.
    static constexpr float kLineShowTime = 3.0f;
    static constexpr float kLineCycleGap = 0.5f;
    static constexpr float kBlinkTime = 1.0f;
    static constexpr int kBlinkActionTag = 0x6c696e;  // the line blink, stopped alone
    static constexpr float kDropLineShowDelay = 1.0f;  // drop mode: the lines' win timelines start after 1 s
    static constexpr const char* kDropLineSound = "slot_line.mp3";
    static constexpr float kSquareLinesTime = 2.0f;
    static constexpr float kAfterWildTime = 1.0f;
    static constexpr float kToWildStagger = 0.2f;
    static constexpr float kMultiWildFirstDelay = 1.2f;
    static constexpr float kMultiWildStepDelay = 1.0f;

    static constexpr const char* kLoaderName = "game_screen";
    static constexpr const char* kSelectorName = "botton";

    static GameMainLayer* create();
    GameMainLayer();
    ~GameMainLayer() override;
    bool init() override;
    const char* getClassName() const override { return "GameMainLayer"; }

    // Tests hand the next screens their own services (null: the shared ones).
    static void useServices(const Services* services);

    // --- layout binding -----------------------------------------------------------
    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref* target, const std::string& selectorName) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;

    // --- buttons and keys ----------------------------------------------------------
    void onButtonClicked(eng::Ref* sender);
    void addBetCoinNum();
    void subBetCoinNum();
    void keyDown(eng::KeyCode key) override;
    void keyUp(eng::KeyCode key) override;
    void keyBackClicked() override;

    // --- the spin cycle ---------------------------------------------------------------
    void SpinBtnEnProc(eng::Ref* sender);
    void normalSpinProc();
    void freeSpinProc();
    void normalSpinBtnCall();
    void autoSpinStarGenerator();
    void overAutoSpinGenerator();
    void generatorAutoSpin(float dt);
    void initFreeSpinTime();
    void generatorFreeSpin(float dt);
    void freeSpinAction(float dt);
    void updateCoin();
    void bigmegaWinAfterRate();
    // The presentation of the settled spin: the next effect, or the end.
    void showNewAllEffect();
    void removeBeforeEffectNode();
    void prepareSpinAfterValidLine();
    void prepareValidSymbolFrame();
    void cleanValidSymbolFrameInfo();
    void clearBeforLineInfo();
    // The effect handlers, one per kind the queue holds.
    void playChangeToMultiWildEffect();
    void playChangeToMultiWildEffectAnima();
    void changeSmallSymbolToMultiWild();
    void playChangeToWildEffect();
    void changeSymbolToWild();
    void playSquareAnimation();
    void playFiveOfKindEffect();
    void playBonusEffect();
    void enterBonusGame();
    void playDownModeExplosionEffect();
    void playBigWinEffect();
    void playMegaWinEffect();
    void playLevelUpEffect();
    void levelUpDataProc();
    void playFreeSpinEffect();
    void playFreeSpinOverEffect();
    void playNormalWinEffect();
    // The normal win's tier (0-6) and sound by the win ratio; -1 / "" at 0 or below.
    static int normalWinTier(double ratio);
    static std::string normalWinSound(double ratio);
    // The line display.
    void displayValidLineSequence();
    void displayAllValidLine();
    void hideAllValidLine();
    void DisplayLineSequenceBack(int line);
    void HideLineSequenceBack(int line);

    // --- ReelHost ------------------------------------------------------------------------
    void clearBeforeSpin() override;
    void onReelsStopped() override;
    void displayValidLine() override;
    void setDoneCallBackOver(bool done) override;

    // --- state for the shield, the presenter and tests ---------------------------------
    int getSpinStage() const;
    int getModeOneState() const { return getSpinStage(); }
    bool isPlayingEffect() const { return m_playingEffect; }
    // A bonus game pushed over this screen from outside the effect sequence
    // (--bonus): its prize is credited when the screen comes back.
    void expectBonusReturn() { m_bonusPending = true; }
    void setPlayingEffectFlag(bool b) { m_playingEffect = b; }
    bool isEffectsDone() const { return m_effectsDone; }
    bool isReelsDone() const { return m_reelsDone; }
    SPIN_MODE getSpinMode() const;
    TYPE_SLOT_GAME_MODE getSlotMode() const { return m_slotMode; }
    const std::string& getLevelName() const { return m_levelName; }
    // World position and scale of the spin button.
    eng::Vec2 getSpinBtnPosition() const { return m_spinBtnPos; }
    float getSpinBtnScale() const { return m_spinBtnScale; }
    void quicklySpinEffect(eng::Touch* touch);
    void recoverSpinBtn(eng::Touch* touch);
    void addShieldLayer();
    void removeShieldLayer();
    bool hasShield() const;
    void enableTurntableBtn();
    void inVisibleTurntableBtn();
    bool isTurntableOffered() const;
    void gamingBtnStatus();
    // Takes `effect` off the queue: the free-spin award or the series end
    // takes effect.
    void reportEffect(SymbolLinkTypeTag effect);
    // The settled spin's line layers and, per line, its win frames.
    const std::vector<eng::RefPtr<DrawLineLayer>>& getLineLayers() const { return m_lineLayers; }
    const std::vector<std::vector<eng::RefPtr<SymbolSpriteUnit>>>& getWinFrames() const { return m_winFrames; }
    // Win / total bet of the settled spin.
    double lastWinRatio() const { return m_lastWinRatio; }
    // The series end: reel frames and background white, the machine music.
    void resetFreeSpinLook();
    // Counts the coin label from what it shows to the balance.
    void updataShowCoin();
    void showLastWin();
    void showLevel();
    void showTotalBet();
    // The level-up has been shown: the bar's new range.
    void refreshAfterLevelUp();

    const Services& services() const { return m_s; }
    SlotGameModeOne* getReelController() const { return m_controller.get(); }
    SlotGameModeTwo* getDropController() const { return m_dropController.get(); }
    SpinBtnNode* getSpinBtnNode() const { return m_spinBtn; }
    ProgressBar* getProgressBar() const { return m_progressBar; }
    eng::Node* getReelsNode() const { return m_reelsNode; }
    // The scale the reel area got to fit between the bars.
    float getReelScale() const { return m_reelScale; }
    float getTopBarScale() const { return m_topScale; }
    float getBottomBarScale() const { return m_bottomScale; }
    eng::LabelBMFont* getCoinLabel() const { return m_pTotalCoinLabel.get(); }
    eng::LabelBMFont* getLastWinLabel() const { return m_pLastWinLabel.get(); }
    eng::LabelBMFont* getTotalBetLabel() const { return m_pTotalBetLabel.get(); }
    eng::LabelBMFont* getLevelLabel() const { return m_pLevelLabel.get(); }
    // Bet per line x the lines played.
    long long totalBet() const;

    // --- quick stop, turbo and automatic series with stop rules ---------------------
    static constexpr const char* kTurboKey = "turbo_spin";
    static constexpr int kTurboTag = 31;
    // The reels still running land at once on the result; false when
    // nothing was cut short.
    bool quickStopSpin();
    void toggleTurbo();
    bool isTurbo() const { return m_turbo; }
    eng::MenuItemSprite* getTurboItem() const { return m_turboItem; }
    // The panel of a series (the spin button's hold, or A), only between spins.
    void openAutoSpinPanel();
    AutoSpinPanel* getAutoSpinPanel() const;
    void startAutoSeries(const AutoSpinPlan::Settings& settings);
    const AutoSpinPlan& autoSpinPlan() const { return m_autoPlan; }
    // The gap between automatic spins, halved in turbo.
    float autoSpinDelay() const;

    // Dialogs and pushed screens (stand-ins until they exist).
    // The treasure offer's way out: the machine is left for the treasure screen.
    void goTreasure();
    void openCoinStore(int page);
    void pushBonusGame();
    void pushRotaryTable();

private:
    void recordSpinStart(const SpinRound::SpinStart& start);
    void scheduleDispatch(float delay);
    void startToWildAnimation(size_t i);
    void showNewWorldLayer();
    void coinRain(int tier);
    void recordSpinSettled(const SpinRound::SpinResult& settled);

    void initGameSceenData();
    void layOutForWindow();
    void initFootBtnPosition();
    void initTopBtnPosition();
    void fitReels();
    void placeTurntableBtn();
    void computeReelOrigins();
    void initAllSymbolBlockPos();
    void createReels();
    void createSpinButton();
    void createTopButtons();
    void resetSpriteBlock();
    bool reelsReady();
    void startReels();
    void notEnoughCoins();
    void spinNotPlayed();
    void backToLobby();
    void goTurntable();
    void cancelPendingAutoSpin();
    void startPendingSpin(float dt);
    void registerObservers();
    void keySpinDown();
    void keySpinUp();
    bool backButtonLive() const;
    void clampBetIndex();
    void createTurboButton();
    void showTurbo();
    void autoSeriesSettled(const SpinRound::SpinResult& settled);
    void autoSeriesSpinStarted();
    void endAutoSeries(AutoSpinPlan::StopReason reason);

    Services m_s;
    std::string m_levelName;
    bool m_loaded = false;

    // Members bound from the layout.
    std::array<eng::RefPtr<eng::Sprite>, kReelCols> m_reelFrames;
    eng::RefPtr<eng::Menu> m_pSpinMenu;
    eng::RefPtr<eng::Node> m_pPowerBar;
    eng::RefPtr<eng::LabelBMFont> m_pLastWinLabel;
    eng::RefPtr<eng::LabelBMFont> m_pLevelLabel;
    eng::RefPtr<eng::LabelBMFont> m_pTotalBetLabel;
    eng::RefPtr<eng::LabelBMFont> m_pTotalCoinLabel;
    eng::RefPtr<eng::Sprite> m_pBackground;
    eng::RefPtr<eng::Sprite> m_pLeftBg;
    eng::RefPtr<eng::Sprite> m_pMiddleBg;
    eng::RefPtr<eng::Sprite> m_pRightBg;
    eng::RefPtr<eng::Sprite> m_pCoinSpr;
    eng::RefPtr<eng::Sprite> m_pTopSlot;
    eng::RefPtr<eng::Sprite> m_pTopLeft;
    eng::RefPtr<eng::Sprite> m_pTopRight;
    eng::RefPtr<eng::Sprite> m_pLevelSpr;
    eng::RefPtr<eng::Menu> m_pTurntableMenu;
    eng::RefPtr<eng::Sprite> m_pGamble;

    TYPE_SLOT_GAME_MODE m_slotMode = SLOT_MODE_BIG_WILD;
    eng::RefPtr<SlotGameModeOne> m_controller;
    eng::RefPtr<SlotGameModeTwo> m_dropController;  // drop mode: the columns, in place of the reels
    eng::Node* m_reelsNode = nullptr;                  // the reels' container in the layout
    std::array<eng::Vec2, kReelCols> m_reelOrigins{};  // world
    eng::Vec2 m_barOrigin;
    SpinBtnNode* m_spinBtn = nullptr;  // in the tree
    eng::Vec2 m_spinBtnPos;
    float m_spinBtnScale = 1.0f;
    ProgressBar* m_progressBar = nullptr;  // in the tree
    eng::Menu* m_topMenu = nullptr;
    eng::MenuItemImage* m_backItem = nullptr;
    eng::MenuItemImage* m_optionsItem = nullptr;
    float m_reelScale = 1.0f;
    float m_topScale = 1.0f;
    float m_bottomScale = 1.0f;

    bool m_playingEffect = false;
    bool m_effectsDone = true;
    bool m_reelsDone = true;
    bool m_turntableOffer = false;  // a winning spin may offer the rotary table once
    bool m_pendingSpin = false;     // a generator's spin is waiting its 1.5 s
    bool m_freeSpinGenerator = false;
    double m_lastWinRatio = 0;
    bool m_bonusPending = false;  // a bonus game was pushed; its prize comes on return
    bool m_newWorldOwed = false;  // the level-up unlocked a machine: shown once its overlay goes

    // The settled spin's presentation.
    std::vector<eng::RefPtr<DrawLineLayer>> m_lineLayers;
    std::vector<std::vector<MatrixPos>> m_markedCells;                    // per line
    std::vector<std::vector<eng::RefPtr<SymbolSpriteUnit>>> m_winFrames;  // per line, one per marked cell
    std::vector<structChangeMultiWild> m_multiWilds;                      // copied when the spin settles
    std::vector<int> m_changeWildReels;
    ENUM_SQUARE_TYPE m_square = SQUARE_NULL;

    bool m_turbo = false;
    eng::MenuItemSprite* m_turboItem = nullptr;  // in the tree
    AutoSpinPlan m_autoPlan;
    AutoSpinPlan::StopReason m_autoStopDue = AutoSpinPlan::StopReason::None;
    eng::RefPtr<AutoSpinPanel> m_autoPanel;

    // Space as the spin button: the touch it stands for, and who got it.
    eng::RefPtr<eng::Touch> m_keyTouch;
    eng::RefPtr<eng::Ref> m_keyTouchTarget;
};
