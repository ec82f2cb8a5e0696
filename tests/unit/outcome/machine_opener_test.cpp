// Opening a machine the one way: names in any letter case, files that
// cannot be played, and the first result built and evaluated but not yet
// transformed.
#include <gtest/gtest.h>

#include "OutcomeTestSupport.h"
#include "data/DataCenter.h"
#include "outcome/MachineOpener.h"

namespace {

using namespace outcome_test;

class Opening : public MachineTest {};

TEST_F(Opening, NamesMatchInAnyLetterCase) {
    HeadlessSlot slot(dataDir());
    struct Case {
        const char* name;
        MachineOpener::Status status;
        const char* theme;
        int tag;
    };
    // A whole name has to match: "Wol" does not find Wolf. An unknown name leaves the theme empty
    // and the tag 0.
    const Case cases[] = {
        {"Wolf", MachineOpener::Status::Opened, "Wolf", 2},
        {"wolf", MachineOpener::Status::Opened, "Wolf", 2},
        {"ZEUS", MachineOpener::Status::Opened, "Zeus", 16},
        {"jUNGLE", MachineOpener::Status::Opened, "Jungle", 4},  // its first lobby tag
        {"Atlantis", MachineOpener::Status::UnknownName, "", 0},
        {"Wol", MachineOpener::Status::UnknownName, "", 0},
        {"", MachineOpener::Status::UnknownName, "", 0},
    };
    // All cases share one slot, so each successful open also has to replace the machine left by
    // the case before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MachineOpener::Result r = MachineOpener::open(slot.services(), c.name);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.sTheme, c.theme);
        EXPECT_EQ(r.iTag, c.tag);
        EXPECT_EQ(MachineOpener::findTag(slot.data(), c.name), c.tag);
        if (r.opened()) {
            // The data centre, the parsed level file and the line table must all have moved to the
            // same machine, under the theme's own spelling and not the one typed.
            EXPECT_EQ(slot.data().getCurrLevelStrName(), c.theme);
            EXPECT_EQ(slot.csv().levelInfo().sLevelName, c.theme);
            EXPECT_EQ(static_cast<int>(slot.lines().lineTypes().size()), slot.config().getGameLineNum());
        } else {
            // The error quotes the name as it was typed, so the empty name has to show up as a
            // bare pair of quotes.
            EXPECT_NE(r.sError.find(std::string("\"") + c.name + "\""), std::string::npos) << r.sError;
        }
    }
    std::string error;
    EXPECT_TRUE(slot.open("tamboro", &error)) << error;
    EXPECT_FALSE(slot.open("Atlantis", &error));
    EXPECT_NE(error.find("no video machine is called \"Atlantis\""), std::string::npos) << error;
}

TEST_F(Opening, AMachineFileThatCannotBePlayedIsRefused) {
    // One file is empty and the other stops after two settings, so both names are known but
    // neither gives a playable level. That is Unplayable, not UnknownName.
    DataFiles files(std::map<std::string, std::string>{{"Cvs_Config_Cat.csv", ""},
                                                       {"Cvs_Config_Zeus.csv", "level_idx,Zeus\nline_num,20\n"}});
    HeadlessSlot slot(files.path());
    for (const char* name : {"Cat", "zeus"}) {
        SCOPED_TRACE(name);
        // A fresh capture for each name, so that the second refusal cannot pass on lines logged by
        // the first.
        LogCapture log;
        const MachineOpener::Result r = MachineOpener::open(slot.services(), name);
        EXPECT_EQ(r.status, MachineOpener::Status::Unplayable);
        // The expected file name is built from r.sTheme, so a refused machine must report a theme
        // that agrees with its message, even when asked for as "zeus".
        EXPECT_NE(r.sError.find("Cvs_Config_" + r.sTheme + ".csv"), std::string::npos) << r.sError;
        EXPECT_FALSE(log.lines().empty());
    }
    // Two refusals in a row must leave the slot able to open a good machine.
    EXPECT_TRUE(slot.open("Wolf"));
}

TEST_F(Opening, TheFirstResultIsEvaluatedButTransformedOnlyWhenItsSpinBegins) {
    for (const char* machine : {"Wolf", "Jungle", "Pirates"}) {
        SCOPED_TRACE(machine);
        HeadlessSlot slot(dataDir());
        ASSERT_TRUE(slot.open(machine));
        ProbabilityCtrl& prob = slot.prob();
        GameLineLogic& lines = slot.lines();
        // Built and evaluated: the generator's cycles have stepped once.
        EXPECT_EQ(prob.bonusCycle().position(), 1);
        EXPECT_EQ(lines.getEffectTypeSize(), 0);
        // Not transformed.
        EXPECT_EQ(prob.changeToWildCycle().position(), -1);
        EXPECT_EQ(prob.multiWildPosition(), -1);
        EXPECT_FALSE(lines.checkNextSpinEffectType(CHANGET_TO_WILD));
        EXPECT_FALSE(lines.checkNextSpinEffectType(CHANGET_TO_MULTI_WILD));

        // Read before beginSpin(), because it describes the waiting result that the spin is about
        // to transform.
        const bool trigger =
            lines.checkNextSpinEffectType(EFFECT_FREE_SPIN) || lines.checkNextSpinEffectType(EFFECT_BONUS);
        ASSERT_TRUE(slot.round().beginSpin().bPlayed);
        // Small-wild mode moves the multi-wild position to 1 whether or not a trigger waits. In
        // the other modes a waiting free spin or bonus holds the change-to-wild cycle at -1, its
        // value before any step; without one it steps to 1.
        if (slot.config().getSlotMode() == SLOT_MODE_CHANGE_TO_SMALL_WILD)
            EXPECT_EQ(prob.multiWildPosition(), 1);
        else
            EXPECT_EQ(prob.changeToWildCycle().position(), trigger ? -1 : 1);
    }
}

TEST_F(Opening, DropModeOpensWithoutAResultAndAReopenedMachineStartsAfresh) {
    HeadlessSlot slot(dataDir());
    ASSERT_TRUE(slot.open("Europe"));
    EXPECT_EQ(slot.config().getSlotMode(), SLOT_MODE_DOWN);
    // -1 means the cycle has not stepped since it was set up, whereas the machines that build a
    // result on opening already stand at 1.
    EXPECT_EQ(slot.prob().bonusCycle().position(), -1) << "drop mode builds its results as it spins";

    ASSERT_TRUE(slot.open("Sparta"));
    // Begins a spin and stops there, which leaves the round open for the next open() to clear.
    ASSERT_TRUE(slot.round().beginSpin().bPlayed);
    ASSERT_TRUE(slot.round().spinOpen());
    // Leaving mid-spin: the next machine's first spin is not refused.
    ASSERT_TRUE(slot.open("Tamboro"));
    EXPECT_FALSE(slot.round().spinOpen());
    // Running a whole spin shows more than the cleared flag: the new machine can begin, present
    // and settle.
    EXPECT_TRUE(spinThroughPhases(slot.round()).result.bSettled);
}

}  // namespace
