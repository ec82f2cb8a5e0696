// The number counter: ten ticks of a tenth of the difference on every label
// kind, the amounts it shows at once, amounts of any length, one counter per
// label, and what it does with bad input.
#include <functional>
#include <string>
#include <vector>

#include "PlayWidgetsTestSupport.h"
#include "data/DataCenter.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelBMFont.h"
#include "nodes/LabelTTF.h"
#include "play/LableNumManage.h"

using play_test::LogCapture;
using play_test::PlayTest;

namespace {

constexpr float kTick = LableNumManage::kTickInterval;

struct LabelKind {
    const char* what;
    std::function<eng::Node*()> make;
    char separator;
};

const std::vector<LabelKind>& labelKinds() {
    static const std::vector<LabelKind> kinds = {
        {"bitmap font", [] { return eng::LabelBMFont::create("0", "gold_font_42pt.fnt"); }, ','},
        {"system font", [] { return eng::LabelTTF::create("0", "Arial", 24); }, ','},
        {"character map", [] { return eng::LabelAtlas::create("0", "level_num.png", 58, 60, '0'); }, ':'},
    };
    return kinds;
}

std::string textOf(eng::Node* label) { return dynamic_cast<eng::LabelProtocol*>(label)->getString(); }

std::string withSeparator(std::string s, char sep) {
    for (char& c : s)
        if (c == ',') c = sep;
    return s;
}

class Counter : public PlayTest {
protected:
    eng::Node* addLabel(const LabelKind& kind) {
        eng::Node* label = kind.make();
        scene->addChild(label);
        return label;
    }
    // A counter in the scene, held so the test can look at it after it left.
    eng::RefPtr<LableNumManage> start(eng::Node* label, const std::string& from, const std::string& to) {
        eng::RefPtr<LableNumManage> c(LableNumManage::create());
        scene->addChild(c.get());
        c->setTTFlableIncrease(label, from, to);
        return c;
    }
    // Ticks until the counter stops (at most `limit`); the number of ticks.
    int runOut(LableNumManage* c, int limit = 40) {
        int ticks = 0;
        while (c->isCounting() && ticks < limit) {
            step(kTick);
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(Counter, CountsATenthOfTheDifferencePerTickOnEveryLabelKind) {
    const std::vector<std::string> shown = {"1,500", "3,000", "4,500", "6,000", "7,500",
                                            "9,000", "10,500", "12,000", "13,500", "15,000"};
    for (const LabelKind& kind : labelKinds()) {
        SCOPED_TRACE(kind.what);
        LogCapture log;
        eng::Node* label = addLabel(kind);
        auto c = start(label, "0", "15000");
        EXPECT_EQ(c->usesColon(), kind.separator == ':');
        EXPECT_EQ(c->getStep(), "1500");
        EXPECT_EQ(textOf(label), "0");  // the first change comes with the first tick
        for (size_t k = 0; k < shown.size(); ++k) {
            step(kTick);
            EXPECT_EQ(textOf(label), withSeparator(shown[k], kind.separator)) << "tick " << k + 1;
        }
        // Done on the 10th tick (0.5 s): the node has left and nothing changes.
        EXPECT_FALSE(c->isCounting());
        EXPECT_EQ(c->getParent(), nullptr);
        step(kTick, 5);
        EXPECT_EQ(textOf(label), withSeparator("15,000", kind.separator));
        EXPECT_EQ(log.errors(), 0) << log.errorText();
    }
}

TEST_F(Counter, DownNoChangeOrLessThanTenIsShownAtOnce) {
    struct Case {
        size_t kind;
        const char* from;
        const char* to;
        const char* shown;
    };
    const Case cases[] = {
        {0, "100", "105", "105"},        {0, "500", "400", "400"},
        {2, "500", "400", "400"},        {0, "7", "7", "7"},
        {1, "0", "9", "9"},              {0, "1000000", "999999", "999,999"},
        {2, "1000000", "999999", "999:999"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(std::string(labelKinds()[tc.kind].what) + " " + tc.from + " -> " + tc.to);
        eng::Node* label = addLabel(labelKinds()[tc.kind]);
        auto c = start(label, tc.from, tc.to);
        EXPECT_EQ(textOf(label), tc.shown);
        EXPECT_FALSE(c->isCounting());
        EXPECT_EQ(c->getParent(), nullptr);
        step(kTick, 3);
        EXPECT_EQ(textOf(label), tc.shown);
    }
}

TEST_F(Counter, AmountsOfAnyLengthTakeCeilOfDifferenceOverStepTicks) {
    const std::string nines40(40, '9');
    const std::string tenTo39 = "1" + std::string(39, '0');
    struct Case {
        std::string from, to;
        std::string firstShown;  // digits after the first tick
        int ticks;
    };
    const Case cases[] = {
        {"0", nines40, std::string(39, '9'), 11},  // 10 steps fall 9 short: one more
        {tenTo39, "2" + std::string(39, '0'), "11" + std::string(38, '0'), 10},
        {"0", "15001", "1500", 11},
        {"0", "19", "1", 19},  // the slowest count: steps of 1
    };
    eng::Node* label = addLabel(labelKinds()[0]);
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.from + " -> " + tc.to);
        auto c = start(label, tc.from, tc.to);
        step(kTick);
        EXPECT_EQ(DataCenter::removeDivideOfString(textOf(label), false), tc.firstShown);
        EXPECT_EQ(1 + runOut(c.get()), tc.ticks);
        EXPECT_EQ(c->getCurrent(), tc.to);
        EXPECT_EQ(DataCenter::removeDivideOfString(textOf(label), false), tc.to);
    }
    // Grouping holds at that length: 40 digits in 14 groups.
    auto c = start(label, "0", nines40);
    runOut(c.get());
    EXPECT_EQ(textOf(label).size(), 40u + 13);
    EXPECT_EQ(textOf(label).substr(0, 6), "9,999,");
}

TEST_F(Counter, ANewCountOnALabelStopsTheOneRunningThere) {
    eng::Node* coins = addLabel(labelKinds()[0]);
    eng::Node* diamonds = addLabel(labelKinds()[2]);
    auto first = start(coins, "0", "15000");
    auto other = start(diamonds, "0", "15000");
    step(kTick, 3);
    EXPECT_EQ(textOf(coins), "4,500");
    // A quick spin after a win: the next amount is a few coins off the one
    // shown, so it shows at once; the older count must not overwrite it.
    auto second = start(coins, "4500", "4505");
    EXPECT_EQ(textOf(coins), "4,505");
    EXPECT_FALSE(first->isCounting());
    EXPECT_EQ(first->getParent(), nullptr);
    step(kTick, 10);
    EXPECT_EQ(textOf(coins), "4,505");
    // Counters on other labels are left alone.
    EXPECT_EQ(textOf(diamonds), "15:000");
}

TEST_F(Counter, WorksWhenStartedBeforeItIsAddedToTheScene) {
    eng::Node* label = addLabel(labelKinds()[0]);
    eng::RefPtr<LableNumManage> quick(LableNumManage::create());
    quick->setTTFlableIncrease(label, "100", "105");
    EXPECT_EQ(textOf(label), "105");
    scene->addChild(quick.get());
    step(kTick);
    EXPECT_EQ(quick->getParent(), nullptr);  // leaves as soon as it entered

    eng::RefPtr<LableNumManage> slow(LableNumManage::create());
    slow->setTTFlableIncrease(label, "0", "15000");
    step(kTick, 4);  // not in a running scene: no ticks
    EXPECT_EQ(textOf(label), "105");
    scene->addChild(slow.get());
    step(kTick, 10);
    EXPECT_EQ(textOf(label), "15,000");
    EXPECT_EQ(slow->getParent(), nullptr);
}

TEST_F(Counter, BadInputIsLoggedAndNeverCrashes) {
    {
        SCOPED_TRACE("not a label");
        LogCapture log;
        eng::Node* plain = eng::Node::create();
        scene->addChild(plain);
        auto c = start(plain, "0", "15000");
        EXPECT_FALSE(c->isCounting());
        EXPECT_EQ(c->getParent(), nullptr);
        EXPECT_TRUE(log.contains("is not a label")) << log.all();
        auto none = start(nullptr, "0", "15000");
        EXPECT_EQ(none->getParent(), nullptr);
        EXPECT_EQ(log.errors(), 2);
    }
    {
        SCOPED_TRACE("a start that is not an amount counts from 0");
        LogCapture log;
        eng::Node* label = addLabel(labelKinds()[0]);
        auto c = start(label, "1,500", "15000");
        EXPECT_EQ(log.errors(), 1) << log.all();
        step(kTick);
        EXPECT_EQ(textOf(label), "1,500");
        runOut(c.get());
        EXPECT_EQ(textOf(label), "15,000");
    }
    {
        SCOPED_TRACE("the label leaves the scene while it counts");
        eng::Node* label = addLabel(labelKinds()[1]);
        auto c = start(label, "0", "15000");
        step(kTick, 2);
        label->removeFromParent();
        EXPECT_EQ(runOut(c.get()), 8);
        EXPECT_EQ(c->getCurrent(), "15000");
    }
}

}  // namespace
