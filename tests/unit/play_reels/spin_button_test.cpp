// The spin button: a tap spins, a one-second hold switches to automatic
// spins and spins at once; the play screen's notifications change its word,
// its free-spin count and whether it can be pressed.
#include "ReelsTestSupport.h"
#include "nodes/LabelAtlas.h"
#include "nodes/MenuItem.h"
#include "play/SpinBtn.h"
#include "play/SpinBtnNode.h"
#include "scene/Touch.h"

using namespace reels_test;

namespace {

const eng::Vec2 kButtonAt(1180, 120);
// The notifications that PostLog records. Tests compare the whole list, so an extra post or a
// changed order fails as well as a missing one.
const std::vector<std::string> kPosts = {"touch_spin_btn", "auto_spin_star", "star_auto_spin_generator",
                                         "over_auto_spin_generator"};

// Touches go through the dispatcher to a real button, whose touch_spin_btn post reaches the
// controller by way of the observer added in SetUp. A test can therefore check both what was
// posted and whether the reels really started.
class SpinButtonTest : public ReelsTest {
protected:
    void SetUp() override {
        ReelsTest::SetUp();
        openMachine("Tamboro");
        makeController();
        button = SpinBtnNode::create("Tamboro", slot->data(), slot->lines(),
                                     *SoundEffectControl::SharedSoundEffectControl());
        button->setPosition(kButtonAt);
        button->setGameLayer(host.get());
        scene->addChild(button);
        // As the play screen does: a press spins when the reels are idle.
        eng::NotificationCenter::getInstance()->addObserver(this, "touch_spin_btn",
                                                            [this](eng::Ref*) { controller->SpinBtnEnProc(); });
    }
    void TearDown() override {
        // The observer's callback uses this fixture and its controller, so it is removed before
        // the base class takes them down.
        eng::NotificationCenter::getInstance()->removeAllObservers(this);
        ReelsTest::TearDown();
    }
    eng::TouchDispatcher& touches() { return *eng::Director::getInstance()->getTouchDispatcher(); }

