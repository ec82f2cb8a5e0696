// Theme tables, the lobby map model, the stored download statuses and the
// store's clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <type_traits>

#include "DataTestSupport.h"
#include "base/Clock.h"
#include "base/Random.h"

namespace {

TEST(ThemeTables, LookupsByTheOpenMachine) {
    data_test::Env env;
    DataCenter& d = *env.data;
    // Called for its side effect: it makes this the open machine. The lookups below take no tag
    // and answer for the machine opened last.
    d.getCsvNameByTag(8, false, false);  // Pirates
    EXPECT_EQ(d.getCurrLevelFreeSpinMusic(), "sound_pirates_bonus.mp3");
    const eng::Color3B pirates = d.getCurrLevelFreeSpinReelColor();
    EXPECT_EQ(pirates.r, 28);
    EXPECT_EQ(pirates.g, 43);
    EXPECT_EQ(pirates.b, 138);
    const SquareModeInfo sq = d.getSquareModeInfo();
    EXPECT_EQ(sq.sSoundName, "sound_sequare_ship.mp3");
    EXPECT_EQ(sq.iDelayTime, 6);
    EXPECT_TRUE(sq.bThreeReelOnly);

    d.getCsvNameByTag(2, false, false);  // Wolf
    EXPECT_FALSE(d.getSquareModeInfo().bThreeReelOnly);
    const eng::Color3B wolf = d.getCurrLevelFreeSpinReelColor();
    d.getCsvNameByTag(3, false, false);  // Cat
    const eng::Color3B cat = d.getCurrLevelFreeSpinReelColor();
    // Wolf and Cat share one tint; comparing them with each other leaves the colour itself free to
    // change.
    EXPECT_EQ(wolf.r, cat.r);
    EXPECT_EQ(wolf.g, cat.g);
    EXPECT_EQ(wolf.b, cat.b);
    EXPECT_EQ(d.getCurrLevelFreeSpinMusic(), "cat.mp3");
}

TEST(ThemeTables, EveryThemeHasMusicAndATint) {
    data_test::Env env;
    for (int tag = 1; tag <= 16; ++tag) {
        env.data->getCsvNameByTag(tag, false, false);
        // Created after the machine is opened, so that only errors from the two lookups count. The
        // colour returned is dropped: a theme without an entry would show up as a logged error.
        data_test::LogCapture log;
        EXPECT_FALSE(env.data->getCurrLevelFreeSpinMusic().empty()) << tag;
        env.data->getCurrLevelFreeSpinReelColor();
        EXPECT_EQ(log.errors(), 0) << tag;
    }
}

TEST(ThemeTables, NoMachineOpenTakesTheNotFoundPaths) {
    data_test::Env env;
    DataCenter& d = *env.data;
    ASSERT_EQ(d.getcurrLevelCvsName(), "");
    data_test::LogCapture log;
    EXPECT_EQ(d.getCurrLevelFreeSpinMusic(), "");
    d.getCurrLevelFreeSpinReelColor();
    EXPECT_EQ(d.getCurrFallModeSmokeCCB(), "");
    EXPECT_EQ(d.getCurrFallModeExplodeCCB(), "");
    const SquareModeInfo sq = d.getSquareModeInfo();
    EXPECT_EQ(sq.sSoundName, "");
    EXPECT_EQ(sq.iDelayTime, 0);
    EXPECT_TRUE(sq.bThreeReelOnly);
    // One error for each of the five lookups above.
    EXPECT_EQ(log.errors(), 5);
}

TEST(ThemeTables, DropModeVariantsStayInRange) {
    data_test::Env env;
    env.data->getCsvNameByTag(13, false, false);  // Europe
    eng::Random::shared().setSeed(7);
    std::set<std::string> smoke, explode;
    // Two hundred draws make it all but impossible for an even generator to miss one of five
    // variants, and the fixed seed makes the draws repeatable. Comparing whole sets catches both a
    // variant above 4 and one that is never drawn.
    for (int i = 0; i < 200; ++i) {
        smoke.insert(env.data->getCurrFallModeSmokeCCB());
        explode.insert(env.data->getCurrFallModeExplodeCCB());
    }
    std::set<std::string> expectSmoke, expectExplode;
    for (int v = 0; v < 5; ++v) {
        expectSmoke.insert("symbol_smoke_Europe_" + std::to_string(v) + ".ccbi");
        expectExplode.insert("symbol_explode_Europe_" + std::to_string(v) + ".ccbi");
    }
    EXPECT_EQ(smoke, expectSmoke);
    EXPECT_EQ(explode, expectExplode);
}

// The map of the first ten machines; the compiled-in map adds a page after
// them (tests/unit/lobby_map) and keeps these values for pages 0-2.
const int kTenMachines[6][8] = {{10, 10, 15, 15}, {15, 15, 15, 15}, {15, 15}, {}, {}, {}};

// Levels are numbered from 0 across all pages. Page 0 holds 10 + 10 + 15 + 15 = 50 of them and
// ends at 49, page 1 adds 60 and ends at 109, page 2 adds 30 and ends at 139. getTotalLevelNum
// gives that last index, not the count of 140.
TEST(LevelMap, DerivedValues) {
    data_test::Env env;
    DataCenter& d = *env.data;
    d.parseLevelMapInfo(kTenMachines);
    EXPECT_EQ(d.getLevelMapNum(), 3);
    const int bigLevels[] = {4, 4, 2, 0, 0, 0};
    const int maxLevel[] = {49, 109, 139};
    for (int p = 0; p < 6; ++p) EXPECT_EQ(d.getBigLevelNumForMap(p), bigLevels[p]) << p;
    for (int p = 0; p < 3; ++p) EXPECT_EQ(d.getMapMaxLevelIdx(p), maxLevel[p]) << p;
    const int starts[3][4] = {{0, 10, 20, 35}, {50, 65, 80, 95}, {110, 125, 0, 0}};
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < bigLevels[p]; ++i) EXPECT_EQ(d.getBigLevelIdxInfo(p, i), starts[p][i]) << p << "," << i;
    // Tags start at 1 and run on across pages, so tag 5 is the first entry of page 1.
    const int byTag[] = {0, 10, 20, 35, 50, 65, 80, 95, 110, 125};
    for (int tag = 1; tag <= 10; ++tag) EXPECT_EQ(d.getCurrTouchBigLevelIdxForTag(tag), byTag[tag - 1]) << tag;
    EXPECT_EQ(d.getMaxLevelIdxTag(), 10);
    EXPECT_EQ(d.getTotalLevelNum(), 139);
    EXPECT_EQ(DataCenter::getUnlockLevelDiamonds(2), 50);
    // Both prices fit 50 diamonds for each tag past the first: 1 * 50 and 9 * 50.
    EXPECT_EQ(DataCenter::getUnlockLevelDiamonds(10), 450);
}

