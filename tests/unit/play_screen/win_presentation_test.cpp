// The win presentation through the play screen: the win-size tiers and
// their overlays, the effect order, the counting overlays, the line
// display and the level-up's reward, on Tamboro packs whose every line
// pays the same (so every spin wins the same multiple of the total bet).
#include <algorithm>
#include <regex>

#include "PlayScreenTestSupport.h"
#include "nodes/LabelAtlas.h"
#include "play/DrawLineLayer.h"
#include "play/FreespinOver.h"
#include "play/SymbolSpriteUnit.h"

using namespace play_test;

namespace {
// Drives whole spins on the play screen and judges them by the record of events and sounds they
// leave, along with the live overlay and line nodes. A test writes a pack with a chosen pay, opens
// the machine on it, takes a mark in the record, spins, and then reads only what was recorded
// after the mark. The override path and the open screen are shared state, so a test that opens
// several packs closes the screen and clears the path after each one. Registering the environment
// during static initialisation puts it in place before the tests run.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new PlayEnvironment);

class WinPresentation : public PlayScreenTest {
protected:
    // Tamboro where every line pays `pay` x the bet per line, on `lines` lines.
    void openPaying(int pay, int lines = 15) {
        // The new pack is the mono-rate5 table with two fields rewritten as text. Both patterns
        // must match the source file literally: regex_replace leaves the text as it was when
        // nothing matches, and the machine would then keep the old pay or line count.
        std::ifstream in(packDir("mono-rate5") + "/Cvs_Config_Tamboro.csv");
        std::stringstream text;
        text << in.rdbuf();
        std::string csv = std::regex_replace(
            text.str(), std::regex("comm_symbol_score,5-5-5"),
            "comm_symbol_score," + std::to_string(pay) + "-" + std::to_string(pay) + "-" + std::to_string(pay));
        csv = std::regex_replace(csv, std::regex("line_num,15"), "line_num," + std::to_string(lines));
        // Pay and line count are both in the directory name, so (2, 15) and (2, 3) become pay2x15
        // and pay2x3 and never overwrite each other.
        const std::string dir = m_packs / ("pay" + std::to_string(pay) + "x" + std::to_string(lines));
        fs::create_directories(dir);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // open() below can read it.
        std::ofstream(dir + "/Cvs_Config_Tamboro.csv") << csv;
        eng::addSearchTree(dir, eng::SearchTier::Override);
        open("Tamboro");
        // No level-up unless a test wants one.
        data().setLastBetValueIdx(0);
        data().setCurrLevelExper(0);
    }
    // The screen closes while its pack is still on the search path, and the path is dropped while
    // m_packs still exists, since members are destroyed only after TearDown.
    void TearDown() override {
        closeScreens();
        eng::FileUtils::getInstance().clearOverridePaths();
        PlayScreenTest::TearDown();
    }
    // The record lines from line `from` on (events and sounds).
    std::vector<nlohmann::json> lines(size_t from = 0) const {
        const std::vector<nlohmann::json>& all = recordLines();
        // Clamping keeps a mark beyond the end from forming an invalid iterator; the result is
        // then empty. The lines are copied, so later frames can add to the record without
        // disturbing them.
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
    // Take it before the action under test. Passed later as `from`, it hides what earlier cases
    // and the opening of the machine recorded.
    size_t mark() const { return recordLines().size(); }
    // Events `event` (or sounds of `type`) from `from` on: their "name" fields.
    std::vector<std::string> names(const std::string& event, size_t from = 0, const std::string& type = "event") const {
        std::vector<std::string> out;
        for (const nlohmann::json& j : lines(from))
            if (j.value("type", "") == type && (type != "event" || j.value("event", "") == event))
                out.push_back(j.value("name", ""));
        return out;
    }
    std::vector<nlohmann::json> eventsFrom(const std::string& event, size_t from) const {
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& j : lines(from))
            if (j.value("type", "") == "event" && j.value("event", "") == event) out.push_back(j);
        return out;
    }
    static bool has(const std::vector<std::string>& v, const std::string& x) {
        return std::find(v.begin(), v.end(), x) != v.end();
    }
    // Gives the time of the first match, or -1 when there is none, so a result of 0 or more also
    // serves as a test that the event happened.
    double timeOf(const std::string& event, const std::string& name, size_t from = 0) const {
        for (const nlohmann::json& e : eventsFrom(event, from))
            if (e.value("name", "") == name) return e["t"].get<double>();
        return -1;
    }
    // Until `name` is shown, at most `limit` s (overlays are not answered).
    bool untilOverlay(const std::string& name, size_t from, double limit = 12) {
        // The limit is counted in frames of kStep, not in real time. The record is checked before
        // each step, so an overlay that is already up costs no frame.
        for (int i = 0; i < static_cast<int>(limit / kStep); ++i) {
            if (timeOf("overlay_shown", name, from) >= 0) return true;
            frames(1);
        }
        return false;
    }

