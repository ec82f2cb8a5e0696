// The classic screen and the pay tables in-process: a seeded classic
// session's sounds, saves and shown lines; its dialogs, the back key during
// a spin, random ways and the multiplier reel; the pay tables' pages and
// their modal touch handling.
#include <gtest/gtest.h>

#include "bonus/BonusMultipleNode.h"
#include "bonus/BonusMultipleScoreGame.h"
#include "bonus/models/MultiplierReel.h"
#include "classic/ClassicalMainLayer.h"
#include "classic/ClassicalPayTableLayer.h"
#include "classic/ClassicalSlotReelNode.h"
#include "classic/ClassicalSymbolSpriteUnit.h"
#include "classic/PayTableLayer.h"
#include "classic/models/ClassicalPayTableScores.h"
#include "frame/LaunchMachine.h"
#include "frame/OptionsLayer.h"
#include "frame/QuitGameLayer.h"
#include "nodes/LabelProtocol.h"
#include "play/LevelUp.h"
#include "rewards/CoinStoreLayer.h"
#include "support/LogCapture.h"
#include "unit/play_screen/PlayScreenTestSupport.h"

using namespace play_test;

namespace {
// The initializer runs before main, so the environment is registered before the first test starts;
// googletest owns the object and deletes it. The variable is there to give the call a place to
// run.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new PlayEnvironment);

// The helpers work on the recorded session: recordFile holds one JSON object a line, and the tests
// count the lines of a kind. The record grows through a test, so callers take a count before an
// action and compare the difference.
class ClassicScreenTest : public PlayScreenTest {
protected:
    // Two frames let the new screen become the running one before it is looked for. A caller must
    // check the result, which is null when no classic screen is found.
    ClassicalMainLayer* openClassic(int model) {
        EXPECT_TRUE(LaunchMachine::openClassicModel(services(), model));
        frames(2);
        return findKind<ClassicalMainLayer>(running());
    }
    // Both conditions are needed: between the spins of a series the reels can stand still while
    // the state isn't yet SPIN_NORMAL. The limit is in seconds, turned into frames of kStep; false
    // means it ran out.
    bool untilClassicIdle(ClassicalMainLayer* c, double limit = 10) {
        for (int i = 0; i < static_cast<int>(limit / kStep); ++i) {
            if (!c->isSpinning() && c->spinState() == ClassicalMainLayer::SPIN_NORMAL) return true;
            frames(1);
        }
        return false;
    }
    int effects(const std::string& name) const {
        int n = 0;
        std::ifstream in(recordFile);
        std::string line;
        while (std::getline(in, line)) {
            // With exceptions turned off, a line that isn't valid JSON comes back as discarded and
            // is skipped, so a line written halfway doesn't end the test. The defaults given to
            // value() cover objects without the key.
            const auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded() && j.value("type", "") == "effect" && j.value("name", "") == name) ++n;
        }
        return n;
    }
    int stores(const std::string& key) const {
        int n = 0;
        std::ifstream in(recordFile);
        std::string line;
        while (std::getline(in, line)) {
            const auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded() && j.value("type", "") == "store" && j.value("key", "") == key) ++n;
        }
        return n;
    }
};

}  // namespace

