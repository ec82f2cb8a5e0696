// The lobby's social and video rewards through the platform's answers: the
// buttons ask the platform, a first log-in is paid with its flag as soon as
// it is reported (before any dialog is closed), a second log-in or a failed
// one pays nothing, and each watched video pays once.
#include <memory>

#include "LobbyFixTestSupport.h"
#include "bridge/PlatformEvents.h"
#include "data/NumAddAndSub.h"
#include "bridge/PlatformService.h"
#include "rewards/FaceBookReward.h"
#include "rewards/VideoReward.h"
#include "unit/bridge/BridgeTestSupport.h"

namespace {

using namespace lobby_test;

// Registers the shared environment during static initialisation, before the tests run, and
// GoogleTest owns it from then on. Each test puts a fake platform in place, opens the lobby, and
// either reads the calls the buttons made or posts an answer through PlatformEvents. Coins are
// compared both in DataCenter and in the store, so a payment held only in memory would fail. The
// waits between the steps give a dialog time to appear.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new LobbyEnvironment);

class SocialRewardFlowTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        auto fake = std::make_unique<bridge_test::FakePlatform>();
        // Taken before the move, which leaves the unique_ptr empty. The service owns the fake, so
        // this pointer is good only until another platform is installed.
        platform = fake.get();
        PlatformService::install(std::move(fake));
    }
    void TearDown() override {
        // Waiting answers are dropped before the lobby goes, and the fake is removed last, so
        // nodes taken down by the base class still find a platform.
        PlatformEvents::shared().clear();
        LobbyTest::TearDown();
        PlatformService::install(nullptr);
    }
    // Posts and delivers in one call, so the answer is handled before this returns and without a
    // frame passing. In these tests 1 reports success and 0 failure.
    void answer(PlatformEvents::Kind kind, int status) {
        PlatformEvents::shared().post(kind, status);
        PlatformEvents::shared().deliver();
    }
    template <class T>
    int dialogs() const {
        int n = 0;
        for (eng::Node* c : overlay->getChildren()) n += dynamic_cast<T*>(c) != nullptr;
        return n;
    }
    bridge_test::FakePlatform* platform = nullptr;
};

TEST_F(SocialRewardFlowTest, TheButtonsAskThePlatform) {
    openLobby();
    press(MainMenuSceneFixLayer::kTagSocial);
    press(MainMenuSceneFixLayer::kTagSecondSocial);
    // Compares the whole list, so an extra call or another order fails too.
    EXPECT_EQ(platform->calls, (std::vector<std::string>{"fbLoginOrInvite", "googleLoginOrShare"}));
    EXPECT_TRUE(layoutDialogs().empty());
}

TEST_F(SocialRewardFlowTest, AFirstLogInPaysOnceAtItsReport) {
    struct Case {
        const char* name;
        PlatformEvents::Kind kind;
        const char* flag;
        bool dialog;
    };
    const Case cases[] = {
        {"facebook", PlatformEvents::Kind::FacebookLogin, "fb_first_login", true},
        {"google", PlatformEvents::Kind::GoogleLogin, "google_first_login", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are cleared for each case, so neither case depends on what the one before it
        // paid.
        store().setBoolForKey("fb_first_login", false);
        store().setBoolForKey("google_first_login", false);
        store().flush();
        openLobby();
        // Read afresh in each case because the coins add up: Facebook takes 2000000 to 2030000,
        // and Google then starts from 2030000 and ends at 2060000.
        const std::string before = data().getTotalCoinNum();
        answer(c.kind, 0);
        EXPECT_EQ(data().getTotalCoinNum(), before) << "a failed log-in pays nothing";
        EXPECT_FALSE(store().getBoolForKey(c.flag));
        answer(c.kind, 1);
        // Paid and flagged in the store at once, with no dialog closed.
        const std::string paid = NumAddAndSub::SharedNumAddAndSub()->addNumber(before, "30000");
        EXPECT_EQ(data().getTotalCoinNum(), paid);
        EXPECT_EQ(store().getStringForKey("coinNum"), paid);
        EXPECT_TRUE(store().getBoolForKey(c.flag));
        // 72 frames, enough for the Facebook dialog to show; for Google the same wait shows that
        // none comes.
        seconds(1.2);
        EXPECT_EQ(dialogs<FaceBookReward>(), c.dialog ? 1 : 0);
        if (c.dialog) {
            for (eng::Node* n : overlay->getChildren())
                if (auto* d = dynamic_cast<FaceBookReward*>(n)) d->onPress();
            frames(1);
            EXPECT_EQ(dialogs<FaceBookReward>(), 0);
        }
        EXPECT_EQ(data().getTotalCoinNum(), paid) << "closing the dialog pays nothing more";
        answer(c.kind, 1);
        // The same wait as after the first log-in, so a dialog that opened late would be noticed.
        seconds(1.2);
        EXPECT_EQ(data().getTotalCoinNum(), paid) << "a second log-in pays nothing";
        EXPECT_EQ(dialogs<FaceBookReward>(), 0);
    }
}

TEST_F(SocialRewardFlowTest, EachWatchedVideoPaysOnce) {
    openLobby();
    const std::string before = data().getTotalCoinNum();
    answer(PlatformEvents::Kind::VideoReward, 0);
    seconds(0.7);
    // A video that was not watched opens no dialog. The coins are compared below with the amount
    // from before this answer, so a payment here would show up there.
    EXPECT_EQ(dialogs<VideoReward>(), 0);
    answer(PlatformEvents::Kind::VideoReward, 1);
    const std::string paid = NumAddAndSub::SharedNumAddAndSub()->addNumber(before, "10000");
    // Checked before the dialog has had time to open: the 10000 are in the store at once, making
    // 2010000.
    EXPECT_EQ(store().getStringForKey("coinNum"), paid);
    seconds(0.7);
    EXPECT_EQ(dialogs<VideoReward>(), 1);
    key(eng::KeyCode::Enter);
    frames(1);
    EXPECT_EQ(dialogs<VideoReward>(), 0);
    // Closing the dialog with Return adds nothing to what the report already paid.
    EXPECT_EQ(data().getTotalCoinNum(), paid);
}

}  // namespace