TEST(LevelMap, OtherTablesAndTheirEnds) {
    data_test::Env env;
    DataCenter& d = *env.data;
    // A page ends at its first entry below 1; the map at the first page
    // whose first entry is below 1.
    const int table[6][8] = {{5, 5, 0, 9}, {8, -1}, {0, 7}, {3}, {}, {}};
    // Page 0 stops at its 0, hiding the 9, and page 1 at its -1. Page 2 begins with 0, so the map
    // ends there and the 3 on page 3 does not count. That leaves 5 + 5 + 8 = 18 levels, a last
    // index of 17 and three tags.
    d.parseLevelMapInfo(table);
    EXPECT_EQ(d.getLevelMapNum(), 2);
    EXPECT_EQ(d.getBigLevelNumForMap(0), 2);
    EXPECT_EQ(d.getBigLevelNumForMap(1), 1);
    EXPECT_EQ(d.getMapMaxLevelIdx(1), 17);
    EXPECT_EQ(d.getBigLevelIdxInfo(1, 0), 10);
    EXPECT_EQ(d.getMaxLevelIdxTag(), 3);
    EXPECT_EQ(d.getTotalLevelNum(), 17);

    const int full[6][8] = {{1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1},
                            {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}};
    // With no entry below 1 anywhere, the bounds of the array have to stop the reading, at 6 * 8 =
    // 48 tags.
    d.parseLevelMapInfo(full);
    EXPECT_EQ(d.getLevelMapNum(), 6);
    EXPECT_EQ(d.getMaxLevelIdxTag(), 48);
    EXPECT_EQ(d.getCurrTouchBigLevelIdxForTag(48), 47);

    const int none[6][8] = {};
    // Parsed into the same DataCenter, so the six pages of the full table must not linger. The
    // total is 0, not the -1 that a last index would give.
    d.parseLevelMapInfo(none);
    EXPECT_EQ(d.getLevelMapNum(), 0);
    EXPECT_EQ(d.getTotalLevelNum(), 0);
    data_test::LogCapture log;
    EXPECT_EQ(d.getMapIdxForLevelIdxTag(1), 0);
    EXPECT_EQ(d.getCurrLevelInMapNum(), 0);
    EXPECT_EQ(d.getCurrMapPointNum(), 0);
    EXPECT_GT(log.errors(), 0);
}

