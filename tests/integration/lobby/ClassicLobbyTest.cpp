// The classic lobby in-process: what each machine shows and what a press
// does, by player level and download status; the snapping view; the keys;
// the way back to the video lobby and in from its first page.
#include <cstdlib>

#include "classic/ClassicalMainLayer.h"
#include "integration/lobby/LobbyTestSupport.h"
#include "lobby/CDDScrollViewLayer.h"
#include "lobby/CMainMenuSceneScrollLayer.h"
#include "lobby/DownloadLayer.h"
#include "lobby/DownloadResourceClass.h"
#include "lobby/PackageManifest.h"
#include "lobby/UnlockLayer.h"
#include "nodes/LabelTTF.h"
#include "nodes/Sprite.h"
#include "platform/Sha256.h"

namespace {

using lobby_test::kStep;
namespace fs = std::filesystem;
using Shown = CMainMenuSceneScrollLayer::Shown;

// The initialiser runs before main, which registers the environment in time for the test run.
// GoogleTest takes ownership of the pointer, so nothing here deletes it.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new lobby_test::Environment);

// The tests drive a lobby in-process through state that outlives one test: the game mode, the
// download statuses, the downloader and the ad counter. TearDown therefore puts most of it back.
class ClassicLobbyTest : public lobby_test::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // No interstitial stand-in comes over the lobby after its 2 s.
        MainMenuSceneFixLayer::setAdCounter([](int, bool) {});
    }
    // Undoes this fixture's changes before the base class tears down, because data belongs to the
    // base.
    void TearDown() override {
        MainMenuSceneFixLayer::setAdCounter({});
        DownloadResourceClass::shared()->reset();
        // Leaves machine 1 ready and machines 2 to 4 not downloaded, whatever the test had set.
        for (int t = 1; t <= 4; ++t)
            data->setDownloadStatusForTag(t == 1 ? DOWNLOAD_STATUS_READY : DOWNLOAD_STATUS_NONE, t, true);
        LobbyTest::TearDown();
    }
    // The classic lobby for a player at `level`, machine t's status statuses[t - 1].
    CMainMenuSceneScrollLayer* openClassic(long level, std::vector<LEVEL_DOWNLOAD_STATUS> statuses) {
        // The vector needs at least four entries, as it is indexed 0 to 3 without a check.
        for (int t = 1; t <= 4; ++t) data->setDownloadStatusForTag(statuses[static_cast<size_t>(t - 1)], t, true);
        // Statuses and mode go in before openLobby, because the page is built from them; set
        // afterwards, they would miss that build.
        Config::SharedConfig()->setEnumGameMode(GAME_MODE_CLASSICAL);
        openLobby(0, level);
        return page();
    }
    // Null when there is no lobby or when its scroll layer is of another type, so tests assert on
    // the result before using it.
    CMainMenuSceneScrollLayer* page() const {
        return lobby ? dynamic_cast<CMainMenuSceneScrollLayer*>(lobby->getScrollLayer()) : nullptr;
    }
    // A missing node counts as hidden, so expecting false also passes when the overlay was not
    // created.
    static bool visible(const eng::Node* n) { return n && n->isVisible(); }
};

// Level is decided first and status matters from level 20: a ready machine is locked at 19 and
// plays at 20. The status is a plain int so that a value outside the enum, 9, can be tried too.
TEST(ClassicLobbyRules, LevelAndDownloadStatusDecideWhatAMachineShows) {
    const struct {
        long level;
        int status;
        Shown shown;
        int touch;
    } cases[] = {
        {1, DOWNLOAD_STATUS_READY, Shown::Lock, TOUCH_LEVEL_UNLOCK},
        {19, DOWNLOAD_STATUS_READY, Shown::Lock, TOUCH_LEVEL_UNLOCK},
        {19, DOWNLOAD_STATUS_NONE, Shown::Lock, TOUCH_LEVEL_UNLOCK},
        {20, DOWNLOAD_STATUS_NONE, Shown::Wait, TOUCH_LEVEL_DOWNLOAD},
        {20, DOWNLOAD_STATUS_WAIT, Shown::Progress, TOUCH_LEVEL_DOWNLOADING},
        {20, DOWNLOAD_STATUS_LOADING, Shown::Progress, TOUCH_LEVEL_DOWNLOADING},
        {20, DOWNLOAD_STATUS_LOADED, Shown::Progress, TOUCH_LEVEL_DOWNLOADING},
        {20, DOWNLOAD_STATUS_READY, Shown::Play, TOUCH_LEVEL_PLAY},
        {500, DOWNLOAD_STATUS_READY, Shown::Play, TOUCH_LEVEL_PLAY},
        {20, 9, Shown::Wait, TOUCH_LEVEL_DOWNLOAD},  // not a status: offered again
    };
    for (const auto& c : cases) {
        const auto s = CMainMenuSceneScrollLayer::stateFor(c.level, c.status);
        EXPECT_EQ(s.shown, c.shown) << c.level << "/" << c.status;
        EXPECT_EQ(s.touch, c.touch) << c.level << "/" << c.status;
    }
}