TEST_F(ClassicScreenTest, ASeededSessionSoundsSavesAndShowsTheScoredLine) {
    data().setCurrLevelIdx(20);  // ten spins level no one up: a level-up saves by itself
    // Its filling wilds nudge their reels.
    ClassicalMainLayer* c = openClassic(CLASSICAL_MODE_WILD_FILL_REEL);
    ASSERT_NE(c, nullptr);
    const std::string spinSound = SoundEffectControl::spinSoundForModel(CLASSICAL_MODE_WILD_FILL_REEL);
    const int savesBefore = stores("coinNum");
    int nudges = 0;
    int spins = 0;
    // At least ten spins, so that a save falls due, then up to 200 until a nudge has been seen;
    // without one the ding count would be compared with 0 throughout.
    for (; spins < 10 || (nudges == 0 && spins < 200); ++spins) {
        const int spin = spins;
        SCOPED_TRACE(spin);
        const int stopsBefore = effects(ClassicalSlotReelNode::kStopSound);
        const int dingsBefore = effects(ClassicalSlotReelNode::kNudgeSound);
        const int spinsBefore = effects(spinSound);
        int nudging = 0;
        press(eng::KeyCode::Space);
        ASSERT_TRUE(c->isSpinning() || c->spinState() != ClassicalMainLayer::SPIN_NORMAL);
        // The round has decided the nudges as soon as the spin starts, before the reels get there,
        // so the number of dings to expect can be read here.
        for (int i = 0; i < 3; ++i) nudging += c->round().nudge(i) != 0 ? 1 : 0;
        ASSERT_TRUE(untilClassicIdle(c));
        EXPECT_EQ(effects(spinSound) - spinsBefore, 1);
        EXPECT_EQ(effects(ClassicalSlotReelNode::kStopSound) - stopsBefore, 3);
        EXPECT_EQ(effects(ClassicalSlotReelNode::kNudgeSound) - dingsBefore, nudging);
        nudges += nudging;
        // The window on screen is what was scored: each winning line's cells
        // are the reels' rows after the nudges.
        const std::vector<LineTypeTag1>& lines = services().config().getClassicalLineType();
        for (size_t l = 0; l < lines.size(); ++l) {
            const SymbolInfo a = c->reel(0)->shownRow(lines[l].iRow[0]);
            const SymbolInfo b = c->reel(1)->shownRow(lines[l].iRow[1]);
            const SymbolInfo d = c->reel(2)->shownRow(lines[l].iRow[2]);
            const SymbolInfo* cells[3] = {&a, &b, &d};
            // The line is scored again from the symbols the reel nodes show and compared both
            // ways: a win the screen didn't list and a listed line that doesn't pay fail alike.
            const bool wins = c->getLineScore(static_cast<int>(l), cells).lPay > 0;
            const auto& won = c->winningLines();
            EXPECT_EQ(wins, std::find(won.begin(), won.end(), static_cast<int>(l)) != won.end()) << "line " << l;
        }
    }
    // Every tenth spin saves the balance; leaving saves it again.
    EXPECT_EQ(stores("coinNum") - savesBefore, spins / 10);
    // spins / 10 is whole division: 25 spins give two saves, and the back button makes it three.
    c->pressButton(ClassicalMainLayer::kBtnBack);
    EXPECT_EQ(stores("coinNum") - savesBefore, spins / 10 + 1);
    EXPECT_GT(nudges, 0) << "no reel nudged in ten spins";
}

TEST_F(ClassicScreenTest, QuickStopAndBetWrapAround) {
    ClassicalMainLayer* c = openClassic(CLASSICAL_MODE_JACKPOT);
    ASSERT_NE(c, nullptr);
    const int n = static_cast<int>(services().config().getCurrBetList().size());
    // Starting at the last bet, one step up must come round to index 0, and one step down from
    // there to n - 1.
    data().setLastBetValueIdx(n - 1);
    c->pressButton(ClassicalMainLayer::kBtnBetUp);
    EXPECT_EQ(data().getLastBetValueIdx(), 0);
    c->pressButton(ClassicalMainLayer::kBtnBetDown);
    EXPECT_EQ(data().getLastBetValueIdx(), n - 1);
    data().setLastBetValueIdx(0);

    const int stops = effects(ClassicalSlotReelNode::kStopSound);
    c->menuSpinCallBack();
    frames(2);
    c->menuSpinCallBack();  // quick stop: every reel at its stop at once
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(c->reel(i)->spinning());
    // One more than a spin left to itself, which plays three: the quick stop adds one.
    EXPECT_EQ(effects(ClassicalSlotReelNode::kStopSound) - stops, 4);
    ASSERT_TRUE(untilClassicIdle(c));
}

