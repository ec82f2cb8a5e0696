// The map's dialogs in-process: opening a machine early for diamonds (or
// the store's diamond page when they do not reach), the new-machine dialog
// of the play screen, coming soon, and what every dialog does with Return,
// Escape, touches and the wheel; a dialog whose layout cannot be read still
// works.
#include <fstream>

#include "LobbyTestSupport.h"
#include "lobby/ComingSoonLayer.h"
#include "lobby/LobbyRoutes.h"
#include "lobby/NewWorldUnlockedLayer.h"
#include "lobby/UnlockLayer.h"
#include "nodes/LabelProtocol.h"
#include "nodes/Menu.h"
#include "nodes/Sprite.h"
#include "rewards/CoinStoreLayer.h"
#include "symbols/GameLineLogic.h"

using namespace lobby_test;

namespace {

// Adds to the lobby fixture a way to the early-unlock offer through a real press, and look-ups of
// a dialog's nodes by name.
class MapDialogsTest : public LobbyTest {
protected:
    // Presses the locked machine of `tag` on its page.
    UnlockLayer* askToUnlock(int tag, long level, long diamonds) {
        setDiamonds(diamonds);
        // An experience other than 0 is stored first, so a test can tell an unlock, which sets it
        // to 0, from an offer that left the player alone and keeps 70.
        data->setCurrLevelExper(70);
        data->saveCurrLevelExperToXml();
        openLobby(data->getMapIdxForLevelIdxTag(tag), level);
        data->setMapLayerType(data->getMapIdxForLevelIdxTag(tag));
        // The tag is turned into a place on its page, and the tap goes through the touch
        // dispatcher as a player's would. If no offer opens, the result is null, which callers
        // check.
        tap(map()->getShownButton(data->getMapLevelIdxForTag(tag)));
        return childOf<UnlockLayer>(lobby);
    }
    // A missing node or one that is no label gives "?", so the comparison fails with a readable
    // value instead of a crash.
    static std::string textOf(eng::Node* root, const std::string& name) {
        eng::Node* n = find(root, name);
        auto* label = dynamic_cast<eng::LabelProtocol*>(n);
        return label ? label->getString() : "?";
    }
    // Searches the whole tree depth first, starting with the root itself, and returns the first
    // match; childOf() looks one level down.
    static eng::Node* find(eng::Node* root, const std::string& name) {
        if (!root) return nullptr;
        if (root->getName() == name) return root;
        for (eng::Node* c : root->getChildren())
            if (eng::Node* n = find(c, name)) return n;
        return nullptr;
    }
};

// The level has to rise to the machine's start level, the experience to fall to 0 and the price to
// be paid together, and the lobby that follows has to show the machine open.
TEST_F(MapDialogsTest, UnlockingEarlyRaisesTheLevelForTheDiamondsInOneGo) {
    struct Case {
        int tag;
        long level, diamonds;
        const char* price;
        const char* target;
        long levelAfter;
        long diamondsAfter;
    };
    // The diamonds left are the purse less the price: 100 - 100 = 0, 1000 - 250 = 750 and 2000 -
    // 750 = 1250. The first case has exactly enough.
    const Case cases[] = {
        {3, 5, 100, "100", "20", 20, 0},
        {6, 52, 1000, "250", "65", 65, 750},
        {16, 150, 2000, "750", "185", 185, 1250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Drops the lobby of the case before, as SetUp runs once for the whole loop.
        eng::Director::reset();
        UnlockLayer* unlock = askToUnlock(c.tag, c.level, c.diamonds);
        ASSERT_NE(unlock, nullptr);
        EXPECT_EQ(textOf(unlock, "unlock_gems"), c.price);
        EXPECT_EQ(textOf(unlock, "unlock_level1"), c.target);
        EXPECT_EQ(textOf(unlock, "unlock_level2"), c.target);
        unlock->unlockLevel();
        // No frame has run since unlockLevel(), so these values must be in the store by the time
        // it returns, before the transition begins.
        EXPECT_EQ(stored("currLevelNum"), c.levelAfter);
        EXPECT_EQ(stored("experValue"), 0);
        EXPECT_EQ(stored("diamondNum"), c.diamondsAfter);
        EXPECT_EQ(data->getCurrLevelIdx(), c.levelAfter);
        // The lobby is rebuilt on the same page, the machine now open.
        EXPECT_EQ(journey(2.5), "TransitionLayer,fade:TransitionLayer->MainMenuScene,MainMenuScene");
        // The transition has replaced the lobby that askToUnlock() opened, and map() goes through
        // this pointer.
        lobby = dynamic_cast<MainMenuScene*>(running());
        eng::MenuItem* b = map()->getShownButton(data->getMapLevelIdxForTag(c.tag));
        // The shown button being the play button is what proves that the lock is gone.
        EXPECT_EQ(b, map()->getPlayButton(data->getMapLevelIdxForTag(c.tag)));
    }
}

// The price is 100, so 99 is one diamond short, the closest case that has to be refused.
TEST_F(MapDialogsTest, TooFewDiamondsOpenTheStoresDiamondPageAndSpendNothing) {
    UnlockLayer* unlock = askToUnlock(3, 5, 99);
    ASSERT_NE(unlock, nullptr);
    // Starts from the other page, so the 1 found below must have come from the offer.
    data->setStorePage(0);
    key(eng::KeyCode::Enter);  // the default button
    CoinStoreLayer* store = childOf<CoinStoreLayer>(lobby);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->isCoinPageShown()) << "the diamond page";
    EXPECT_EQ(data->getStorePage(), 1);
    EXPECT_EQ(store->getZOrder(), CoinStoreLayer::kZOrder);
    EXPECT_EQ(stored("currLevelNum"), 5);
    EXPECT_EQ(stored("diamondNum"), 99);
    EXPECT_EQ(stored("experValue"), 70);
    EXPECT_EQ(childOf<UnlockLayer>(lobby), unlock) << "the offer stays under the store";
    // Long enough for a transition to show, had the refused unlock started one.
    seconds(1.5);
    EXPECT_EQ(screen(), "MainMenuScene");
    // Escape closes the store, then the offer, and nothing was spent.
    key(eng::KeyCode::Back);
    // The store is given half a second to go away, while the offer has to be gone as soon as its
    // key returns.
    seconds(0.5);
    EXPECT_EQ(childOf<CoinStoreLayer>(lobby), nullptr);
    key(eng::KeyCode::Back);
    EXPECT_EQ(childOf<UnlockLayer>(lobby), nullptr);
    EXPECT_EQ(data->getTotalDiamondNum(), 99);
}

// Runs each dialog twice, once closed with Escape and once answered with Return, after first
// trying to reach the map beneath it with the wheel, a key, a drag and a tap.
TEST_F(MapDialogsTest, EveryDialogTakesReturnEscapeTouchesAndTheWheel) {
    enum class Dialog { Unlock, ComingSoon, NewWorld };
    struct Case {
        const char* what;
        Dialog dialog;
        bool returnLeavesTheLobby;  // Return is the dialog's way on
    };
    const Case cases[] = {
        {"unlock (enough diamonds)", Dialog::Unlock, true},
        {"coming soon", Dialog::ComingSoon, false},
        {"new machine", Dialog::NewWorld, true},
    };
    // The map's dialogs.
    auto dialogs = [this] { return countOf<LobbyDialogLayer>(lobby); };
    for (bool escape : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (escape ? ", Escape" : ", Return"));
            eng::Director::reset();
            // More than the unlock costs, so Return pays; with too few it would open the store and
            // stay in the lobby.
            setDiamonds(1000);
            openLobby(0, 5);
            // The dialogs are opened directly here, without a press on a machine, so the touched
            // machine is set by hand.
            data->setCurrTouchLevelIdxTag(2, false);
            switch (c.dialog) {
                case Dialog::Unlock:
                    LobbyRoutes::showUnlockDialog();
                    break;
                case Dialog::ComingSoon:
                    LobbyRoutes::showComingSoon();
                    break;
                case Dialog::NewWorld:
                    lobby->addChild(NewWorldUnlockedLayer::create(nullptr), 100, LobbyRoutes::kNewWorldTag);
                    break;
            }
            seconds(0.5);
            ASSERT_EQ(dialogs(), 1);
            // Below it, the map neither scrolls nor takes presses or keys.
            const float before = map()->getPositionX();
            const eng::MenuItem* focused = map()->getFocusedItem();
            wheel(-3);
            key(eng::KeyCode::Right);
            drag({900, 300}, {300, 300}, 10);
            tap(map()->getShownButton(0));
            // Gives a scroll or a screen change that had wrongly begun time to show before the
            // checks.
            seconds(0.5);
            EXPECT_EQ(map()->getPositionX(), before);
            EXPECT_EQ(map()->getFocusedItem(), focused);
            EXPECT_EQ(screen(), "MainMenuScene");
            ASSERT_EQ(dialogs(), 1);

            key(escape ? eng::KeyCode::Back : eng::KeyCode::Enter);
            // Escape closes all three and stays on the map. Return does the same for coming soon,
            // but takes the other two through the transition to a new lobby.
            if (escape || !c.returnLeavesTheLobby) {
                EXPECT_EQ(dialogs(), 0);
                EXPECT_EQ(journey(1.5), "MainMenuScene");
            } else {
                EXPECT_EQ(journey(2.5), "TransitionLayer,fade:TransitionLayer->MainMenuScene,MainMenuScene");
            }
        }
    }
}