// Machine 2 is the one that varies; the others keep the same status in each row. One row covers
// both what is drawn and what a press then brings.
TEST_F(ClassicLobbyTest, EachMachineShowsItsStateAndAPressDoesWhatItSays) {
    const struct {
        const char* name;
        long level;
        LEVEL_DOWNLOAD_STATUS status;  // of machine 2
        const char* text;              // its badge, "" for none
        bool lock;
        TagTouchLevelBtnStatus touch;
        const char* after;  // what the press brings: a dialog, the play screen or ""
    } cases[] = {
        {"locked", 19, DOWNLOAD_STATUS_READY, "", true, TOUCH_LEVEL_UNLOCK, "UnlockLayer"},
        {"not downloaded", 20, DOWNLOAD_STATUS_NONE, "wait download", false, TOUCH_LEVEL_DOWNLOAD, "DownloadLayer"},
        {"queued", 20, DOWNLOAD_STATUS_WAIT, "0%", false, TOUCH_LEVEL_DOWNLOADING, ""},
        {"ready", 20, DOWNLOAD_STATUS_READY, "", false, TOUCH_LEVEL_PLAY, "ClassicalMainLayer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each row from a fresh director, so a dialog or play screen opened by the previous
        // row cannot satisfy the checks of this one.
        eng::Director::reset();
        CMainMenuSceneScrollLayer* p =
            openClassic(c.level, {DOWNLOAD_STATUS_READY, c.status, DOWNLOAD_STATUS_NONE, DOWNLOAD_STATUS_NONE});
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(visible(p->getLockOverlay(2)), c.lock);
        // An empty text in the row means no badge, so the download overlay must be hidden; "0%"
        // expects it shown.
        EXPECT_EQ(visible(p->getDownloadOverlay(2)), *c.text != 0);
        if (*c.text) {
            EXPECT_EQ(p->getDownloadText(2), c.text);
        }
        if (c.lock) {
            // The lock's text is expected as the overlay's first child, so adding another child
            // ahead of it breaks this check.
            auto* label = dynamic_cast<eng::LabelTTF*>(p->getLockOverlay(2)->getChildren().front());
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), CMainMenuSceneScrollLayer::kLockText);
        }
        // Full opacity is for a playable machine; locked, undownloaded and queued ones are all
        // dimmed to 100.
        EXPECT_EQ(p->getMachineSprite(2)->getOpacity(), c.touch == TOUCH_LEVEL_PLAY ? 255 : 100);
        EXPECT_EQ(data->getTouchLevelBtnStatus(2, true), c.touch);

        // The press takes an index from 0 while the getters count machines from 1. Index 1 is
        // therefore machine 2, recorded as 102, that is 100 plus the machine number.
        p->clickGameModeByTag(1);
        EXPECT_EQ(data->getCurrTouchLevelIdxTag(), 102);
        // One step lets the press take effect before the screen is examined.
        seconds(kStep);
        const std::string after = c.after;
        if (after == "UnlockLayer") {
            EXPECT_NE(childOf<UnlockLayer>(running()), nullptr);
            EXPECT_FALSE(p->isPressGuarded());
        } else if (after == "DownloadLayer") {
            EXPECT_NE(childOf<DownloadLayer>(running()), nullptr);
            // The press itself moves the machine to downloading, before the dialog has been
            // answered.
            EXPECT_EQ(data->getTouchLevelBtnStatus(2, true), TOUCH_LEVEL_DOWNLOADING);
            // Held until the dialog is answered: a second press does nothing.
            EXPECT_TRUE(p->isPressGuarded());
        } else if (after == "ClassicalMainLayer") {
            EXPECT_EQ(screen(), "ClassicalMainLayer");
            EXPECT_EQ(Config::SharedConfig()->getEnumClassicalGameMode(), Config::getClassicalGameMode(1));
        } else {
            // A queued machine ignores the press: the lobby stays and no guard is left behind to
            // block the next one.
            EXPECT_EQ(screen(), "MainMenuScene");
            EXPECT_FALSE(p->isPressGuarded());
        }
    }
}