TEST_F(ClassicScreenTest, ALevelUpPaysItsRewardOnceTheSpinIsPresented) {
    ClassicalMainLayer* c = openClassic(CLASSICAL_MODE_WILD_TRIPLE_PAY);
    ASSERT_NE(c, nullptr);
    // One point short of the next level, so a single spin is enough to pass it.
    data().setCurrLevelExper(services().config().getPassLevelNeedExperienceVal() - 1);
    const long long before = balance();
    c->menuSpinCallBack();
    ASSERT_TRUE(untilClassicIdle(c));
    EXPECT_EQ(data().getCurrLevelIdx(), 2);
    // The level-up overlay: the reward is owed until it closes, and no
    // automatic spin starts under it.
    LevelUp* overlay = findKind<LevelUp>(running());
    ASSERT_NE(overlay, nullptr);
    EXPECT_NE(data().getPendingLevelReward(), "0");
    // Waits past kButtonsDelay so that the first press is accepted and the second is the one
    // without effect.
    seconds(LevelUp::kButtonsDelay + 0.1);
    overlay->buttonClose();
    overlay->buttonClose();  // the second press counts for nothing
    seconds(0.5);
    EXPECT_EQ(findKind<LevelUp>(running()), nullptr);
    EXPECT_EQ(data().getPendingLevelReward(), "0");
    // The new level's reward, once.
    const long long reward = services().config().getPassLevelHaveReward();
    EXPECT_GT(reward, 0);
    const auto settled = events("classic_spin_settled");
    ASSERT_EQ(settled.size(), 1u);
    // One charge, the credited win and the reward must explain the whole change, so a reward paid
    // twice would show.
    EXPECT_EQ(balance() - before, -c->round().spinCost() + settled[0]["credited"].get<long long>() + reward);
    EXPECT_EQ(events("classic_level_up").size(), 1u);
}

TEST_F(ClassicScreenTest, RefusedSpinLeavesNothingRunning) {
    ClassicalMainLayer* c = openClassic(CLASSICAL_MODE_WILD_FIVE_FREE);
    ASSERT_NE(c, nullptr);
    setBalance("10");
    c->menuAutoSpinCall();
    seconds(ClassicalMainLayer::kAutoSpinEvery + 0.1);
    // The coin store opens instead.
    ASSERT_NE(findKind<CoinStoreLayer>(running()), nullptr);
    // Thirty more frames would show an automatic spin trying again; the refusal must have put the
    // state back to SPIN_NORMAL.
    frames(30);
    EXPECT_FALSE(c->isSpinning());
    EXPECT_EQ(c->spinState(), ClassicalMainLayer::SPIN_NORMAL);
    EXPECT_EQ(balance(), 10);
}

TEST_F(ClassicScreenTest, ClassicPayTableShowsTheBetsPaysAndTakesEveryTouch) {
    ClassicalMainLayer* c = openClassic(CLASSICAL_MODE_JACKPOT);
    ASSERT_NE(c, nullptr);
    const CsvModelInfo& model = services().csv().modelInfo();
    for (int idx : {0, 1}) {
        data().setLastBetValueIdx(idx);
        c->pressButton(ClassicalMainLayer::kBtnPayTable);
        frames(1);
        auto* table = findKind<ClassicalPayTableLayer>(running());
        ASSERT_NE(table, nullptr);
        const auto& bets = services().config().getCurrBetList();
        // Multiplying before dividing keeps the whole-number division from cutting off the ratio:
        // with bets of 10 and 25 the factor is 250 / 10 = 25, whereas 25 / 10 first would give 2
        // and then 20.
        const int64_t factor = 10LL * bets[static_cast<size_t>(idx)] / bets[0];
        // Counts the labels compared, since a walk that finds none would pass without testing
        // anything.
        int checked = 0;
        // A lambda can't name itself, so the walk goes through a std::function captured by
        // reference to reach the children's children.
        std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
            if (auto* l = dynamic_cast<eng::LabelProtocol*>(n); l && ClassicalPayTableScores::isScoreTag(n->getTag())) {
                EXPECT_EQ(l->getString(),
                          std::to_string(ClassicalPayTableScores::getSymbolScoreByTag(model, n->getTag()) * factor));
                ++checked;
            }
            for (eng::Node* ch : n->getChildren()) walk(ch);
        };
        walk(table->scoresNode());
        EXPECT_GT(checked, 5);
        // A tap where the spin button is does nothing under the table.
        const long long before = balance();
        // Either input would start a spin if it got past the table, and a spin would be charged,
        // so the balance is checked along with the reels.
        tapAt({eng::Director::getInstance()->getWinSize().width / 2 + 400, 60});
        press(eng::KeyCode::Space);
        EXPECT_FALSE(c->isSpinning());
        EXPECT_EQ(balance(), before);
        table->closeBtnCall(nullptr);
        frames(1);
        EXPECT_EQ(findKind<ClassicalPayTableLayer>(running()), nullptr);
    }
}

