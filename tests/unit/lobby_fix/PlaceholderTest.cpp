// The placeholder dialog every screen shares: what it shows and logs, how it
// closes (Return presses the default, Escape closes, its two buttons), that
// nothing beneath it hears a key or a touch meanwhile, and a broken layout.
#include <fstream>

#include "LobbyFixTestSupport.h"
#include "nodes/Menu.h"
#include "support/TempDir.h"

namespace {

using namespace lobby_test;

// Input that reaches whatever lies under the dialog.
struct Beneath : eng::KeyboardDelegate, eng::TouchDelegate {
    // The back key and the other keys share one counter, so a single number tells whether any key
    // came through.
    int keys = 0, touches = 0;
    void keyBackClicked() override { ++keys; }
    void keyPressed(eng::KeyCode) override { ++keys; }
    // Returning true claims the touch, as a real control under the dialog would.
    bool ccTouchBegan(eng::Touch*) override {
        ++touches;
        return true;
    }
};

// Runs on an empty scene instead of openLobby, so overlay stays null and the helpers that need it,
// such as press and button, cannot be used here.
class PlaceholderTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        lobby = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(lobby);
        frames(1);
        eng::Director::getInstance()->getKeyboardDispatcher()->addDelegate(&beneath);
        // Registered as a swallowing delegate at priority -128, and lower numbers are asked first.
        // The dialog must therefore get its touches ahead of this level for the counts to stay at
        // zero.
        eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&beneath, -128, true);
    }
    void TearDown() override {
        // The dispatchers hold a plain pointer to a member of this fixture, so it is taken out
        // before the base class resets the director.
        eng::Director::getInstance()->getKeyboardDispatcher()->removeDelegate(&beneath);
        eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(&beneath);
        LobbyTest::TearDown();
    }
    Beneath beneath;
};

TEST_F(PlaceholderTest, ShowsItsTitleAndArgumentsAndLogsItsOpeningOnce) {
    test_support::LogCapture log;
    // One argument is a number and one a string; both come back as text, in the order given here.
    PlaceholderLayer* p = PlaceholderLayer::create("store", "Coin Store", {{"page", 1LL}, {"from", "lobby"}});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTargetName(), "store");
    EXPECT_EQ(p->arg("page"), "1");
    EXPECT_EQ(p->arg("from"), "lobby");
    EXPECT_EQ(p->arg("missing"), "");
    EXPECT_EQ(p->getDetailsText(), "page: 1\nfrom: lobby");
    EXPECT_FALSE(log.contains("placeholder opened")) << "not before it is on screen";
    lobby->addChild(p, 100);
    frames(1);
    EXPECT_TRUE(log.contains("placeholder opened: store page=1 from=lobby")) << log.all();
    EXPECT_EQ(log.errors(), 0) << log.errorText();
    // Its texts are on the panel.
    std::vector<std::string> texts;
    // A std::function, because the lambda has to call itself to go down the tree.
    std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
        if (!textOf(n).empty()) texts.push_back(textOf(n));
        for (eng::Node* c : n->getChildren()) walk(c);
    };
    walk(p);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Coin Store"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "page: 1\nfrom: lobby"), texts.end());
    // Taken off and put back (a pushed scene): one opening only.
    p->retain();
    // The reference taken just above keeps the dialog alive while it has no parent. Without
    // cleanup it keeps its running actions and timers, as a node does when its scene is covered by
    // another.
    lobby->removeChild(p, false);
    lobby->addChild(p, 100);
    // The scene holds the dialog again by now, so the extra reference can go.
    p->release();
    log.clear();
    frames(1);
    EXPECT_FALSE(log.contains("placeholder opened"));
}