// A level belongs to the last tag that starts at or before it: 19 lies between the starts 10 and
// 20 and gives tag 2. Level 200 lies beyond the last index of 139 and stays on the last page and
// tag.
TEST(LevelMap, LookupsByPlayerLevel) {
    struct Case {
        long level;
        int pageOfLevel;
        int tagForLevel;
    } cases[] = {
        {1, 0, 1},   {9, 0, 1},    {10, 0, 2},   {19, 0, 2},   {35, 0, 4},
        {49, 0, 4},  {50, 1, 5},   {109, 1, 8},  {110, 2, 9},  {125, 2, 10},
        {139, 2, 10}, {200, 2, 10},
    };
    for (const auto& c : cases) {
        // The player's level is seeded when the Env is built, so each case needs its own.
        data_test::Env env(data_test::seed("100", static_cast<int>(c.level)));
        env.data->parseLevelMapInfo(kTenMachines);
        EXPECT_EQ(env.data->getCurrLevelInMapNum(), c.pageOfLevel) << c.level;
        EXPECT_EQ(env.data->getBigLevelTagForCurrLevelIdx(), c.tagForLevel) << c.level;
    }
}

// Page 1 starts at level 50, so level 60 has passed 60 - 50 + 1 = 11 points and level 120 the full
// 60. Page 0 gives no point for level 0: level 7 gives 7, and the page stops at 49. Page 2 has 30
// levels, yet levels past the end of the map go beyond that, and 170 and 300 both give 60.
TEST(LevelMap, PassedPointsPerPage) {
    struct Case {
        int page;
        long level;
        int points;
    } cases[] = {
        {1, 30, 0}, {1, 60, 11}, {1, 120, 60}, {0, 80, 49}, {0, 7, 7},
        {2, 100, 0}, {2, 139, 30}, {2, 170, 60}, {2, 300, 60},
    };
    for (const auto& c : cases) {
        data_test::Env env(data_test::seed("100", static_cast<int>(c.level)));
        env.data->parseLevelMapInfo(kTenMachines);
        env.data->setMapLayerType(c.page);
        EXPECT_EQ(env.data->getCurrMapPointNum(), c.points) << c.page << " " << c.level;
    }
}

TEST(LevelMap, TagsAndPages) {
    data_test::Env env;
    DataCenter& d = *env.data;
    d.parseLevelMapInfo(kTenMachines);
    EXPECT_EQ(d.getMapIdxForLevelIdxTag(1), 0);
    EXPECT_EQ(d.getMapIdxForLevelIdxTag(5), 1);
    EXPECT_EQ(d.getMapIdxForLevelIdxTag(10), 2);
    {
        data_test::LogCapture log;
        d.getMapIdxForLevelIdxTag(11);
        EXPECT_TRUE(log.contains("======getMapIdxForLevelIdxTag error!"));
    }
    d.setMapLayerType(1);
    // Page 1 begins with tag 5, so tag 6 has index 1, while tag 4 belongs to page 0 and gives -1.
    EXPECT_EQ(d.getMapLevelIdxForTag(6), 1);
    EXPECT_EQ(d.getMapLevelIdxForTag(4), -1);
    EXPECT_EQ(d.getBigLevelIdxTag(0), 5);
    EXPECT_EQ(d.getBigLevelIdxInfo(3), 95);
    data_test::LogCapture log;
    // Pages run from 0 to 5, so this is refused and the page stays at 1. The call and the three
    // lookups out of range below log one error each, four in all.
    d.setMapLayerType(6);
    EXPECT_EQ(d.getMapLayerType(), 1);
    EXPECT_EQ(d.getBigLevelIdxTag(8), 0);
    EXPECT_EQ(d.getBigLevelIdxInfo(-1), 0);
    EXPECT_EQ(d.getBigLevelNumForMap(7), 0);
    EXPECT_EQ(log.errors(), 4);
}