TEST_F(ClassicScreenTest, VideoPayTableCyclesItsPagesAndIsModal) {
    open("Wolf");
    eng::MenuItem* button = nullptr;
    std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
        if (auto* item = dynamic_cast<eng::MenuItem*>(n); item && item->getTag() == GameMainLayer::kBtnPayTable)
            button = item;
        for (eng::Node* ch : n->getChildren()) walk(ch);
    };
    walk(play);
    ASSERT_NE(button, nullptr);
    play->onButtonClicked(button);
    frames(1);
    auto* table = findKind<PayTableLayer>(running());
    ASSERT_NE(table, nullptr);
    // Returns the visible page only when exactly one is visible, and -2 for none or several, so
    // two pages left on top of each other can't pass as one. A page the layout lacks is a null
    // node.
    auto shown = [&] {
        int visible = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (table->pageNode(i) && table->pageNode(i)->isVisible()) {
                visible = i;
                ++count;
            }
        return count == 1 ? visible : -2;
    };
    EXPECT_EQ(shown(), 0);
    for (int expected : {1, 2, 0}) {
        table->pressTag(1);
        EXPECT_EQ(shown(), expected);
    }
    for (int expected : {2, 1, 0}) {
        table->pressTag(-1);
        EXPECT_EQ(shown(), expected);
    }
    // Under the table nothing takes a touch or a key.
    const long long before = balance();
    tapAt(worldCentre(button));
    press(eng::KeyCode::Space);
    frames(10);
    EXPECT_EQ(balance(), before);
    // The same object must still be there: a tap reaching the button below could have opened a
    // second table.
    EXPECT_EQ(findKind<PayTableLayer>(running()), table);
    table->pressTag(0);
    frames(1);
    EXPECT_EQ(findKind<PayTableLayer>(running()), nullptr);
}

TEST_F(ClassicScreenTest, ATwoPageLayoutCyclesOverItsTwoPages) {
    test_support::TempDir dir;
    // The layout has node1 and node2 but no node3, so the pager gets pages 0 and 1. Its menu item
    // has tag 1, the value that means one page forward.
    const std::string doc = R"({"version": 1, "root": {"class": "PayTableLayer", "base": "Layer", "name": "pay",
        "children": [
          {"class": "Node", "name": "node1", "member": "node1"},
          {"class": "Node", "name": "node2", "member": "node2",
           "children": [{"class": "LabelBMFont", "name": "fig", "properties": {"tag": 900, "fntFile": "notice_font.fnt", "text": "-"}}]},
          {"class": "Menu", "name": "menu", "member": "menu", "children": [
            {"class": "MenuItemImage", "name": "next", "properties": {"normal": "lobby_btn_ok.png", "tag": 1, "selector": "pressBtn"}}]}
        ]}})";
    // The file name is PayTableLayer followed by the suffix given to create(). File and search
    // path must both be in place before that call, and the directory has to outlive the use of the
    // layout.
    eng::FileUtils::getInstance().writeStringToFile(doc, dir / "PayTableLayerTwoPage.layout.json");
    eng::FileUtils::getInstance().addOverridePath(dir.path());
    open("Wolf");
    PayTableLayer* table = PayTableLayer::create(nullptr, "TwoPage");
    ASSERT_NE(table, nullptr);
    play->addChild(table, 500);
    EXPECT_EQ(table->pageNode(2), nullptr);
    EXPECT_EQ(table->page(), 0);
    for (int expected : {1, 0, 1}) {
        table->pressTag(1);
        EXPECT_EQ(table->page(), expected);
        EXPECT_TRUE(table->pageNode(expected)->isVisible());
    }
    table->pressTag(-1);
    EXPECT_EQ(table->page(), 0);
}

// ---------------------------------------------------------------------------
// Dialogs, the back key, random ways and the multiplier reel

