// The lobby map model: the compiled-in map with the four later machines,
// the lookups by tag, page and player level, the button a machine shows by
// level and download status, the early opening's price and its one commit,
// and machines that come with the game counting as downloaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/data/DataTestSupport.h"

namespace {

using data_test::Env;
using data_test::seed;

// Checks DataCenter's map tables and rules against values written out by hand. Each test builds
// its own Env, with a store and a DataCenter, often seeded with coins, level, experience and
// diamonds, and reopen stands for a restart that reads the saved values back. Levels count from 0
// and a machine is known by its tag, its page and index, or its starting level, so the lookups are
// checked from several sides. The write observer and the packaged check are static hooks, so a
// test that sets one takes it out again.
TEST(MapModel, TheMapHoldsEveryMachineOnFourPages) {
    Env env;
    const DataCenter& d = *env.data;
    EXPECT_EQ(d.getLevelMapNum(), 4);
    // Six pages are asked for but only four hold machines; the last two must answer 0.
    const int bigLevels[] = {4, 4, 2, 4, 0, 0};
    // A page's last level is one below the next page's first: page 0 ends at 49 and Vampire opens
    // page 1 at 50.
    const int maxLevel[] = {49, 109, 139, 199};
    for (int p = 0; p < 6; ++p) EXPECT_EQ(d.getBigLevelNumForMap(p), bigLevels[p]) << p;
    for (int p = 0; p < 4; ++p) EXPECT_EQ(d.getMapMaxLevelIdx(p), maxLevel[p]) << p;
    struct Machine {
        int tag;
        const char* theme;
        int page, index, start;
    };
    // The first ten as they always were, then India, Europe, Japan, Zeus.
    const Machine machines[] = {
        {1, "Tamboro", 0, 0, 0},  {2, "Wolf", 0, 1, 10},      {3, "Cat", 0, 2, 20},     {4, "Jungle", 0, 3, 35},
        {5, "Vampire", 1, 0, 50}, {6, "Australia", 1, 1, 65}, {7, "Arab", 1, 2, 80},    {8, "Pirates", 1, 3, 95},
        {9, "War", 2, 0, 110},    {10, "Sparta", 2, 1, 125},  {12, "India", 3, 0, 140}, {13, "Europe", 3, 1, 155},
        {15, "Japan", 3, 2, 170}, {16, "Zeus", 3, 3, 185},
    };
    std::vector<std::string> themes;
    // The lookups must agree both ways: from the tag to the start and the page, and from page and
    // index back to the tag and the start.
    for (const Machine& m : machines) {
        SCOPED_TRACE(m.theme);
        EXPECT_TRUE(d.isBigLevelTag(m.tag));
        EXPECT_EQ(env.data->getCsvNameByTag(m.tag, true, false), m.theme);
        EXPECT_EQ(d.getBigLevelIdxTag(m.page, m.index), m.tag);
        EXPECT_EQ(d.getBigLevelIdxInfo(m.page, m.index), m.start);
        EXPECT_EQ(d.getCurrTouchBigLevelIdxForTag(m.tag), m.start);
        EXPECT_EQ(d.getMapIdxForLevelIdxTag(m.tag), m.page);
        themes.push_back(m.theme);
    }
    EXPECT_EQ(themes.size(), 14u) << "every machine has a place";
    // The highest tag is 16 although there are 14 machines, because 11 and 14 have no place. A tag
    // is therefore not a count or a position.
    EXPECT_EQ(d.getMaxLevelIdxTag(), 16);
    EXPECT_EQ(d.getTotalLevelNum(), 199);
    EXPECT_EQ(DataCenter::mapTotalLevelNum(), 199);
}

TEST(MapModel, TagsThatRepeatAThemeAreOnNoPage) {
    Env env;
    DataCenter& d = *env.data;
    // 11 and 14 are gaps inside the range of tags; 0, 17 and -3 lie outside it.
    for (int tag : {0, 11, 14, 17, -3}) {
        SCOPED_TRACE(tag);
        EXPECT_FALSE(d.isBigLevelTag(tag));
        // A new capture for each tag, so a message logged for an earlier one cannot satisfy the
        // check.
        data_test::LogCapture log;
        // 0 is also the answer for a machine on the first page, so the result alone does not show
        // a failure; the log line and isBigLevelTag do.
        EXPECT_EQ(d.getMapIdxForLevelIdxTag(tag), 0);
        EXPECT_TRUE(log.contains("======getMapIdxForLevelIdxTag error!"));
        EXPECT_EQ(d.getCurrTouchBigLevelIdxForTag(tag), 0);
    }
    // From here the lookup covers page 3 only: tag 10 is a real machine on page 2 and still gives
    // -1, just as the unused tag 14 does.
    d.setMapLayerType(3);
    const int indexOf[][2] = {{12, 0}, {13, 1}, {14, -1}, {15, 2}, {16, 3}, {10, -1}};
    for (const auto& c : indexOf) EXPECT_EQ(d.getMapLevelIdxForTag(c[0]), c[1]) << c[0];
}

// A level belongs to the last machine whose start it has reached: 154 is still India, which starts
// at 140, and 155 is Europe. Levels past the end, such as 500, stay with the last machine.
TEST(MapModel, LookupsByPlayerLevel) {
    struct Case {
        long level;
        int page;  // getCurrLevelInMapNum
        int tag;   // getBigLevelTagForCurrLevelIdx
    } cases[] = {
        {1, 0, 1},    {9, 0, 1},    {10, 0, 2},   {49, 0, 4},   {50, 1, 5},   {110, 2, 9},  {139, 2, 10}, {140, 3, 12},
        {154, 3, 12}, {155, 3, 13}, {169, 3, 13}, {170, 3, 15}, {185, 3, 16}, {199, 3, 16}, {500, 3, 16},
    };
    for (const Case& c : cases) {
        Env env(seed("100", static_cast<int>(c.level)));
        EXPECT_EQ(env.data->getCurrLevelInMapNum(), c.page) << c.level;
        EXPECT_EQ(env.data->getBigLevelTagForCurrLevelIdx(), c.tag) << c.level;
    }
}

// The points are the level minus the page's first level plus one, kept between 0 and the page's
// size. On page 1, level 60 gives 60 - 50 + 1 = 11, and level 120 would give 71 but stops at 60.
// On page 3, level 139 lies before the start at 140 and gives 0.
TEST(MapModel, PassedPointsOnTheMiddleAndLastPages) {
    struct Case {
        int page;
        long level;
        int points;
    } cases[] = {
        {1, 60, 11}, {1, 120, 60}, {2, 139, 30}, {2, 170, 30}, {2, 300, 30},
        {3, 139, 0}, {3, 150, 11}, {3, 199, 60}, {3, 260, 60},
    };
    for (const Case& c : cases) {
        Env env(seed("100", static_cast<int>(c.level)));
        // The page is chosen apart from the player's level, so a page already passed or not yet
        // reached can be asked about.
        env.data->setMapLayerType(c.page);
        EXPECT_EQ(env.data->getCurrMapPointNum(), c.points) << c.page << " " << c.level;
    }
}

TEST(MapModel, ATagListThatDoesNotFitIsCountedOnAndLogged) {
    Env env;
    DataCenter& d = *env.data;
    // Each row is a page and each number the levels of one machine: two machines of 5 on the first
    // page and one on the second.
    const int table[6][8] = {{5, 5}, {5}, {}, {}, {}, {}};
    // A missing tag, or one that does not rise, becomes the tag before it plus one: {2, 4} gets 5
    // as its third, and {3, 3, 7} becomes 3, 4, 7. Extra tags are left out. An empty list counts
    // from 1 and is no error.
    struct Case {
        std::vector<int> tags;
        std::vector<int> expected;
        bool logged;
    } cases[] = {
        {{}, {1, 2, 3}, false},          {{2, 4, 9}, {2, 4, 9}, false}, {{2, 4}, {2, 4, 5}, true},  // too short
        {{3, 3, 7}, {3, 4, 7}, true},                                                               // not rising
        {{1, 2, 3, 4}, {1, 2, 3}, true},                                                            // too long
    };
    for (const Case& c : cases) {
        data_test::LogCapture log;
        // The same DataCenter is parsed again for each case, so every call must replace the tags
        // left by the one before.
        d.parseLevelMapInfo(table, c.tags);
        EXPECT_EQ((std::vector<int>{d.getBigLevelIdxTag(0, 0), d.getBigLevelIdxTag(0, 1), d.getBigLevelIdxTag(1, 0)}),
                  c.expected);
        EXPECT_EQ(log.errors() > 0, c.logged);
        EXPECT_EQ(d.getMaxLevelIdxTag(), c.expected.back());
        // The levels come from the table alone, whatever the tags: 15 levels counted from 0 end at
        // 14.
        EXPECT_EQ(d.getTotalLevelNum(), 14);
    }
}

// The status is looked at first, and the player's level counts only once the machine is ready:
// with a start of 10, level 9 shows the lock and level 10 shows play. A machine still being
// fetched shows the download button even at level 50, and an unknown status keeps the button as it
// is.
TEST(MapModel, TheButtonByLevelAndDownloadStatus) {
    using B = DataCenter;
    struct Case {
        int status;
        long level;
        int start;
        DataCenter::LEVEL_BUTTON_KIND button;
        TagTouchLevelBtnStatus touch;
    } cases[] = {
        {DOWNLOAD_STATUS_NONE, 5, 10, B::LEVEL_BUTTON_LOCK, TOUCH_LEVEL_DOWNLOAD},
        {DOWNLOAD_STATUS_NONE, 10, 10, B::LEVEL_BUTTON_LOCK, TOUCH_LEVEL_DOWNLOAD},
        {DOWNLOAD_STATUS_WAIT, 5, 10, B::LEVEL_BUTTON_DOWNLOAD, TOUCH_LEVEL_DOWNLOADING},
        {DOWNLOAD_STATUS_LOADING, 10, 10, B::LEVEL_BUTTON_DOWNLOAD, TOUCH_LEVEL_DOWNLOADING},
        {DOWNLOAD_STATUS_LOADED, 50, 10, B::LEVEL_BUTTON_DOWNLOAD, TOUCH_LEVEL_DOWNLOADING},
        {DOWNLOAD_STATUS_READY, 9, 10, B::LEVEL_BUTTON_LOCK, TOUCH_LEVEL_UNLOCK},
        {DOWNLOAD_STATUS_READY, 10, 10, B::LEVEL_BUTTON_PLAY, TOUCH_LEVEL_PLAY},
        {DOWNLOAD_STATUS_READY, 1, 0, B::LEVEL_BUTTON_PLAY, TOUCH_LEVEL_PLAY},
        {5, 50, 10, B::LEVEL_BUTTON_KEEP, TOUCH_LEVEL_DOWNLOAD},
        {-1, 50, 10, B::LEVEL_BUTTON_KEEP, TOUCH_LEVEL_DOWNLOAD},
    };
    for (const Case& c : cases) {
        const DataCenter::LevelButtonState s = DataCenter::levelButtonFor(c.status, c.level, c.start);
        EXPECT_EQ(s.button, c.button) << c.status << " " << c.level;
        // For a kept button the touch value is not compared, so the one in the table's last two
        // rows is only a filler.
        if (c.button != B::LEVEL_BUTTON_KEEP) {
            EXPECT_EQ(s.touch, c.touch) << c.status << " " << c.level;
        }
    }
}

// The price rises by 50 with each tag: 50 * 2 - 50 = 50 for tag 2 and 750 for tag 16. Having
// exactly the price is enough. One diamond less is refused and leaves level, diamonds and
// experience untouched.
TEST(MapModel, EarlyOpeningPricesAndWhatTheyBuy) {
    struct Case {
        int tag;
        long diamonds;
        bool opens;
        long levelAfter, diamondsAfter;
    } cases[] = {
        {2, 50, true, 10, 0},    {3, 100, true, 20, 0},    {3, 99, false, 7, 99},   {3, 250, true, 20, 150},
        {10, 450, true, 125, 0}, {16, 749, false, 7, 749}, {16, 750, true, 185, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Env env(seed("1000", 7, 55, c.diamonds));
        DataCenter& d = *env.data;
        const long price = DataCenter::getUnlockLevelDiamonds(c.tag);
        EXPECT_EQ(price, 50 * c.tag - 50);
        // Opening raises the level to the machine's start: tag 3 takes the player from 7 to 20,
        // and 250 diamonds become 150.
        EXPECT_EQ(d.unlockBigLevelEarly(d.getCurrTouchBigLevelIdxForTag(c.tag), price), c.opens);
        EXPECT_EQ(d.getCurrLevelIdx(), c.levelAfter);
        EXPECT_EQ(d.getTotalDiamondNum(), c.diamondsAfter);
        // Experience gathered towards the old level is cleared by an opening and kept by a
        // refusal.
        EXPECT_EQ(d.getCurrLevelExper(), c.opens ? 0 : 55);
        // What a restart reads.
        env.reopen();
        EXPECT_EQ(env.store->getIntegerForKey("currLevelNum"), c.levelAfter);
        EXPECT_EQ(env.store->getIntegerForKey("diamondNum"), c.diamondsAfter);
        EXPECT_EQ(env.store->getIntegerForKey("experValue"), c.opens ? 0 : 55);
    }
}

TEST(MapModel, TheEarlyOpeningIsOneCommit) {
    // Each value, as it is written, must not yet be in the file: the three
    // reach it together, so a kill between them never raises the level for
    // nothing.
    Env env(seed("1000", 7, 55, 100));
    std::vector<std::string> seenInFile;
    // At each write a second store is opened on the same file, so it sees what is on disk and not
    // what the first store holds in memory. Each entry reads key=level/diamonds.
    eng::KeyValueStore::setWriteObserver([&](const std::string& key, const std::string&) {
        eng::KeyValueStore other(env.storePath(), {});
        seenInFile.push_back(key + "=" + std::to_string(other.getIntegerForKey("currLevelNum")) + "/" +
                             std::to_string(other.getIntegerForKey("diamondNum")));
    });
    ASSERT_TRUE(env.data->unlockBigLevelEarly(20, 100));
    // The observer refers to local variables, so it must be gone before they are.
    eng::KeyValueStore::setWriteObserver({});
    // All three still see level 7 and 100 diamonds. Had the level reached the file by itself, the
    // second entry would read 20/100.
    EXPECT_EQ(seenInFile, (std::vector<std::string>{"currLevelNum=7/100", "experValue=7/100", "diamondNum=7/100"}));
    eng::KeyValueStore after(env.storePath(), {});
    EXPECT_EQ(after.getIntegerForKey("currLevelNum"), 20);
    EXPECT_EQ(after.getIntegerForKey("diamondNum"), 0);
}

TEST(MapModel, MachinesThatComeWithTheGameCountAsDownloaded) {
    struct Case {
        const char* what;
        bool packaged;
        // -1 stands for a key that is not set at all, both here and in the expected value.
        int stored;  // download_status_5 before the start
        int after;
    } cases[] = {
        {"packaged, never seen", true, -1, 4},       {"packaged, a download cut off", true, 2, 4},
        {"not packaged, never seen", false, -1, -1}, {"not packaged, a download cut off", false, 2, 0},
        {"not packaged, downloaded", false, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before Env is built and reopened, because the statuses are settled at a start. Only
        // tag 5 can be packaged here, and only if the case says so.
        DataCenter::setPackagedCheck([&](int tag) { return c.packaged && tag == 5; });
        Env env;
        if (c.stored >= 0) env.store->setIntegerForKey("download_status_5", c.stored);
        // Written out first, so that the start simulated by reopen finds the stored status in the
        // file.
        env.store->flush();
        env.reopen();
        // Packaged machines end at 4 even if a download was cut off. Without the package, a
        // cut-off download goes back to 0, a finished one keeps its 4, and a machine never seen
        // gets no key.
        EXPECT_EQ(env.store->getIntegerForKey("download_status_5", -1), c.after);
        // The first machine counts as downloaded although the check says no for its tag.
        EXPECT_EQ(env.store->getIntegerForKey("download_status_1", -1), 4);
        // An empty function brings back the default check, which the lines after the loop rely on;
        // it also drops the reference to this case.
        DataCenter::setPackagedCheck({});
    }
    // By default a machine is packaged when its machine file is found.
    Env env;
    for (int tag : {2, 12, 16}) EXPECT_EQ(env.data->getDownloadStatusForTag(tag, false), DOWNLOAD_STATUS_READY) << tag;
    EXPECT_FALSE(env.store->hasKey("download_status_11")) << "a tag on no page is left alone";
}

}  // namespace