TEST(LevelMap, TouchStatusesByTagAndIndex) {
    data_test::Env env;
    DataCenter& d = *env.data;
    d.setMapLayerType(1);
    // Index 2 on page 1 is tag 5 + 2 = 7. The classic lobby has no such pages: further down, index
    // 2 is tag 3 there although page 1 is set.
    d.SetTouchLevelBtnStatus(TOUCH_LEVEL_PLAY, 2, false);
    EXPECT_EQ(d.getTouchLevelBtnStatus(7, false), TOUCH_LEVEL_PLAY);
    d.SetTouchLevelBtnStatus(TOUCH_LEVEL_UNLOCK, 2, true);
    EXPECT_EQ(d.getTouchLevelBtnStatus(3, true), TOUCH_LEVEL_UNLOCK);
    EXPECT_EQ(d.getTouchLevelBtnStatus(3, false), TOUCH_LEVEL_DOWNLOAD);
    // The classic flag is folded into the tag by adding 100, which keeps classic machine 3 apart
    // from ordinary machine 3.
    d.setCurrTouchLevelIdxTag(3, true);
    EXPECT_EQ(d.getCurrTouchLevelIdxTag(), 103);
    d.setCurrTouchLevelIdxTag(3, false);
    EXPECT_EQ(d.getCurrTouchLevelIdxTag(), 3);
}

// As on a device, where only the first machine comes with the game.
struct OnlyTheFirstMachinePackaged {
    // Both settings are static in DataCenter. Tests declare this object ahead of their Env, so
    // that the settings are in place at start-up, and the destructor clears them, or later tests
    // would run with them.
    OnlyTheFirstMachinePackaged() {
        DataCenter::setPackagedCheck([](int) { return false; });
        DataCenter::setUnpackagedMachines(
            "ClassicalBonus,ClassicalWildFiveFree,ClassicalWildSevenPay,ClassicalWildTwelvePay,ClassicalSpinTilWin");
    }
    ~OnlyTheFirstMachinePackaged() {
        DataCenter::setPackagedCheck({});
        DataCenter::setUnpackagedMachines("");
    }
};

TEST(DownloadStatus, KeysAndClassicTags) {
    OnlyTheFirstMachinePackaged packaged;
    data_test::Env env;
    DataCenter& d = *env.data;
    EXPECT_EQ(DataCenter::downloadStatusKey(3, false), "download_status_3");
    EXPECT_EQ(DataCenter::downloadStatusKey(3, true), "download_status_classical_3");
    EXPECT_EQ(DataCenter::downloadStatusKey(103, false), "download_status_classical_3");
    // Tag 102 without the flag means the same machine as tag 2 with it; ordinary machine 2 keeps
    // its own status.
    d.setDownloadStatusForTag(DOWNLOAD_STATUS_LOADED, 102, false);
    EXPECT_EQ(env.store->getIntegerForKey("download_status_classical_2"), 3);
    EXPECT_EQ(d.getDownloadStatusForTag(2, true), DOWNLOAD_STATUS_LOADED);
    EXPECT_EQ(d.getDownloadStatusForTag(2, false), DOWNLOAD_STATUS_NONE);
    d.setMapLayerType(1);
    d.setDownloadStatusForMap(DOWNLOAD_STATUS_WAIT, 1);
    EXPECT_EQ(d.getDownloadStatusForTag(6, false), DOWNLOAD_STATUS_WAIT);
    EXPECT_EQ(d.getDownloadStatusForMap(1), DOWNLOAD_STATUS_WAIT);

    // A stored number that stands for no status is read as NONE, with one error logged.
    env.store->setIntegerForKey("download_status_4", 9);
    data_test::LogCapture log;
    EXPECT_EQ(d.getDownloadStatusForTag(4, false), DOWNLOAD_STATUS_NONE);
    EXPECT_EQ(log.errors(), 1);
}