namespace {

// Adds control over the outcome: a test writes the cells it wants into the waiting result, starts
// a spin, and reads from the record what was credited and saved.
class ClassicForcedTest : public ClassicScreenTest {
protected:
    Config& config() { return services().config(); }
    // Returns the first symbol of the kind. ADD_FAILURE marks the test failed but goes on, as a
    // fatal ASSERT can't be used in a function that returns a value; the caller then gets a
    // default symbol.
    SymbolInfo kindOf(int kind) {
        for (const SymbolInfo& s : config().getClassicalSymbolTypeInfo())
            if (s.iSymbolType == kind) return s;
        ADD_FAILURE() << "no symbol of kind " << kind;
        return SymbolInfo();
    }
    // The next spin shows `cells` ([row][reel], row 0 bottom).
    void forceNext(const SymbolInfo (&cells)[3][3]) {
        // Starts from a copy of the waiting result and changes the cells alone, so the stop
        // distances and the rest stay as the builder made them. It has to run before the spin that
        // should show the cells begins.
        Sel_symbols_matrix_info info = config().getSelSymbolsInfo();
        for (int row = 0; row < 3; ++row)
            for (int reel = 0; reel < 3; ++reel) info.stcSymbols[row][reel] = cells[row][reel];
        config().setSelSymbolsInfo(info);
    }
    // Reads to the end so that the last write wins; a key that was not stored gives an empty
    // string.
    std::string lastStored(const std::string& key) const {
        std::string value;
        std::ifstream in(recordFile);
        std::string line;
        while (std::getline(in, line)) {
            const auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded() && j.value("type", "") == "store" && j.value("key", "") == key)
                value = j.value("value", "");
        }
        return value;
    }
    static eng::MenuItem* buttonTagged(eng::Node* from, int tag) {
        if (auto* item = dynamic_cast<eng::MenuItem*>(from); item && item->getTag() == tag) return item;
        for (eng::Node* ch : from->getChildren())
            if (eng::MenuItem* found = buttonTagged(ch, tag)) return found;
        return nullptr;
    }
};

}  // namespace

// Model 0 has its layout, model 10 the plain screen: both have the buttons.
TEST_F(ClassicForcedTest, OptionsAndStoreButtonsOpenTheirDialogs) {
    for (int model : {static_cast<int>(CLASSICAL_MODE_JACKPOT), 10}) {
        SCOPED_TRACE(model);
        ClassicalMainLayer* c = openClassic(model);
        ASSERT_NE(c, nullptr);
        eng::MenuItem* options = buttonTagged(c, ClassicalMainLayer::kBtnOptions);
        eng::MenuItem* store = buttonTagged(c, ClassicalMainLayer::kBtnStore);
        ASSERT_NE(options, nullptr);
        ASSERT_NE(store, nullptr);
        const int clicks = effects("sound_slots_click.mp3");
        tapAt(worldCentre(options));
        frames(1);
        OptionsLayer* dialog = findKind<OptionsLayer>(running());
        ASSERT_NE(dialog, nullptr);
        // Under the dialog the spin button does nothing.
        const long long before = balance();
        press(eng::KeyCode::Back);
        frames(1);
        EXPECT_EQ(findKind<OptionsLayer>(running()), nullptr);
        EXPECT_EQ(findKind<ClassicalMainLayer>(running()), c) << "the Escape that closed options also left";
        EXPECT_EQ(balance(), before);
        tapAt(worldCentre(store));
        frames(1);
        CoinStoreLayer* shop = findKind<CoinStoreLayer>(running());
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(data().getStorePage(), 0);
        // At least two, one click for either button; closing the dialog may add its own.
        EXPECT_GE(effects("sound_slots_click.mp3") - clicks, 2);
        shop->removeFromParent();
        frames(1);
    }
}

