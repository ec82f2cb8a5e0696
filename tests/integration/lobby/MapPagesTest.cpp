// Lobby map pages in-process: the button each machine shows by the player's
// level and its download status, the marks on passed level points, what a
// press on a machine does, the page arrows and their guard, the
// go-to-current-level button, the promotion billboard, and the search order
// the lobby leaves alone.
#include <fstream>
#include <nlohmann/json.hpp>

#include "LobbyTestSupport.h"
#include "data/CsvUtil.h"
#include "lobby/DownloadLayer.h"
#include "lobby/LobbyRoutes.h"
#include "lobby/UnlockLayer.h"
#include "nodes/LabelAtlas.h"
#include "nodes/Sprite.h"

using namespace lobby_test;

namespace {

// AddGlobalTestEnvironment hands the object to GoogleTest, which deletes it. The pointer is kept
// because a namespace-scope initialiser is what makes the registration run before main. The
// environment is global to the test program, so it also serves tests in other files linked with
// this one.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new lobby_test::Environment);

class MapPagesTest : public LobbyTest {};

// The button and the touch status are checked separately because one picture can stand for two
// states. A lock with TOUCH_LEVEL_UNLOCK is a downloaded machine not yet reached; a lock with
// TOUCH_LEVEL_DOWNLOAD has no files, whether reached (tag 2 at level 40) or not (tag 8 at level
// 60). Waiting, loading and loaded all show the download button and count as downloading.
TEST_F(MapPagesTest, EachMachineShowsTheButtonOfItsLevelAndDownloadStatus) {
    using S = TagTouchLevelBtnStatus;
    // buttons and touch are indexed by the machine's place on the page, while statuses is keyed by
    // the machine's tag, which counts across pages.
    struct Case {
        const char* what;
        int page;
        long level;
        std::vector<std::pair<int, LEVEL_DOWNLOAD_STATUS>> statuses;  // others ready
        std::string buttons;                                          // per machine: P play, L lock, D download
        std::vector<S> touch;
    };
    const Case cases[] = {
        {"a new player",
         0,
         1,
         {},
         "PLLL",
         {TOUCH_LEVEL_PLAY, TOUCH_LEVEL_UNLOCK, TOUCH_LEVEL_UNLOCK, TOUCH_LEVEL_UNLOCK}},
        {"one short of Wolf",
         0,
         9,
         {},
         "PLLL",
         {TOUCH_LEVEL_PLAY, TOUCH_LEVEL_UNLOCK, TOUCH_LEVEL_UNLOCK, TOUCH_LEVEL_UNLOCK}},
        {"Wolf reached",
         0,
         10,
         {},
         "PPLL",
         {TOUCH_LEVEL_PLAY, TOUCH_LEVEL_PLAY, TOUCH_LEVEL_UNLOCK, TOUCH_LEVEL_UNLOCK}},
        {"not downloaded, queued, loaded",
         0,
         40,
         {{DOWNLOAD_STATUS_NONE, DOWNLOAD_STATUS_NONE},
          {2, DOWNLOAD_STATUS_NONE},
          {3, DOWNLOAD_STATUS_WAIT},
          {4, DOWNLOAD_STATUS_LOADED}},
         "PLDD",
         {TOUCH_LEVEL_PLAY, TOUCH_LEVEL_DOWNLOAD, TOUCH_LEVEL_DOWNLOADING, TOUCH_LEVEL_DOWNLOADING}},
        {"not downloaded and not reached",
         1,
         60,
         {{8, DOWNLOAD_STATUS_NONE}, {7, DOWNLOAD_STATUS_LOADING}},
         "PLDL",
         {TOUCH_LEVEL_PLAY, TOUCH_LEVEL_UNLOCK, TOUCH_LEVEL_DOWNLOADING, TOUCH_LEVEL_DOWNLOAD}},
        {"the later machines",
         3,
         160,
         {},
         "PPLL",
         {TOUCH_LEVEL_PLAY, TOUCH_LEVEL_PLAY, TOUCH_LEVEL_UNLOCK, TOUCH_LEVEL_UNLOCK}},
        {"far beyond the map", 2, 400, {{10, DOWNLOAD_STATUS_WAIT}}, "PD", {TOUCH_LEVEL_PLAY, TOUCH_LEVEL_DOWNLOADING}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Director::reset();
        // Statuses go in before openLobby because the buttons are checked straight after it, with
        // no time step in between. Entries without a positive tag are skipped, so no status is
        // stored for them.
        for (const auto& [tag, status] : c.statuses)
            if (tag > 0) data->setDownloadStatusForTag(status, tag, false);
        openLobby(c.page, c.level);
        MainMenuSceneScrollLayer* m = map();
        ASSERT_NE(m, nullptr);
        // Asserted, since the loops below index buttons and touch by machine and would run past
        // their ends on a larger page.
        ASSERT_EQ(m->getBigLevelCount(), static_cast<int>(c.buttons.size()));
        std::string shown;
        for (int i = 0; i < m->getBigLevelCount(); ++i) {
            eng::MenuItem* b = m->getShownButton(i);
            // The letter comes from comparing pointers with the machine's own play and lock
            // buttons; a button that is neither counts as the download one.
            shown += !b ? '?' : b == m->getPlayButton(i) ? 'P' : b == m->getLockButton(i) ? 'L' : 'D';
            // getShownButton could name the right button while another is still visible on top of
            // it, so the visible ones are counted too.
            int visible = 0;
            for (eng::MenuItem* x : {m->getPlayButton(i), m->getLockButton(i), m->getDownloadButton(i)})
                visible += x->isVisible();
            EXPECT_EQ(visible, 1) << "exactly one button of machine " << i;
            // Index 2 on page 1 is tag 7, for example, which is why setting tag 7 to loading puts
            // the D third in "PLDL".
            const int tag = data->getBigLevelIdxTag(c.page, i);
            EXPECT_EQ(b->getTag(), tag);
            EXPECT_EQ(data->getTouchLevelBtnStatus(tag, false), c.touch[static_cast<size_t>(i)]) << "tag " << tag;
            // The lock shows the level it opens at, the download badge its percentage.
            ASSERT_NE(m->getUnlockLevelLabel(i), nullptr);
            EXPECT_EQ(m->getUnlockLevelLabel(i)->getString(), std::to_string(data->getBigLevelIdxInfo(c.page, i)));
            // As a child of the lock button the label hides and shows with it, and needs no
            // switching of its own. The same goes for the progress label under the download
            // button.
            EXPECT_EQ(m->getUnlockLevelLabel(i)->getParent(), m->getLockButton(i));
            // No progress is reported in this test, so the label stays at 0 even for machines that
            // are loading or loaded. The colon is part of the label's string.
            EXPECT_EQ(m->getProgressLabel(i)->getString(), "0:");
            EXPECT_EQ(m->getProgressLabel(i)->getParent(), m->getDownloadButton(i));
        }
        EXPECT_EQ(shown, c.buttons);
        // Locked machines are dimmed, playable ones are not.
        for (int i = 0; i < m->getBigLevelCount(); ++i) {
            auto* item = dynamic_cast<eng::MenuItemSprite*>(m->getShownButton(i));
            const eng::Color3B tint = item->getNormalImage()->getColor();
            // Whatever is not playable must be dimmed, so this covers queued and loading machines
            // as well as locked ones. Red alone is read as the measure of the tint.
            if (c.buttons[static_cast<size_t>(i)] == 'P') {
                EXPECT_EQ(tint.r, 255);
            } else {
                EXPECT_LT(tint.r, 200);
            }
        }
        // Put back because the next case counts on the machines it does not list being ready.
        for (const auto& [tag, status] : c.statuses)
            if (tag > 0) data->setDownloadStatusForTag(DOWNLOAD_STATUS_READY, tag, false);
    }
}

// Marks run up to and including the player's level, counted from the page's first level and capped
// by the page. Page 0 ends at level 49, so level 80 still gives 49 marks there, and level 60 gives
// 60 - 49 = 11 on page 1. A player who has not reached the page gets none.
TEST_F(MapPagesTest, PassedLevelPointsAreMarkedAndNeverMoreThanThePageHas) {
    struct Case {
        int page;
        long level;
        size_t marks;
    };
    const Case cases[] = {{0, 1, 1}, {0, 49, 49}, {0, 80, 49}, {1, 30, 0}, {1, 60, 11}, {2, 300, 30}, {3, 199, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " " + std::to_string(c.level));
        eng::Director::reset();
        openLobby(c.page, c.level);
        MainMenuSceneScrollLayer* m = map();
        ASSERT_EQ(m->getPassedMarks().size(), c.marks);
        for (size_t k = 0; k < c.marks; ++k) {
            // Points and marks pair up by index, so the order of the grade array decides which
            // point a mark lands on.
            eng::Node* point = m->getGradeArray()[k];
            eng::Node* mark = m->getPassedMarks()[k];
            EXPECT_EQ(mark->getParent(), m);
            EXPECT_EQ(mark->getZOrder(), MainMenuSceneScrollLayer::kMarkZOrder);
            // The mark hangs on the map layer and the point on its own parent in the layout, so
            // their raw positions are in different spaces. Both are taken to world space before
            // they are compared.
            const eng::Vec2 a = point->getParent()->convertToWorldSpace(point->getPosition());
            const eng::Vec2 b = m->convertToWorldSpace(mark->getPosition());
            EXPECT_NEAR(a.x, b.x, 0.01);
            EXPECT_NEAR(a.y, b.y, 0.01);
        }
    }

    // A last page whose layout holds fewer points than the 60 it may mark.
    test_support::TempDir design("tamboro-lobby-page");
    // Read before the override path is added, so the cut copy starts from the normal layout. The
    // layout is asked for by its .ccbi name but comes back as JSON, and the copy is saved under
    // the .layout.json name.
    nlohmann::json doc =
        nlohmann::json::parse(eng::FileUtils::getInstance().getStringFromFile("MainMenuSceneScrollLayer4.ccbi"));
    for (auto& child : doc["root"]["children"])
        if (child.value("name", "") == "level_point") {
            // The group must hold at least ten points for begin() + 10 to be valid. If the group
            // were renamed nothing would be cut, and the count of 10 below would fail.
            auto& points = child["children"];
            points.erase(points.begin() + 10, points.end());
        }
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the lobby reads the file.
    std::ofstream(design / "MainMenuSceneScrollLayer4.layout.json") << doc.dump();
    eng::FileUtils::getInstance().addOverridePath(design.path());
    eng::Director::reset();
    // Capturing starts before openLobby because the message is written while the page is being
    // built.
    test_support::LogCapture log;
    openLobby(3, 199);
    EXPECT_EQ(map()->getGradeArray().size(), 10u);
    EXPECT_EQ(map()->getPassedMarks().size(), 10u);
    EXPECT_TRUE(log.contains("=================iCurrMapPointNum>m_gradeArray->count() error!"));
    // This drops all override paths, the writable directory's first place included, so that place
    // is restored on the next line. The file manager is shared, and later tests would otherwise
    // search in another order.
    eng::FileUtils::getInstance().clearOverridePaths();
    eng::FileUtils::getInstance().putWritablePathFirst();
}

TEST_F(MapPagesTest, APressOnAMachineDoesWhatItsStatusSays) {
    // Playable: the transition screen, then that machine's play screen.
    openLobby(0, 12);
    // Index 1 is tag 2, Wolf, which opens at level 10, so a level 12 player can play it.
    tap(map()->getShownButton(1));
    EXPECT_EQ(data->getCurrTouchLevelIdxTag(), 2);
    // journey lets the time pass and lists the screens in the order they appear, so a skipped or
    // repeated transition fails as well.
    EXPECT_EQ(journey(2.5), "TransitionLayer,fade:TransitionLayer->GameScene,GameScene");
    EXPECT_EQ(data->getcurrLevelCvsName(), "Wolf");
    EXPECT_EQ(CsvUtil::sharedCsvUtil()->levelInfo().sSlotGameUI, "GameScreenWolf.ccbi");
    EXPECT_EQ(effectTimes("sound_slots_click.mp3").size(), 1u);

    // Downloaded but not reached: the early-opening dialog, once.
    eng::Director::reset();
    openLobby(0, 12);
    // Index 2 is tag 3, still out of reach at level 12. The second tap falls while the first one's
    // dialog is open and must not stack another.
    tap(map()->getShownButton(2));
    tap(map()->getShownButton(2));
    EXPECT_EQ(countOf<UnlockLayer>(lobby), 1);
    EXPECT_EQ(data->getCurrTouchLevelIdxTag(), 3);
    EXPECT_EQ(screen(), "MainMenuScene");

    // Not downloaded: the download dialog for that tag, once.
    eng::Director::reset();
    // Level 40 is enough for tag 4, so the missing download is all that keeps it from being
    // played.
    data->setDownloadStatusForTag(DOWNLOAD_STATUS_NONE, 4, false);
    openLobby(0, 40);
    tap(map()->getShownButton(3));
    tap(map()->getShownButton(3));
    EXPECT_EQ(countOf<DownloadLayer>(lobby), 1);
    EXPECT_EQ(data->getCurrTouchLevelIdxTag(), 4);

    // Downloading: nothing.
    eng::Director::reset();
    data->setDownloadStatusForTag(DOWNLOAD_STATUS_LOADING, 4, false);
    openLobby(0, 40);
    // Dialogs are added as children of the lobby, so an unchanged count shows that no dialog of
    // any kind was opened. The half second gives a delayed one time to appear.
    const size_t children = lobby->getChildrenCount();
    tap(map()->getShownButton(3));
    seconds(0.5);
    EXPECT_EQ(lobby->getChildrenCount(), children);
    EXPECT_EQ(screen(), "MainMenuScene");
}

TEST_F(MapPagesTest, AMachineFileThatCannotBePlayedKeepsTheLobbyWithANotice) {
    const std::string path = eng::FileUtils::getInstance().getWritablePath() + "Cvs_Config_Cat.csv";
    // The writable directory is searched first, so this one-line file hides the real Cat
    // configuration. Cat itself is ready and reached at level 25, which leaves the unreadable file
    // as the reason it does not open.
    ASSERT_TRUE(eng::FileUtils::getInstance().writeStringToFile("level_idx,Cat\n", path));
    openLobby(0, 25);
    test_support::LogCapture log;
    tap(map()->getShownButton(2));
    seconds(0.5);
    EXPECT_EQ(screen(), "MainMenuScene");
    EXPECT_TRUE(log.contains("cannot be opened"));
    EXPECT_NE(lobby->getNotice()->getShownText().find("Cat cannot be opened"), std::string::npos);
    // Removed so that later tests find the real Cat file again.
    eng::FileUtils::getInstance().removeFile(path);
}

// The arrow handlers are called directly because the last page has no next arrow to tap. Asking
// for a page after 3 logs a message and stays on 3, yet the lobby still goes through the
// transition and is rebuilt. Back from page 0 is not in the table, since it changes the game mode;
// it is checked at the end.
TEST_F(MapPagesTest, PageArrowsGoToTheNeighbouringPagesAndNeverToAnEmptyOne) {
    struct Case {
        int page;
        bool next;
        int pageAfter;
        bool logged;
    };
    const Case cases[] = {
        {0, true, 1, false}, {1, true, 2, false},  {2, true, 3, false},
        {3, true, 3, true},  {3, false, 2, false}, {1, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + (c.next ? " next" : " before"));
        eng::Director::reset();
        openLobby(c.page, 100);
        MainMenuSceneScrollLayer* m = map();
        test_support::LogCapture log;
        if (c.next) {
            m->transferNextLayerButton();
        } else {
            m->transferBeforeLayerButton();
        }
        EXPECT_EQ(data->getMapLayerType(), c.pageAfter);
        EXPECT_EQ(log.contains("=======have not next page!!!"), c.logged);
        EXPECT_EQ(journey(2.5), "TransitionLayer,fade:TransitionLayer->MainMenuScene,MainMenuScene");
        // The journey ends in a newly built lobby scene, so its map is reached through the running
        // scene.
        auto* rebuilt = dynamic_cast<MainMenuScene*>(running());
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_EQ(dynamic_cast<MainMenuSceneScrollLayer*>(rebuilt->getScrollLayer())->getBigLevelCount(),
                  data->getBigLevelNumForMap(c.pageAfter));
    }
    // Which pages have which arrows is the layouts' choice: the first page's
    // way back leads to the classic lobby, none on from the last one in use,
    // which has the sign.
    const struct {
        int page;
        bool before, next, soon;
    } arrows[] = {{0, true, true, false}, {1, true, true, false}, {2, true, true, false}, {3, true, false, true}};
    for (const auto& a : arrows) {
        eng::Director::reset();
        openLobby(a.page, 1);
        // A button the layout does not have is a null pointer, not a hidden node.
        EXPECT_EQ(map()->getBeforeButton() != nullptr, a.before) << a.page;
        EXPECT_EQ(map()->getNextButton() != nullptr, a.next) << a.page;
        EXPECT_EQ(map()->getComingSoonButton() != nullptr, a.soon) << a.page;
    }
    // Back from the first page is the classic lobby.
    eng::Director::reset();
    openLobby(0, 1);
    map()->transferBeforeLayerButton();
    EXPECT_EQ(Config::SharedConfig()->getEnumGameMode(), GAME_MODE_CLASSICAL);
    // The page stays at 0 and does not step down to -1.
    EXPECT_EQ(data->getMapLayerType(), 0);
}

// The route takes no machine or page; it works from the player's level. At level 60 the machine is
// on page 1 while the lobby shows page 0, and it opens without a stop at its page. At level 150
// the machine is tag 12, and the lobby goes from page 0 straight to page 3.
TEST_F(MapPagesTest, GoingToTheCurrentLevelOpensItsMachineOrItsPage) {
    // Downloaded: the machine opens from any page.
    openLobby(0, 60);
    LobbyRoutes::goCurrentLevel();
    EXPECT_EQ(journey(2.5), "TransitionLayer,fade:TransitionLayer->GameScene,GameScene");
    EXPECT_EQ(data->getcurrLevelCvsName(), "Vampire");

    // Not downloaded: the lobby moves to its page.
    eng::Director::reset();
    data->setDownloadStatusForTag(DOWNLOAD_STATUS_NONE, 12, false);
    openLobby(0, 150);
    test_support::LogCapture log;
    LobbyRoutes::goCurrentLevel();
    EXPECT_EQ(data->getMapLayerType(), 3);
    EXPECT_TRUE(log.contains("level tag 12"));
    EXPECT_EQ(journey(2.5), "TransitionLayer,fade:TransitionLayer->MainMenuScene,MainMenuScene");
}

TEST_F(MapPagesTest, TheLobbyLeavesTheFileSearchOrderAsStartUpMadeIt) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.clearOverridePaths();  // the writable directory is no longer first
    // Taken after the overrides are cleared, so it holds the plain start-up order that each page
    // must leave unchanged.
    const std::vector<std::string> before = files.getSearchOrder();
    // Page 3 is among them so that the press with no next page is covered too.
    for (int page : {0, 3, 1}) {
        eng::Director::reset();
        openLobby(page, 50);
        map()->transferNextLayerButton();
        // Long enough for the transition to end and the next lobby to be built, so its file
        // loading is covered as well.
        seconds(2.5);
    }
    EXPECT_EQ(files.getSearchOrder(), before);
    files.putWritablePathFirst();
    EXPECT_EQ(files.getSearchOrder().front(), files.getWritablePath());
}

// The promotion is static state of the map class and is set before openLobby, which starts it.
// Names and links are parallel lists, and the current index picks from both. Index -1 means that
// there is nothing to show.
TEST_F(MapPagesTest, ThePromotionShowsOnTheFirstPageAndRotatesItsPictures) {
    // Off: the billboard stays hidden.
    openLobby(0, 1);
    ASSERT_NE(map()->getPromButton(), nullptr);
    EXPECT_FALSE(map()->getPromButton()->isVisible());

    // On but with no pictures: shown, nothing to rotate, nothing breaks.
    eng::Director::reset();
    MainMenuSceneScrollLayer::setPromotion({true, {}, {}});
    openLobby(0, 1);
    EXPECT_TRUE(map()->getPromButton()->isVisible());
    // Long enough for two 15 s turns, so an empty list is met by the rotation as well as at the
    // start.
    seconds(31);
    EXPECT_EQ(MainMenuSceneScrollLayer::getPromotionIndex(), -1);
    EXPECT_TRUE(map()->getPromNode()->getChildren().empty());

    // Two pictures, one of them on disk: one now, the next 15 s later.
    eng::Director::reset();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    // The picture for a name is looked up as prom_<name>.png, so this file serves "alpha" and
    // nothing serves "beta".
    const std::string picture = files.getWritablePath() + "prom_alpha.png";
    std::ifstream in(files.fullPathForFilename("lottery_treasure_box_icon.png"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(files.writeStringToFile(bytes, picture));  // an SVG under a .png name still loads
    MainMenuSceneScrollLayer::setPromotion({true, {"alpha", "beta"}, {"link-alpha", "link-beta"}});
    openLobby(0, 1);
    EXPECT_EQ(MainMenuSceneScrollLayer::getPromotionIndex(), 0);
    EXPECT_EQ(map()->getPromNode()->getChildren().size(), 1u);
    // The extra 0.1 s carries the clock safely past the 15 s mark, so the check does not hang on
    // the exact frame. The index moves on to 1 although beta has no picture, and alpha's sprite is
    // removed. The next turn wraps round to 0.
    seconds(15.1);
    EXPECT_EQ(MainMenuSceneScrollLayer::getPromotionIndex(), 1);
    EXPECT_TRUE(map()->getPromNode()->getChildren().empty()) << "beta is not on disk";
    seconds(15);
    EXPECT_EQ(MainMenuSceneScrollLayer::getPromotionIndex(), 0);
    EXPECT_EQ(map()->getPromNode()->getChildren().size(), 1u);
    {
        // A tap hands the shown game's link to the platform.
        test_support::LogCapture log;
        // The index is back at 0 here, so the link must be alpha's.
        map()->levelButton(map()->getPromButton());
        EXPECT_TRUE(log.contains("link-alpha"));
    }
    // Other pages have none.
    eng::Director::reset();
    openLobby(1, 1);
    // On this page the button does not exist, whereas on the first page with the promotion off it
    // exists but is hidden.
    EXPECT_EQ(map()->getPromButton(), nullptr);
    EXPECT_FALSE(map()->isPromotionRunning());
    files.removeFile(picture);
}

}  // namespace