TEST_F(PlaceholderTest, ReturnPressesTheDefaultEscapeAndTheCrossJustClose) {
    enum class Way { Return, Escape, Ok, Cross };
    struct Case {
        Way way;
        bool defaultRuns;
    };
    // Return and the default button run the default action as well as closing; Escape and the
    // cross only close.
    const Case cases[] = {{Way::Return, true}, {Way::Escape, false}, {Way::Ok, true}, {Way::Cross, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way));
        int defaults = 0, closes = 0;
        // The reference keeps the dialog readable after it has left the scene, which the checks on
        // isClosed and getParent depend on.
        eng::RefPtr<PlaceholderLayer> p(PlaceholderLayer::create("options", "Options"));
        p->setOnDefault([&] { ++defaults; });
        p->setOnClose([&] { ++closes; });
        lobby->addChild(p.get(), 100);
        frames(1);
        // Assigned in place, so the counts go back to zero while the address the dispatchers know
        // stays the same.
        beneath = {};
        // While it is up nothing beneath hears a key or a touch.
        key(eng::KeyCode::Space);
        tap({10, 10});
        EXPECT_EQ(beneath.keys + beneath.touches, 0);
        switch (c.way) {
            case Way::Return:
                key(eng::KeyCode::Enter);
                break;
            case Way::Escape:
                key(eng::KeyCode::Back);
                break;
            case Way::Ok:
                // A real touch at the button's centre, so this also shows that the dialog's own
                // buttons are reached while the touches beneath are blocked.
                tap(centreOf(findItem(p.get(), PlaceholderLayer::kDefaultTag)));
                break;
            case Way::Cross:
                tap(centreOf(findItem(p.get(), PlaceholderLayer::kCloseTag)));
                break;
        }
        frames(1);
        EXPECT_TRUE(p->isClosed());
        EXPECT_EQ(p->getParent(), nullptr);
        EXPECT_EQ(defaults, c.defaultRuns ? 1 : 0);
        EXPECT_EQ(closes, 1);
        // Gone: keys and touches reach the lobby again, and it closes once.
        key(eng::KeyCode::Back);
        tap({10, 10});
        // Exactly one, counted since the reset above. The key that closed the dialog did not leak
        // through, and Back arrives through just one of the two key methods.
        EXPECT_EQ(beneath.keys, 1);
        EXPECT_EQ(beneath.touches, 1);
        // A second close on a closed dialog must neither call the handler nor play the sound
        // again.
        p->close();
        EXPECT_EQ(closes, 1);
    }
    // One sound for each of the four cases; the repeated close calls add none.
    EXPECT_EQ(effects(PlaceholderLayer::kCloseSound), 4);
}

TEST_F(PlaceholderTest, ABrokenLayoutGivesAPlainPanelThatStillCloses) {
    test_support::TempDir design("tamboro-placeholder");
    // The text stops where the root's value should begin, so it cannot be parsed. The temporary
    // stream closes at the end of the statement, so the file is complete before the dialog reads
    // it.
    std::ofstream(design / "PlaceholderLayer.layout.json") << "{\"version\": 1, \"root\": ";
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.addOverridePath(design.path());
    test_support::LogCapture log;
    eng::RefPtr<PlaceholderLayer> p(PlaceholderLayer::create("treasure", "Treasure", {{"page", 2}}));
    // The file settings belong to the whole process, so the override goes as soon as the dialog is
    // built and the writable path is put in front again, as in the environment's set-up.
    files.clearOverridePaths();
    files.putWritablePathFirst();
    ASSERT_NE(p.get(), nullptr);
    EXPECT_TRUE(log.contains("PlaceholderLayer")) << log.errorText();
    lobby->addChild(p.get(), 100);
    frames(1);
    std::vector<std::string> texts;
    std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
        if (!textOf(n).empty()) texts.push_back(textOf(n));
        for (eng::Node* c : n->getChildren()) walk(c);
    };
    walk(p.get());
    // The plain panel must carry the same title and argument text that the layout would have
    // shown.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Treasure"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "page: 2"), texts.end());
    // Closing by key does not need a button from the layout, so it is the way out tested here.
    key(eng::KeyCode::Back);
    EXPECT_TRUE(p->isClosed());
}

}  // namespace