// Follows one refused download from press to restored state, then the keyboard path into the ready
// machine.
TEST_F(ClassicLobbyTest, LevelTwentyOpensTheReadyMachineAndOffersTheOthers) {
    CMainMenuSceneScrollLayer* p =
        openClassic(20, {DOWNLOAD_STATUS_READY, DOWNLOAD_STATUS_NONE, DOWNLOAD_STATUS_NONE, DOWNLOAD_STATUS_NONE});
    ASSERT_NE(p, nullptr);
    for (int t = 2; t <= 4; ++t) EXPECT_EQ(p->getDownloadText(t), "wait download") << t;
    // Later closes the dialog: the machine offers its download again.
    p->clickGameModeByTag(2);
    seconds(kStep);
    ASSERT_NE(childOf<DownloadLayer>(running()), nullptr);
    EXPECT_EQ(childOf<DownloadLayer>(running())->machineName(), "Five Free");
    key(eng::KeyCode::Back);
    seconds(kStep);
    EXPECT_EQ(childOf<DownloadLayer>(running()), nullptr);
    EXPECT_FALSE(p->isPressGuarded());
    // Index 2 was pressed, so the status to look at is machine 3's; closing the dialog took it
    // back from downloading to download.
    EXPECT_EQ(data->getTouchLevelBtnStatus(3, true), TOUCH_LEVEL_DOWNLOAD);
    EXPECT_EQ(screen(), "MainMenuScene") << "Escape in the dialog only closes it";
    // The keys: the focus starts on the first machine; Return opens it.
    EXPECT_EQ(p->getFocus(), 1);
    key(eng::KeyCode::Left);
    EXPECT_EQ(p->getFocus(), 0);
    key(eng::KeyCode::Left);
    EXPECT_EQ(p->getFocus(), 0) << "nothing further left";
    // Focus goes 1, 0, 0 and back to 1 here. Focus 1 is the first machine, so Enter must open game
    // mode index 0.
    key(eng::KeyCode::Right);
    key(eng::KeyCode::Enter);
    EXPECT_EQ(journey(0.2), "ClassicalMainLayer");
    EXPECT_EQ(Config::SharedConfig()->getEnumClassicalGameMode(), Config::getClassicalGameMode(0));
}

TEST_F(ClassicLobbyTest, TheWayBackLeadsToTheVideoLobbyAndItsFirstPageLeadsHere) {
    for (const char* how : {"escape", "arrow"}) {
        SCOPED_TRACE(how);
        eng::Director::reset();
        CMainMenuSceneScrollLayer* p =
            openClassic(20, {DOWNLOAD_STATUS_READY, DOWNLOAD_STATUS_NONE, DOWNLOAD_STATUS_NONE, DOWNLOAD_STATUS_NONE});
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->getVideoButton(), nullptr);
        if (std::string(how) == "escape") {
            key(eng::KeyCode::Back);
        } else {
            tap(p->getVideoButton());
        }
        EXPECT_EQ(journey(2.5), "TransitionLayer,fade:TransitionLayer->MainMenuScene,MainMenuScene");
        EXPECT_EQ(Config::SharedConfig()->getEnumGameMode(), GAME_MODE_VIDEO);
        // Both lobbies run in a MainMenuScene, so the screen's name cannot tell them apart; the
        // type of the scroll layer does.
        EXPECT_NE(dynamic_cast<MainMenuSceneScrollLayer*>(dynamic_cast<MainMenuScene*>(running())->getScrollLayer()),
                  nullptr);
    }
    // The first video page's way back is the classic lobby.
    eng::Director::reset();
    // No mode is set here: the loop's last round left the configuration in video mode, as checked
    // above.
    openLobby(0, 20);
    ASSERT_NE(map()->getBeforeButton(), nullptr);
    tap(map()->getBeforeButton());
    EXPECT_EQ(journey(2.5), "TransitionLayer,fade:TransitionLayer->MainMenuScene,MainMenuScene");
    auto* scene = dynamic_cast<MainMenuScene*>(running());
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(dynamic_cast<CMainMenuSceneScrollLayer*>(scene->getScrollLayer()), nullptr);
}