TEST_F(MapDialogsTest, EscapeOnTheBareMapIsLeftToTheOverlay) {
    // Stands for the overlay's back key (its quit dialog), which is there
    // before any map dialog opens.
    struct Overlay : eng::KeyboardDelegate {
        int backs = 0, returns = 0;
        void keyBackClicked() override { ++backs; }
        void keyPressed(eng::KeyCode k) override { returns += k == eng::KeyCode::Enter; }
    } overlay;
    openLobby(0, 5);
    // Joins after the lobby and before the dialog, so the dialog is the newer delegate and has to
    // get the key first.
    eng::Director::getInstance()->getKeyboardDispatcher()->addDelegate(&overlay);
    LobbyRoutes::showComingSoon();
    key(eng::KeyCode::Back);
    EXPECT_EQ(overlay.backs, 0) << "the dialog took it";
    EXPECT_EQ(countOf<LobbyDialogLayer>(lobby), 0);
    key(eng::KeyCode::Back);
    EXPECT_EQ(overlay.backs, 1);
    EXPECT_EQ(screen(), "MainMenuScene") << "the map itself does nothing with it";
    // The overlay lives on the stack and must be taken off before the test returns. The checks
    // above are EXPECTs, which do not leave early.
    eng::Director::getInstance()->getKeyboardDispatcher()->removeDelegate(&overlay);
}