    test_support::TempDir m_packs{"tamboro-win-packs"};
};

TEST_F(WinPresentation, TheWinSizeDecidesBetweenTheTierSoundTheBigAndTheMegaOverlay) {
    struct Case {
        int pay;  // = the win / the total bet
        const char* effect;
        const char* overlay;  // "" for none
        const char* sound;    // the tier's effect, or the overlay's music
    };
    const Case cases[] = {
        {5, "normal_win", "", "sound_last_win_5.mp3"},      {6, "big_win", "big_win", "sound_bigwin.mp3"},
        {7, "big_win", "big_win", "sound_bigwin.mp3"},      {11, "big_win", "big_win", "sound_bigwin.mp3"},
        {12, "mega_win", "mega_win", "sound_mega_win.mp3"}, {13, "mega_win", "mega_win", "sound_mega_win.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pay);
        openPaying(c.pay);
        const size_t from = mark();
        spin();
        const nlohmann::json settled = eventsFrom("spin_settled", from).back();
        const long long win = coins(settled["win"]);
        // All the lines win, so the multiple per line is also the multiple of the total bet: with
        // pay 7 and a bet of b on each of 15 lines, the win is 15 * 7b = 7 * 15b.
        EXPECT_EQ(win, c.pay * play->totalBet());
        const std::vector<std::string> effects = names("effect", from);
        EXPECT_TRUE(has(effects, c.effect));
        // Exclusive: one of normal, big and mega.
        int sizes = 0;
        // Each comparison adds 0 or 1, so this counts the size effects among all the effects of
        // the spin.
        for (const std::string& e : effects) sizes += e == "normal_win" || e == "big_win" || e == "mega_win";
        EXPECT_EQ(sizes, 1);
        // The whole list is compared, so a level-up overlay would fail it too. That is why
        // openPaying resets the experience.
        EXPECT_EQ(names("overlay_shown", from),
                  c.overlay[0] ? std::vector<std::string>{c.overlay} : std::vector<std::string>{});
        if (c.overlay[0]) {
            EXPECT_TRUE(has(names("", from, "music"), c.sound));
            // The count reached the win in about 30 ticks, and the close saved it.
            const std::vector<nlohmann::json> ends = eventsFrom("counter_end", from);
            ASSERT_EQ(ends.size(), 1u);
            EXPECT_EQ(coins(ends[0]["value"]), win);
            // The first of the 30 steps shows before any tick, so an amount that divides evenly
            // ends on tick 29. A remainder no larger than the step takes one tick more.
            EXPECT_GE(ends[0]["ticks"].get<int>(), 29);
            EXPECT_LE(ends[0]["ticks"].get<int>(), 30);
            // normalWinSound gives this sound for ratios above 6, so hearing it here would mean
            // the normal win had played along with the overlay.
            EXPECT_FALSE(has(names("", from, "effect"), "sound_last_win_7.mp3"));
        } else {
            EXPECT_TRUE(has(names("", from, "effect"), c.sound));
        }
        EXPECT_EQ(services().store().getStringForKey("coinNum"), data().getTotalCoinNum());
        // The balance recorded at settling already includes the win. Equality after the overlay
        // has closed shows that the overlay pays nothing on top.
        EXPECT_EQ(coins(settled["balance"]), balance());
        closeScreens();
        eng::FileUtils::getInstance().clearOverridePaths();
    }
}

TEST_F(WinPresentation, EffectsComeInTheQueuesOrderAndAFiveOfAKindNeedsMoreThanTheBet) {
    struct Case {
        int pay;
        bool levelUp;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        // Paying nothing: the five of a kind is not celebrated.
        {0, false, {"square"}},
        {1, false, {"square", "normal_win"}},
        {2, false, {"square", "five_of_kind", "normal_win"}},
        {7, true, {"square", "five_of_kind", "big_win", "level_up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pay);
        openPaying(c.pay);
        // One point short of the next level, so the experience from this single spin crosses the
        // threshold.
        if (c.levelUp)
            data().setCurrLevelExper(static_cast<int>(services().config().getPassLevelNeedExperienceVal()) - 1);
        // Queued by hand so that each case starts with a five of a kind waiting, and the size of
        // the win decides whether it shows: at pay 1 the win only equals the bet and it is
        // dropped, at pay 2 it plays.
        services().lines().addAnimationOrEffectType(EFFECT_FIVE_OF_KIND);
        const size_t from = mark();
        spin();
        EXPECT_EQ(names("effect", from), c.order);
        closeScreens();
        eng::FileUtils::getInstance().clearOverridePaths();
    }
}

TEST_F(WinPresentation, ATapShowsTheWholeWinAndTheButtonsOnceAndNothingUnderTheOverlayTakesIt) {
    openPaying(7);
    // With automatic answers off, the overlay stays up for the taps below. They are switched back
    // on before untilIdle, so that nothing is left waiting for an answer.
    answerOverlays = false;
    const size_t from = mark();
    press(eng::KeyCode::Space);
    ASSERT_TRUE(untilOverlay("big_win", from));
    auto* win = findKind<BigAndMegaLayer>(play);
    ASSERT_NE(win, nullptr);
    const long long amount = 7 * play->totalBet();
    EXPECT_EQ(win->getCounter().amount(), amount);
    EXPECT_FALSE(win->getShareMenu()->isVisible());
    const size_t spins = eventsFrom("spin_start", from).size();
    // Over the spin button: the overlay takes it.
    tapAt(play->getSpinBtnPosition());
    EXPECT_EQ(win->getCounterLabel()->getString(), std::to_string(amount));
    EXPECT_TRUE(win->getShareMenu()->isVisible());
    std::vector<nlohmann::json> ends = eventsFrom("counter_end", from);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["skipped"], true);
    // The count has already ended, so this tap must neither end it again nor close the overlay.
    // The three seconds after it give a late second counter_end or a new spin time to show up in
    // the record.
    tapAt(play->getSpinBtnPosition());
    seconds(3);
    EXPECT_EQ(eventsFrom("counter_end", from).size(), 1u);
    EXPECT_EQ(eventsFrom("spin_start", from).size(), spins);
    EXPECT_EQ(findKind<BigAndMegaLayer>(play), win);
    // Close hands back once, even pressed twice.
    win->buttonClose();
    // This goes through the same raw pointer, so the layer has to stay alive after its first
    // close.
    win->buttonClose();
    answerOverlays = true;
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(findKind<BigAndMegaLayer>(play), nullptr);
    EXPECT_EQ(names("overlay_closed", from), std::vector<std::string>{"big_win"});
}

TEST_F(WinPresentation, TheLevelUpRewardIsCreditedOnceWhicheverWayTheOverlayGoes) {
    enum class Way { Close, Share, CloseTwice, ScreenLeft };
    for (Way way : {Way::Close, Way::Share, Way::CloseTwice, Way::ScreenLeft}) {
        SCOPED_TRACE(static_cast<int>(way));
        // With a pay of 0 the spin wins nothing, which leaves the reward as the only credit in the
        // balance check at the end.
        openPaying(0);
        answerOverlays = false;
        data().setCurrLevelExper(static_cast<int>(services().config().getPassLevelNeedExperienceVal()) - 1);
        const size_t from = mark();
        press(eng::KeyCode::Space);
        ASSERT_TRUE(untilOverlay("level_up", from));
        EXPECT_TRUE(has(names("", from, "effect"), "sound_slots_levelup.mp3"));
        auto* up = findKind<LevelUp>(play);
        ASSERT_NE(up, nullptr);
        // Read once the overlay is up, when the bet has already been taken and the reward is still
        // pending, so the difference later is exactly the reward.
        const long long before = balance();
        const long long reward = std::stoll(data().getPendingLevelReward());
        EXPECT_GT(reward, 0);
        // Modal: the spin button under it does nothing.
        tapAt(play->getSpinBtnPosition());
        EXPECT_EQ(eventsFrom("spin_start", from).size(), 1u);
        // The buttons after 5 s.
        seconds(4.8);
        EXPECT_FALSE(up->getShareMenu()->isVisible());
        seconds(0.3);
        EXPECT_TRUE(up->getShareMenu()->isVisible());
        const double shown = timeOf("overlay_shown", "level_up", from);
        const double buttons = eventsFrom("level_up_buttons", from).at(0)["t"].get<double>();
        EXPECT_NEAR(buttons - shown, 5.0, kStep + 1e-6);
        switch (way) {
            case Way::Close:
                up->buttonClose();
                break;
            case Way::Share:
                up->buttonShare();
                up->buttonClose();
                break;
            case Way::CloseTwice:
                up->buttonClose();
                up->buttonClose();
                break;
            case Way::ScreenLeft:
                // Leaving the screen must credit the pending reward by itself. `up` and `play` are
                // not touched after this, which is why the wait for idle below is skipped for this
                // case.
                closeScreens();
                break;
        }
        if (way != Way::ScreenLeft) {
            answerOverlays = true;
            ASSERT_TRUE(untilIdle());
            EXPECT_EQ(findKind<LevelUp>(play), nullptr);
        }
        EXPECT_EQ(balance(), before + reward);
        EXPECT_EQ(eventsFrom("level_up", from).size(), 1u);
        EXPECT_EQ(data().getPendingLevelReward(), "0");
        // After ScreenLeft the screens are already closed, so closeScreens has to accept being
        // called again with nothing open.
        closeScreens();
        eng::FileUtils::getInstance().clearOverridePaths();
    }
}

TEST_F(WinPresentation, LinesShowOneAtATimeForThreeSecondsAndTheCycleRestartsAfterNineAndAHalf) {
    openPaying(2, 3);
    spin();
    const std::vector<eng::RefPtr<DrawLineLayer>>& layers = play->getLineLayers();
    ASSERT_EQ(layers.size(), 3u);
    ASSERT_EQ(play->getWinFrames().size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(layers[k]->getColorNum(), static_cast<int>(k));
        EXPECT_GE(play->getWinFrames()[k].size(), 3u);  // three or more in a line
    }
    // One character per line: L when the line and all its win frames are visible, ? when the line
    // shows without all of its frames, - when the line is hidden.
    auto shown = [&] {
        std::string s;
        for (size_t k = 0; k < layers.size(); ++k) {
            bool frames = true;
            for (auto& f : play->getWinFrames()[k]) frames = frames && f->isVisible();
            s += layers[k]->isVisible() ? (frames ? 'L' : '?') : '-';
        }
        return s;
    };
    // Starts the cycle afresh, so the times in the table count from here and not from the end of
    // the spin.
    play->displayValidLineSequence();
    struct At {
        double t;
        const char* lines;
    };
    // From the start of the cycle; a frame inside each window.
    const At at[] = {{0.1, "L--"}, {2.9, "L--"}, {3.1, "-L-"}, {6.1, "--L"}, {8.9, "--L"},
                     {9.1, "---"}, {9.4, "---"}, {9.6, "L--"}, {12.7, "-L-"}};
    double now = 0;
    for (const At& a : at) {
        // The table holds absolute times, so only the difference is run. Line k shows from 3k to
        // 3k + 3 s, then all are dark until 9.5 s. The sample at 12.7 s is therefore 3.2 s into
        // the second cycle and finds the second line.
        seconds(a.t - now);
        now = a.t;
        EXPECT_EQ(shown(), a.lines) << "at " << a.t;
    }
}

TEST_F(WinPresentation, AutomaticAndFreeSpinsBlinkAllLinesTogether) {
    openPaying(2, 3);
    spin();
    const std::vector<eng::RefPtr<DrawLineLayer>>& layers = play->getLineLayers();
    ASSERT_EQ(layers.size(), 3u);
    auto visible = [&] {
        int n = 0;
        for (auto& l : layers) n += l->isVisible();
        return n;
    };
    data().setCurrSpinMode(SPIN_MODE_AUTO);
    play->displayValidLine();
    // Samples at 0.5, 1.5, 2.5 and 3.5 s find the lines hidden, shown, hidden and shown. Each
    // count is 0 or 3, never a part of them, because the lines switch together.
    seconds(0.5);
    EXPECT_EQ(visible(), 0);
    seconds(1.0);
    EXPECT_EQ(visible(), 3);
    seconds(1.0);
    EXPECT_EQ(visible(), 0);
    seconds(1.0);
    EXPECT_EQ(visible(), 3);
    data().setCurrSpinMode(SPIN_MODE_NORMAL);
}

TEST_F(WinPresentation, FreeSpinsStayWithTheMachineThatGaveThem) {
    // The seed is set before the machine opens and spins, so the award comes at a repeatable
    // point. Changing the pack or the order in which random numbers are drawn can push it past the
    // 14 spins allowed below.
    RandomSource::useSeed(34);
    usePack("quota");
    open("Vampire");
    data().setLastBetValueIdx(0);
    // Spin until the award turns the series on.
    for (int i = 0; i < 14 && data().getCurrSpinMode() != SPIN_MODE_FREE; ++i) {
        // Counted before the key press, so the wait below needs a newly settled spin as well as an
        // idle screen. Idle alone could still be true from the spin before. The wait also ends as
        // soon as free mode starts, even in mid-spin.
        const size_t settled = events("spin_settled").size();
        press(eng::KeyCode::Space);
        for (int f = 0; f < 600 && data().getCurrSpinMode() != SPIN_MODE_FREE &&
                        (events("spin_settled").size() == settled || !idle());
             ++f) {
            closeWaitingOverlay();
            frames(1);
        }
    }
    ASSERT_EQ(data().getCurrSpinMode(), SPIN_MODE_FREE);
    // Free spins must still be left here; otherwise the reset checked on the next machine would
    // prove nothing.
    ASSERT_GT(services().lines().getFreeSpinCount(), 0);
    // The machine goes while its series runs; the next one plays paid spins.
    closeScreens();
    eng::FileUtils::getInstance().clearOverridePaths();
    openPaying(0);
    EXPECT_EQ(data().getCurrSpinMode(), SPIN_MODE_NORMAL);
    EXPECT_EQ(services().lines().getFreeSpinCount(), 0);
    const size_t from = mark();
    // The mode and the count could look right while the spin itself was still free, so the
    // recorded start must also say it was paid for, with a bet above zero.
    spin();
    const std::vector<nlohmann::json> starts = eventsFrom("spin_start", from);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["free"], false);
    EXPECT_GT(coins(starts[0]["total_bet"]), 0);
}

}  // namespace