// The back key while a spin or a series is unsettled: the quit dialog waits
// until the win on the reels is credited and saved; nothing new starts
// meanwhile, and a player who stays plays on.
TEST_F(ClassicForcedTest, BackKeyDuringASpinAsksToQuitOnlyOnceItsWinIsCredited) {
    enum class Start { Spin, Auto, FreeSeries };
    struct Case {
        const char* name;
        int model;
        Start start;
    };
    const Case cases[] = {
        {"a spin", CLASSICAL_MODE_WILD_TRIPLE_PAY, Start::Spin},
        {"automatic spins", CLASSICAL_MODE_JACKPOT, Start::Auto},
        {"a free-spin series", CLASSICAL_MODE_WILD_FIVE_FREE, Start::FreeSeries},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        data().setCurrLevelIdx(20);  // no level-up overlay in the way
        ClassicalMainLayer* c = openClassic(k.model);
        ASSERT_NE(c, nullptr);
        // The record runs on through the three cases, so each case measures from its own starting
        // counts.
        const size_t asked = events("quit_dialog_shown").size();
        const size_t starts0 = events("classic_spin_start").size();
        const size_t settled0 = events("classic_spin_settled").size();
        auto left = [&] { return events("quit_dialog_shown").size() > asked; };
        if (k.start == Start::FreeSeries) {
            // A winning middle line whose free-spin wild starts the series.
            const SymbolInfo seven = kindOf(CLASSICAL_SYMBOL_SEVEN_2), none;
            const std::vector<SymbolInfo> frees = config().getVecSymbolAllWildFree();
            ASSERT_FALSE(frees.empty());
            // A default SymbolInfo serves as a blank. Row 1 is two sevens with the free-spin wild
            // between them, which both wins and starts the series.
            const SymbolInfo cells[3][3] = {{none, none, none}, {seven, frees[0], seven}, {none, none, none}};
            forceNext(cells);
        }
        if (k.start == Start::Auto) {
            // The first automatic spin is due after kAutoSpinEvery; the extra 0.05 seconds lets it
            // start and leaves it still running when the back key comes.
            c->menuAutoSpinCall();
            seconds(ClassicalMainLayer::kAutoSpinEvery + 0.05);
        } else {
            press(eng::KeyCode::Space);
        }
        ASSERT_TRUE(c->isSpinning());
        press(eng::KeyCode::Back);
        press(eng::KeyCode::Back);
        EXPECT_TRUE(c->backPending());
        EXPECT_EQ(findKind<ClassicalMainLayer>(running()), c);
        EXPECT_FALSE(left());
        const size_t startsAtBack = events("classic_spin_start").size();
        // Runs up to 40 seconds of game time, as the free series has to play all its spins before
        // the dialog comes, and stops at the frame where it does.
        for (int i = 0; i < static_cast<int>(40 / kStep) && !left(); ++i) frames(1);
        ASSERT_TRUE(left());
        EXPECT_EQ(events("quit_dialog_shown").size(), asked + 1) << "two back presses, one dialog";
        EXPECT_TRUE(events("classic_back").empty()) << "the back key left for the lobby";
        const size_t starts = events("classic_spin_start").size() - starts0;
        const auto settled = events("classic_spin_settled");
        ASSERT_GT(settled.size(), settled0);
        EXPECT_EQ(starts, settled.size() - settled0) << "left with a spin unsettled";
        // Free spins already won are played out in spite of the back key, so here spins do begin
        // after it, and the last one settled must be the end of the series.
        if (k.start == Start::FreeSeries) {
            EXPECT_TRUE(settled.back()["series_end"].get<bool>());
            EXPECT_EQ(starts, 6u);  // the trigger and its five free spins
        } else {
            EXPECT_EQ(starts + starts0, startsAtBack) << "a spin began after the back key";
        }
        // What is saved when the dialog comes is the balance with every win shown.
        EXPECT_EQ(lastStored("coinNum"), settled.back()["balance"].get<std::string>());
        EXPECT_EQ(lastStored("coinNum"), data().getTotalCoinNum());
        ASSERT_NE(findKind<QuitGameLayer>(running()), nullptr);
        // Stay: the dialog goes and the next spin starts.
        press(eng::KeyCode::Back);
        frames(1);
        EXPECT_EQ(findKind<QuitGameLayer>(running()), nullptr);
        // If the request stayed pending after the player chose to stay, no further spin could
        // start.
        EXPECT_FALSE(c->backPending());
        const size_t before = events("classic_spin_start").size();
        press(eng::KeyCode::Space);
        EXPECT_EQ(events("classic_spin_start").size(), before + 1) << "staying left the screen stuck";
    }
}