TEST(DownloadStatus, StartUpRepair) {
    OnlyTheFirstMachinePackaged packaged;
    data_test::Env env;
    // The first machines come with the game.
    EXPECT_EQ(env.data->getDownloadStatusForTag(1, false), DOWNLOAD_STATUS_READY);
    EXPECT_EQ(env.data->getDownloadStatusForTag(1, true), DOWNLOAD_STATUS_READY);

    eng::KeyValueStore& kv = *env.store;
    // Start-up sets machine 1 of either kind to 4 whatever was stored. For the other repaired
    // tags, 1 to 3 and the -5 go back to 0, while a 4 stays. Keys 17 and classical_21 lie beyond
    // the repaired tags and keep their values.
    const struct {
        const char* key;
        int before;
        int after;
    } cases[] = {
        {"download_status_1", 0, 4},           {"download_status_classical_1", 2, 4},
        {"download_status_2", 1, 0},           {"download_status_3", 2, 0},
        {"download_status_4", 3, 0},           {"download_status_5", 4, 4},
        {"download_status_10", 2, 0},          {"download_status_17", 2, 2},
        {"download_status_classical_2", 3, 0}, {"download_status_classical_20", 1, 0},
        {"download_status_classical_21", 1, 1}, {"download_status_6", -5, 0},
    };
    for (const auto& c : cases) kv.setIntegerForKey(c.key, c.before);
    // The values have to be written out before reopen() starts again from the stored data.
    kv.flush();
    env.reopen();
    // The default of -99 tells a key that went missing from one that was reset to 0.
    for (const auto& c : cases) EXPECT_EQ(env.store->getIntegerForKey(c.key, -99), c.after) << c.key;
    EXPECT_FALSE(env.store->hasKey("download_status_7")) << "absent keys stay absent";
}

// The desktop game ships every machine: a new player's classic lobby is
// ready without a download, unless a machine is left out by choice.
TEST(DownloadStatus, PackagedClassicMachinesStartReady) {
    {
        data_test::Env env;
        for (int tag = 1; tag <= 4; ++tag)
            EXPECT_EQ(env.data->getDownloadStatusForTag(tag, true), DOWNLOAD_STATUS_READY) << tag;
    }
    // Changed between the two blocks, when the first Env is gone, so that the second starts up
    // with the list in place.
    DataCenter::setUnpackagedMachines("Wolf,ClassicalBonus");
    {
        data_test::Env env;
        EXPECT_EQ(env.data->getDownloadStatusForTag(1, true), DOWNLOAD_STATUS_READY) << "the first always comes";
        EXPECT_EQ(env.data->getDownloadStatusForTag(2, true), DOWNLOAD_STATUS_NONE) << "ClassicalBonus is left out";
        EXPECT_EQ(env.data->getDownloadStatusForTag(3, true), DOWNLOAD_STATUS_READY);
        EXPECT_FALSE(env.data->isPackagedMachine(2)) << "Wolf is left out";
        EXPECT_TRUE(env.data->isPackagedMachine(3));
    }
    // The list is static, so it is emptied again for the tests that follow.
    DataCenter::setUnpackagedMachines("");
    EXPECT_FALSE(DataCenter::isUnpackagedByChoice("ClassicalBonus"));
    EXPECT_FALSE(DataCenter::isUnpackagedByChoice("Classical")) << "whole names only";
}

TEST(SystemTime, WholeSecondsPast2038) {
    static_assert(std::is_same_v<decltype(DataCenter::getCurrSystemTime()), int64_t>);
    const int64_t year2100 = 4102444800;
    // 4102444800 is above 2147483647, the largest signed 32-bit number, so a narrower type
    // anywhere on the way would change it.
    eng::Clock::setFixed(year2100);
    EXPECT_EQ(DataCenter::getCurrSystemTime(), year2100);
    eng::Clock::useSystem();

    // A time an older version stored as an int reads back whole as 64-bit.
    data_test::Env env;
    env.store->setIntegerForKey("time_pass", 2000000000);
    EXPECT_EQ(env.store->getInt64ForKey("time_pass"), 2000000000);
    env.store->setInt64ForKey("time_pass", year2100);
    EXPECT_EQ(env.store->getInt64ForKey("time_pass"), year2100);
}

}  // namespace