TEST_F(MapDialogsTest, TheNewMachineDialogSavesAndGoesToThePageOfTheNewLevel) {
    openLobby(0, 1);
    // As after the play screen's level-up to Australia's start level.
    data->setCurrLevelIdx(65);
    // A win and the auto spin mode are set beforehand, so that their return to "0" and normal
    // below can be seen.
    data->addLastWin("5000");
    data->setCurrSpinMode(SPIN_MODE_AUTO);
    NewWorldUnlockedLayer* dialog = NewWorldUnlockedLayer::create(nullptr);
    ASSERT_NE(dialog, nullptr);
    lobby->addChild(dialog, 100);
    auto* machine = dynamic_cast<eng::Sprite*>(find(dialog, "machine"));
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(NewWorldUnlockedLayer::machinePicture(), "lobby_machine_Australia.png");
    std::vector<std::string> saved;
    // The observer notes the key of each write into a local list. It is taken off right after the
    // call, so the list holds what goToNewWorld() wrote and is not used once it is gone.
    eng::KeyValueStore::setWriteObserver([&](const std::string& k, const std::string&) { saved.push_back(k); });
    dialog->goToNewWorld();
    eng::KeyValueStore::setWriteObserver({});
    EXPECT_EQ(data->getLastWin(), "0");
    EXPECT_EQ(data->getCurrSpinMode(), SPIN_MODE_NORMAL);
    EXPECT_EQ(data->getMapLayerType(), 1);
    // Checks that each key was written, in whatever order; further keys do not matter.
    for (const char* k : {"coinNum", "diamondNum", "currLevelNum", "experValue", "totalSpinNum"})
        EXPECT_NE(std::find(saved.begin(), saved.end(), k), saved.end()) << k;
    EXPECT_EQ(journey(2.5), "TransitionLayer,fade:TransitionLayer->MainMenuScene,MainMenuScene");
    lobby = dynamic_cast<MainMenuScene*>(running());
    // Places count from 0, so this is the second machine of page 1, the one that starts at level
    // 65.
    EXPECT_EQ(map()->getFocusedItem(), map()->getShownButton(1)) << "the focus waits on the new machine";
}