// Model 4's wild takes its way at random: its arrow says which, and the
// reel moves that way.
TEST_F(ClassicForcedTest, ARandomWayShowsItsArrow) {
    ClassicalMainLayer* c = openClassic(CLASSICAL_MODE_BONUS);
    ASSERT_NE(c, nullptr);
    const std::vector<SymbolInfo> wilds = config().getVecSymbolAllWildX();
    ASSERT_FALSE(wilds.empty());
    ASSERT_EQ(wilds[0].iMoveDirection, MOVE_DIRECTION_RANDOM);
    const SymbolInfo bar = kindOf(CLASSICAL_SYMBOL_BAR_0), none;
    // One entry for each way, 0 to 2. Were the three equally likely, 40 spins would miss one of
    // them less than once in a million runs.
    bool seen[3] = {false, false, false};
    for (int spin = 0; spin < 40 && !(seen[0] && seen[1] && seen[2]); ++spin) {
        SCOPED_TRACE(spin);
        // The wild on top of reel 1 over a gap; a fixed bar under reel 3's.
        const SymbolInfo cells[3][3] = {{none, none, none}, {none, bar, bar}, {wilds[0], none, none}};
        forceNext(cells);
        c->menuSpinCallBack();
        ASSERT_TRUE(c->isSpinning());
        ASSERT_TRUE(c->round().randomDirection(2, 0));
        EXPECT_FALSE(c->round().randomDirection(1, 1));
        // The forced cell says random, but the round has put a definite way in its place when the
        // spin begins; arrow and nudge must both follow this one value.
        const int way = c->round().spinResult().stcSymbols[2][0].iMoveDirection;
        ASSERT_GE(way, 0);
        ASSERT_LE(way, 2);
        seen[way] = true;
        // stop() is the position of the bottom row, so adding 1 gives the middle row and 2 the
        // top.
        ClassicalSymbolSpriteUnit* wild = c->reel(0)->spriteAt(c->reel(0)->stop() + 2);
        ASSERT_NE(wild, nullptr);
        EXPECT_EQ(wild->getInfo().iSymbolType, CLASSICAL_SYMBOL_WILD);
        EXPECT_EQ(wild->arrowShown(), way != MOVE_DIRECTION_0);
        if (way != MOVE_DIRECTION_0) {
            // An arrow turned by 180 degrees points down, unturned it points up. Up would carry a
            // top symbol out of the window, so for that way the nudge stays 0.
            EXPECT_FLOAT_EQ(wild->arrowRotation(), way == MOVE_DIRECTION_1 ? 180.0f : 0.0f);
        }
        // Down moves the top symbol to the middle row.
        EXPECT_EQ(c->round().nudge(0), way == MOVE_DIRECTION_1 ? 1 : 0);
        ClassicalSymbolSpriteUnit* fixed = c->reel(1)->spriteAt(c->reel(1)->stop() + 1);
        ASSERT_NE(fixed, nullptr);
        EXPECT_FALSE(fixed->arrowShown());
        c->menuSpinCallBack();  // quick stop
        ASSERT_TRUE(untilClassicIdle(c));
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << "not every way came in 40 spins";
}

// Red, white and blue bars: the x N reel rolls over the middle reel on a
// darkened screen; the multiplied win is credited once.
TEST_F(ClassicForcedTest, RedWhiteBlueRollsItsReelOverADarkenedScreen) {
    ClassicalMainLayer* c = openClassic(CLASSICAL_MODE_JACKPOT);
    ASSERT_NE(c, nullptr);
    const SymbolInfo none;
    const SymbolInfo cells[3][3] = {
        {none, none, none},
        {kindOf(CLASSICAL_SYMBOL_BAR_0), kindOf(CLASSICAL_SYMBOL_BAR_1), kindOf(CLASSICAL_SYMBOL_BAR_2)},
        {none, none, none}};
    forceNext(cells);
    const long long before = balance();
    c->menuSpinCallBack();
    c->menuSpinCallBack();  // quick stop
    eng::Node* shade = nullptr;
    // Waits for the darkening to appear rather than for a fixed time; shade stays null if it
    // doesn't come in 60 frames.
    for (int i = 0; i < 60 && !shade; ++i) {
        frames(1);
        shade = c->getChildByTag(ClassicalMainLayer::kShadeTag);
    }
    ASSERT_NE(shade, nullptr);
    auto* reel = dynamic_cast<BonusMultipleScoreGame*>(c->getChildByTag(ClassicalMainLayer::kMultiplierReelTag));
    ASSERT_NE(reel, nullptr);
    // The drawing order is what counts: the reels below, the shade over them, and the multiplier
    // reel above the shade and so still bright.
    EXPECT_GT(reel->getZOrder(), shade->getZOrder());
    EXPECT_GT(shade->getZOrder(), c->reel(1)->getZOrder());
    // The number is on the stop face before the roll has ended: the roll shows a result already
    // drawn.
    EXPECT_EQ(reel->face(MultiplierReel::kStopFace)->number(), c->multiplierShown());
    const auto settled = events("classic_spin_settled");
    // The win is settled once, before the roll has finished. A line win of 300 with a multiplier
    // of 5 is credited as 1500.
    ASSERT_EQ(settled.size(), 1u);
    ASSERT_TRUE(settled[0]["red_white_blue"].get<bool>());
    const long long lineWin = settled[0]["line_win"].get<long long>();
    EXPECT_GT(lineWin, 0);
    EXPECT_EQ(settled[0]["credited"].get<long long>(), lineWin * c->multiplierShown());
    // Once rolled, the drawn face rests on the middle row of the middle reel.
    seconds(BonusMultipleScoreGame::kStartDelay + BonusMultipleScoreGame::kRollSeconds + 0.1);
    ASSERT_EQ(c->getChildByTag(ClassicalMainLayer::kMultiplierReelTag), reel);
    const float row = c->reel(1)->interval();
    const eng::Vec2 face = reel->face(MultiplierReel::kStopFace)->convertToWorldSpace({0, 0});
    // Rows are one interval high from the reel's origin, so the middle row's centre is at 1.5
    // intervals. World coordinates are used because the two nodes have different parents.
    const eng::Vec2 middle = c->reel(1)->convertToWorldSpace({0, 1.5f * row});
    EXPECT_NEAR(face.y, middle.y, 1.0f);
    ASSERT_TRUE(untilClassicIdle(c));
    EXPECT_EQ(c->getChildByTag(ClassicalMainLayer::kShadeTag), nullptr);
    EXPECT_EQ(c->getChildByTag(ClassicalMainLayer::kMultiplierReelTag), nullptr);
    EXPECT_TRUE(c->markerWon(0));
    EXPECT_EQ(balance() - before, -c->round().spinCost() + lineWin * c->multiplierShown());
}

// Every model's pay table comes from its own layout and shows its own pays.
TEST_F(ClassicForcedTest, EveryModelsPayTableOpensFromItsOwnLayout) {
    for (int model = 0; model <= 10; ++model) {
        SCOPED_TRACE(model);
        ClassicalMainLayer* c = openClassic(model);
        ASSERT_NE(c, nullptr);
        // Started after the screen is open, so messages from loading the model don't count against
        // the pay table.
        test_support::LogCapture log;
        c->pressButton(ClassicalMainLayer::kBtnPayTable);
        frames(1);
        auto* table = findKind<ClassicalPayTableLayer>(running());
        ASSERT_NE(table, nullptr);
        EXPECT_FALSE(log.contains("gave no pay table")) << log.first(eng::LogLevel::Error);
        const CsvModelInfo& m = services().csv().modelInfo();
        const auto& bets = config().getCurrBetList();
        // The table is read at whatever bet the session left, so the factor is worked out from the
        // stored index and not assumed to be 10.
        const int64_t factor = 10LL * bets[static_cast<size_t>(data().getLastBetValueIdx())] / bets[0];
        int checked = 0;
        std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
            if (auto* l = dynamic_cast<eng::LabelProtocol*>(n); l && ClassicalPayTableScores::isScoreTag(n->getTag())) {
                EXPECT_EQ(l->getString(),
                          std::to_string(ClassicalPayTableScores::getSymbolScoreByTag(m, n->getTag()) * factor))
                    << "tag " << n->getTag();
                ++checked;
            }
            for (eng::Node* ch : n->getChildren()) walk(ch);
        };
        walk(table->scoresNode());
        // Nine is a lower bound for all the models; it keeps a nearly empty table from passing.
        EXPECT_GE(checked, 9);
        table->closeBtnCall(nullptr);
        frames(1);
    }
}