// The page rests at x = 0 or at x = -limit. The drags run just over and just under the threshold
// in both directions.
TEST_F(ClassicLobbyTest, TapsPressAndDragsSnapToAnEnd) {
    CMainMenuSceneScrollLayer* p =
        openClassic(20, {DOWNLOAD_STATUS_READY, DOWNLOAD_STATUS_NONE, DOWNLOAD_STATUS_NONE, DOWNLOAD_STATUS_NONE});
    ASSERT_NE(p, nullptr);
    auto* view = dynamic_cast<CDDScrollViewLayer*>(p->getParent());
    ASSERT_NE(view, nullptr);
    const float width = p->getContentSize().width, limit = view->getScrollLimit().x;
    // With no scroll range the two ends would coincide and the snapping checks would prove
    // nothing.
    ASSERT_GT(limit, 0);
    // A touch that slides 50 points or more presses nothing.
    const eng::Vec2 at = centreOf(p->getMachineSprite(2));
    // Starts on machine 2, which is not downloaded, so a mistaken press would show up as a
    // DownloadLayer.
    drag(at, {at.x - 60, at.y}, 3);
    seconds(1);
    EXPECT_EQ(childOf<DownloadLayer>(running()), nullptr);
    EXPECT_NEAR(p->getPositionX(), 0, 0.01) << "a short drag snaps back";
    // A quarter of the page's width or more: one step, to the far end.
    drag({1000, 400}, {1000 - width / 4 - 5, 400}, 6);
    // Checked before any time passes: releasing the drag starts a snap that takes a while, and the
    // next drag should begin from rest.
    EXPECT_FALSE(view->isIdle());
    seconds(1);
    EXPECT_TRUE(view->isIdle());
    EXPECT_FLOAT_EQ(p->getPositionX(), -limit);
    EXPECT_EQ(view->getPageIndex(), CDDScrollViewLayer::kLastPage);
    // Travels 40 points less than a quarter. With a width of 1200, say, that is 260 against a
    // threshold of 300, so the page returns to the far end.
    drag({200, 400}, {200 + width / 4 - 40, 400}, 6);
    seconds(1);
    EXPECT_FLOAT_EQ(p->getPositionX(), -limit) << "short of a quarter: back where it began";
    drag({200, 400}, {200 + width / 4 + 5, 400}, 6);
    seconds(1);
    // Compared with a tolerance because EXPECT_FLOAT_EQ allows a few units in the last place,
    // which near zero is next to nothing.
    EXPECT_NEAR(p->getPositionX(), 0, 0.01);
    EXPECT_EQ(view->getPageIndex(), 0);
    // A tap on a ready cabinet opens its machine.
    tap(p->getMachineSprite(1));
    EXPECT_EQ(journey(0.2), "ClassicalMainLayer");
}

// Builds two real zips and a manifest describing them, opens the page with both marked loaded,
// then steps time until they are unpacked.
TEST_F(ClassicLobbyTest, FinishedPackagesAreUnpackedWhenThePageIsBuilt) {
    const std::string writable = eng::FileUtils::getInstance().getWritablePath();
    std::string manifest;
    for (int t : {2, 3}) {
        const std::string theme = DownloadResourceClass::themeFor(t + 100);
        const std::string zip = DownloadResourceClass::zipPathFor(t + 100);
        // Needs python3 on the path. The archive holds one entry, readme.txt inside a folder named
        // after the theme, which is the file looked for after unpacking.
        const std::string cmd =
            "python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1],'w'); "
            "z.writestr(sys.argv[2]+'/readme.txt','hi'); z.close()\" " +
            zip + " " + theme;
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        uint64_t size = 0;
        // Also fills in size, so it has to run before the manifest line is put together.
        const std::string sha = eng::Sha256::ofFile(zip, &size);
        manifest += theme + ".zip," + std::to_string(size) + "," + sha + "\n";
    }
    // Must be in place before openClassic, since building the page is what starts the unpacking.
    PackageManifest::setShipped(PackageManifest::parse(manifest));
    CMainMenuSceneScrollLayer* p =
        openClassic(20, {DOWNLOAD_STATUS_READY, DOWNLOAD_STATUS_LOADED, DOWNLOAD_STATUS_LOADED, DOWNLOAD_STATUS_NONE});
    ASSERT_NE(p, nullptr);
    // Waits at most 200 steps, so a stuck unpack fails the checks below instead of hanging.
    // Testing machine 3's status as well keeps the wait going if no unpacking is running while its
    // package is still pending.
    for (int i = 0; i < 200 && (DownloadResourceClass::shared()->isUnpacking() ||
                                data->getDownloadStatusForTag(3, true) == DOWNLOAD_STATUS_LOADED);
         ++i)
        seconds(kStep);
    for (int t : {2, 3}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(data->getDownloadStatusForTag(t, true), DOWNLOAD_STATUS_READY);
        EXPECT_FALSE(fs::exists(DownloadResourceClass::zipPathFor(t + 100))) << "the zip is gone";
        EXPECT_TRUE(fs::exists(fs::path(writable) / DownloadResourceClass::themeFor(t + 100) / "readme.txt"));
        // The page that was already open must show the change: the machines become playable and
        // lose their badges without a rebuild.
        EXPECT_EQ(data->getTouchLevelBtnStatus(t, true), TOUCH_LEVEL_PLAY);
        EXPECT_FALSE(visible(p->getDownloadOverlay(t)));
    }
    EXPECT_EQ(p->getDownloadText(4), "wait download");
    // Removes the unpacked folders and the test manifest, both of which would otherwise outlast
    // this test.
    for (int t : {2, 3}) fs::remove_all(fs::path(writable) / DownloadResourceClass::themeFor(t + 100));
    PackageManifest::setShipped(PackageManifest());
}

}  // namespace