TEST_F(MapDialogsTest, TheSignAtTheEndOfTheMapSaysComingSoon) {
    openLobby(3, 199);
    ASSERT_NE(map()->getComingSoonButton(), nullptr);
    tap(map()->getComingSoonButton());
    // Same spot as the tap before, but the dialog now lies over the sign and must keep a second
    // one from opening.
    tap(map()->getComingSoonButton());
    EXPECT_EQ(countOf<ComingSoonLayer>(lobby), 1);
    ComingSoonLayer* soon = childOf<ComingSoonLayer>(lobby);
    ASSERT_NE(soon->getMenu(), nullptr);
    EXPECT_EQ(soon->getMenu()->getTouchPriority(), LobbyDialogLayer::kMenuPriority);
    tap(soon->getMenu()->getChildren().front());
    EXPECT_EQ(countOf<ComingSoonLayer>(lobby), 0);
    // Three taps but two clicks: the sign and the dialog's button each made one, and the tap in
    // between made none.
    EXPECT_EQ(effectTimes("sound_slots_click.mp3").size(), 2u) << "the second tap went to the dialog";
}

TEST_F(MapDialogsTest, ADialogWhoseLayoutCannotBeReadIsAPlainPanelThatStillWorks) {
    test_support::TempDir design("tamboro-lobby-dialog");
    // The JSON breaks off after "root", so parsing it must fail. The override path makes this file
    // stand in for the packaged layout, and has to be added before the dialog opens.
    std::ofstream(design / "UnlockCharacterLayer.layout.json") << "{\"version\": 1, \"root\": ";
    eng::FileUtils::getInstance().addOverridePath(design.path());
    test_support::LogCapture log;
    UnlockLayer* unlock = askToUnlock(2, 3, 50);
    ASSERT_NE(unlock, nullptr);
    EXPECT_TRUE(log.contains("unlock_layer")) << log.errorText();
    // The target and the price do not come from the layout, so they hold without it. The player
    // has exactly the 50 diamonds asked, which leaves 0.
    EXPECT_EQ(unlock->getTargetLevel(), 10);
    EXPECT_EQ(unlock->getPrice(), 50);
    ASSERT_NE(unlock->getMenu(), nullptr);
    // The press goes to the menu's first child, since a plain panel has no layout names to look
    // up.
    tap(unlock->getMenu()->getChildren().front());  // Unlock
    EXPECT_EQ(stored("currLevelNum"), 10);
    EXPECT_EQ(stored("diamondNum"), 0);
    // FileUtils is shared by the whole process, so the broken layout must not stay in its search
    // path, and the writable folder goes back to the front as the environment set it.
    eng::FileUtils::getInstance().clearOverridePaths();
    eng::FileUtils::getInstance().putWritablePathFirst();
}

}  // namespace