    SpinBtnNode* button = nullptr;  // owned by the scene
};

TEST_F(SpinButtonTest, ATapSpinsAndAOneSecondHoldAlsoSwitchesToAutomaticSpins) {
    struct Case {
        double hold;
        std::vector<std::string> posts;
        SPIN_MODE mode;
        const char* word;
    };
    // The spin request comes last. auto_spin_star has switched the mode by then, so the spin
    // starts in automatic mode.
    const std::vector<std::string> autoSpin = {"auto_spin_star", "star_auto_spin_generator", "touch_spin_btn"};
    const Case cases[] = {
        {0.1, {"touch_spin_btn"}, SPIN_MODE_NORMAL, "Tamboro_spin.png"},
        {0.9, {"touch_spin_btn"}, SPIN_MODE_NORMAL, "Tamboro_spin.png"},
        {1.0, autoSpin, SPIN_MODE_AUTO, "Tamboro_auto.png"},
        {1.6, autoSpin, SPIN_MODE_AUTO, "Tamboro_auto.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        // Finishes the spin left running by the previous case, since a press spins only idle
        // reels. The mode, the word and the sound requests are then reset before the log is
        // created, which keeps the auto_spin_over reaction out of it.
        runSpin();
        slot->data().setCurrSpinMode(SPIN_MODE_NORMAL);
        eng::NotificationCenter::getInstance()->postNotification("auto_spin_over");
        eng::Audio::getInstance().clearRequests();
        PostLog log(kPosts);
        touches().touchBegan(1, kButtonAt);
        EXPECT_TRUE(button->getItem()->isSelected());
        seconds(c.hold);
        // A hold has spun before the finger lifts; a tap spins on release.
        EXPECT_EQ(controller->getSpinStage() != 0, c.hold >= 1.0);
        touches().touchEnded(1, kButtonAt);
        // Checked after the release: for a long hold the list still has a single touch_spin_btn,
        // so lifting the finger must not ask for a second spin.
        EXPECT_EQ(log.posts, c.posts);
        EXPECT_NE(controller->getSpinStage(), 0);
        EXPECT_EQ(slot->data().getCurrSpinMode(), c.mode);
        EXPECT_EQ(button->getWordPicture(), c.word);
        EXPECT_EQ(effectTimes("auto_spin_active.mp3").size(), c.mode == SPIN_MODE_AUTO ? 1u : 0u);
        EXPECT_FALSE(button->getItem()->isSelected());
    }
}

TEST_F(SpinButtonTest, SlidingOffTheButtonNeitherSpinsNorStartsAutomaticSpins) {
    PostLog log(kPosts);
    touches().touchBegan(1, kButtonAt);
    seconds(0.3);
    // The finger stays down for 1.5 seconds in all, 0.3 on the button and 1.2 beside it. That is
    // longer than the hold needs, so leaving the button has to cancel the hold and not merely the
    // tap.
    touches().touchMoved(1, kButtonAt + eng::Vec2(400, 0));
    seconds(1.2);
    touches().touchEnded(1, kButtonAt + eng::Vec2(400, 0));
    EXPECT_TRUE(log.posts.empty()) << testing::PrintToString(log.posts);
    EXPECT_EQ(controller->getSpinStage(), 0);
    EXPECT_FALSE(button->getSpinBtn()->isLongPressed());
    // The button takes the next touch as usual.
    touches().touchBegan(2, kButtonAt);
    touches().touchEnded(2, kButtonAt);
    // The log was not cleared, so this single post also shows that the cancelled touch added
    // nothing later.
    EXPECT_EQ(log.posts, std::vector<std::string>{"touch_spin_btn"});
}

TEST_F(SpinButtonTest, AnotherLayerCanPressAndReleaseTheButton) {
    PostLog log(kPosts);
    eng::RefPtr<eng::Touch> touch(new eng::Touch(7, kButtonAt));
    // The new touch already carries one reference and the RefPtr adds its own. Releasing the first
    // leaves the RefPtr as sole owner, so the touch is freed at the end of the test.
    touch->release();
    // Called directly, without the dispatcher. The three frames before the release are far short
    // of a second, so this counts as a tap.
    button->touchBegin(touch.get());
    EXPECT_TRUE(button->getItem()->isSelected());
    frames(3);
    button->touchEnd(touch.get());
    EXPECT_EQ(log.posts, std::vector<std::string>{"touch_spin_btn"});
    // No frame has run since the release, so the controller is still in its first stage.
    EXPECT_EQ(controller->getSpinStage(), SlotGameModeOne::kStageStarted);
}

TEST_F(SpinButtonTest, TheEndOfAutomaticSpinsResetsTheWordAndStopsTheGenerator) {
    eng::NotificationCenter::getInstance()->postNotification("auto_spin_star");
    ASSERT_EQ(slot->data().getCurrSpinMode(), SPIN_MODE_AUTO);
    // Created after automatic spins have begun, so the log holds just the reaction to
    // auto_spin_over, which is not itself among the recorded names.
    PostLog log(kPosts);
    eng::NotificationCenter::getInstance()->postNotification("auto_spin_over");
    EXPECT_EQ(slot->data().getCurrSpinMode(), SPIN_MODE_NORMAL);
    EXPECT_EQ(button->getWordPicture(), "Tamboro_spin.png");
    EXPECT_EQ(log.posts, std::vector<std::string>{"over_auto_spin_generator"});
}

TEST_F(SpinButtonTest, FreeSpinsShowTheirCountAndDisableTheButtonUntilNoneAreLeft) {
    // Three scatters on the middle line award five free spins.
    fill(1);
    for (int reel = 0; reel < 3; ++reel) slot->config().saveSelValidSymbolType(1, reel, SYMBOL_TYPE_SCATTER);
    // The order matters: the lines are worked out from the scatters just placed, that result is
    // saved, and the free spins are added from it.
    slot->lines().lineLogicCalculate();
    slot->lines().saveCurrSpinAllEffectData();
    slot->lines().addFreeSpinCount();
    ASSERT_EQ(slot->lines().getFreeSpinCount(), 5);

    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    // Having free spins is not enough to show the number; the button updates when
    // show_free_spin_num arrives.
    EXPECT_FALSE(button->getFreeSpinNumber()->isVisible());
    nc->postNotification("show_free_spin_num");
    EXPECT_TRUE(button->getFreeSpinNumber()->isVisible());
    EXPECT_EQ(button->getFreeSpinNumber()->getString(), "5");
    EXPECT_EQ(button->getWordPicture(), "spin_free_words.png");
    EXPECT_FALSE(button->getItem()->isEnabled());
    // A disabled button takes no touch.
    PostLog log(kPosts);
    touches().touchBegan(1, kButtonAt);
    touches().touchEnded(1, kButtonAt);
    EXPECT_TRUE(log.posts.empty());

    while (slot->lines().getFreeSpinCount() > 0) slot->lines().subOnceFreeSpinCount();
    // The same notification ends the free-spin display: with the count at 0 it hides the number,
    // restores the word and enables the button again.
    nc->postNotification("show_free_spin_num");
    EXPECT_FALSE(button->getFreeSpinNumber()->isVisible());
    EXPECT_EQ(button->getWordPicture(), "Tamboro_spin.png");
    EXPECT_TRUE(button->getItem()->isEnabled());
}

}  // namespace
