// The classic three-reel play screen: three reels, the bet, spins onto the
// result the classic round prepared, nudges, the winning lines one after
// another, automatic spins, free spins (spin until a win among them), the
// red-white-blue multiplier reel and the pay table. The round driver does
// the charging, scoring and crediting; this screen shows it.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "classic/models/ClassicalLineScore.h"
#include "classic/models/ClassicalRound.h"
#include "layout/LayoutOwner.h"
#include "scene/Layer.h"

namespace eng {
class LabelTTF;
class Menu;
class MenuItem;
class Scene;
}  // namespace eng
class ClassicalProbabilityCtrl;
class ClassicalSlotReelNode;
class ProgressBar;

class ClassicalMainLayer : public eng::Layer,
                           public eng::LayoutMemberAssigner,
                           public eng::LayoutSelectorResolver,
                           public eng::LayoutNodeListener {
public:
    static constexpr const char* kLoaderName = "game_screen";
    enum SPIN_TYPE { SPIN_NORMAL = 0, SPIN_AUTO = 1, SPIN_FREE = 2 };
    // Buttons of the screen by tag.
    static constexpr int kBtnBetUp = 1;
    static constexpr int kBtnBetDown = 2;
    static constexpr int kBtnPayTable = 3;
    static constexpr int kBtnStore = 4;
    static constexpr int kBtnBack = 5;
    static constexpr int kBtnOptions = 6;
    static constexpr int kBtnSpin = 10;
    static constexpr int kBtnAuto = 11;
    static constexpr int kPayTableZ = 300;
    static constexpr int kDialogZ = 300;
    // The red-white-blue reel over the middle reel, the screen darkened under it.
    static constexpr int kShadeZ = 20;
    static constexpr int kShadeTag = 10008;
    static constexpr int kMultiplierReelTag = 10009;
    static constexpr int kLevelUpTag = 10007;
    static constexpr int kLevelUpZ = 1000;
    static constexpr int kQuitTag = 2461;
    static constexpr int kQuitZ = 100000;
    static constexpr float kExpBarWidth = 220;
    // Posted when the balance changes from outside a spin.
    static constexpr const char* kCoinsChanged = "update_coin_diamond";
    static constexpr float kFreeSpinEvery = 2.5f;
    static constexpr float kAutoSpinEvery = 0.5f;

    // A scene with the current classic model's screen (Config's classic
    // mode): its layout ("GameScreen<Model>.ccbi"), or a plain screen made in
    // code when the model has none or it cannot be read (logged). The model
    // is loaded when the screen is made.
    static eng::Scene* scene();
    // The bare layer (the layout's loader fills it); and the plain screen.
    static ClassicalMainLayer* create();
    static ClassicalMainLayer* createPlain();
    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref* target, const std::string& selectorName) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    const char* getClassName() const override { return "ClassicalMainLayer"; }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;
    bool keyClaimed(eng::KeyCode) override { return true; }
    void keyPressed(eng::KeyCode key) override;

    // Line scoring as the screen uses it: the three cells of a line.
    ClassicalLinePay getLineScore(int lineIndex, const SymbolInfo* const cells[3]) const;

    // The buttons.
    void botton(eng::Ref* sender);
    void pressButton(int tag);
    void menuSpinCallBack();
    void menuAutoSpinCall();

    // --- state, for tests and the record ------------------------------------------
    int spinState() const { return m_state; }
    bool isSpinning() const { return m_spinning; }
    ClassicalRound& round() { return *m_round; }
    ClassicalSlotReelNode* reel(int i) const { return i >= 0 && i < 3 ? m_reels[i] : nullptr; }
    int64_t lastSpinWin() const { return m_lastSpinWin; }
    const std::vector<int>& winningLines() const { return m_winningLines; }
    int multiplierShown() const { return m_multiplierShown; }
    // The line's marker shows it won.
    bool markerWon(int line) const;
    // The back key came during a spin or a series: the screen leaves once
    // it has settled and credited what it shows.
    bool backPending() const { return m_backPending; }

private:
    void buildScreen();
    void buildFromLayout();
    eng::Node* member(const std::string& name) const;
    eng::LabelTTF* labelOn(const std::string& plate, eng::Vec2 fallback, float size);
    void refreshLabels();
    void spinBtnCall();
    void reelStopped();
    void nudgeStep();
    void ActionDoneCallBack();
    void showWinningLines(const ClassicalRound::SpinResult& r);
    void playRedWhiteBlue(const ClassicalRound::SpinResult& r);
    void endSpin(float delay);
    void changeSpinState(int state);
    void presentLevelUp();
    bool levelUpShowing() const;
    void setMarkerWon(int line, bool won);
    void freeSpinCall(float dt);
    void autoSpinCall(float dt);
    void setButtonsEnabled(bool on);
    void backToLobby();
    // The back button goes to the lobby, the device's back key asks whether
    // to quit; either now when nothing is unsettled, else once it is.
    enum class BackTo { Lobby, Quit };
    void requestBack(BackTo to);
    bool leaveIfBackPending();
    void goBack(BackTo to);
    void openCoinStore();
    void openOptions();
    void showRandomArrows();
    void addBet(int step);

    std::unique_ptr<ClassicalRound> m_round;
    ClassicalProbabilityCtrl* m_prob = nullptr;
    ClassicalSlotReelNode* m_reels[3] = {nullptr, nullptr, nullptr};
    eng::LabelTTF* m_coinLabel = nullptr;
    eng::LabelTTF* m_winLabel = nullptr;
    eng::LabelTTF* m_betLabel = nullptr;
    eng::LabelTTF* m_levelLabel = nullptr;
    ProgressBar* m_progressBar = nullptr;  // in the tree
    eng::LabelTTF* m_stateLabel = nullptr;
    eng::LabelTTF* m_x9Label = nullptr;
    std::vector<eng::Node*> m_lineMarkers;
    eng::Node* m_reelUnits[3] = {nullptr, nullptr, nullptr};
    eng::Node* m_lineNodes[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    eng::Node* m_headNode = nullptr;
    std::map<std::string, eng::Node*> m_members;
    eng::Menu* m_menu = nullptr;
    std::vector<eng::MenuItem*> m_buttons;
    eng::MenuItem* m_spinItem = nullptr;
    eng::LabelTTF* m_spinText = nullptr;

    int m_state = SPIN_NORMAL;
    bool m_spinning = false;
    bool m_quickStop = false;
    bool m_resultsShown = false;
    bool m_nudgeDone = false;
    bool m_levelUpOwed = false;
    bool m_backPending = false;
    BackTo m_backTo = BackTo::Lobby;
    bool m_left = false;
    int m_reelsStopped = 0;
    int64_t m_lastSpinWin = 0;
    std::vector<int> m_winningLines;
    int m_multiplierShown = 0;
    float m_interval = 100;
    float m_reelWidth = 100;
};
