// A rewarded video on the desktop, over the lobby: the countdown pays its
// coins once (with the watching flag cleared in the same commit) and the
// reward dialog follows; Escape stops it and pays nothing; a kill while it
// counts pays nothing and leaves every balance as it was.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "bridge/DesktopPlatformService.h"
#include "bridge/PlatformEvents.h"
#include "data/NumAddAndSub.h"
#include "nodes/MenuItem.h"
#include "rewards/RewardedVideo.h"
#include "rewards/VideoReward.h"
#include "rewards/models/SocialReward.h"
#include "support/LogCapture.h"
#include "unit/lobby_fix/LobbyFixTestSupport.h"

namespace {

using namespace lobby_test;

auto* const kEnv = static_cast<LobbyEnvironment*>(::testing::AddGlobalTestEnvironment(new LobbyEnvironment));

// Runs the desktop platform service itself instead of a fake, so the countdown dialog, its keys
// and its payment are exercised together with the lobby.
class VideoCountdown : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // A flag left over from another test would look like a video that never finished and add a
        // log line when the next one starts.
        store().deleteValueForKey(SocialReward::kVideoWatchingKey);
        store().flush();
        auto desktop = std::make_unique<DesktopPlatformService>();
        service = desktop.get();
        PlatformService::install(std::move(desktop));
        openLobby();
        PlatformEvents::shared().installFrameHook();
        // Taken after the lobby has opened, so a change of balance during opening is already part
        // of the baseline.
        before = data().getTotalCoinNum();
    }
    void TearDown() override {
        PlatformEvents::shared().clear();
        LobbyTest::TearDown();
        PlatformService::install(nullptr);
    }
    // Searches depth first, a node before its children, and returns the first match. A null node
    // gives null.
    static eng::Node* findNamed(eng::Node* n, const std::string& name) {
        if (!n) return nullptr;
        if (n->getName() == name) return n;
        for (eng::Node* c : n->getChildren())
            if (eng::Node* f = findNamed(c, name)) return f;
        return nullptr;
    }
    // Looks only at direct children of the overlay; each successful cast adds 1.
    int videoDialogs() const {
        int n = 0;
        for (eng::Node* c : overlay->getChildren()) n += dynamic_cast<VideoReward*>(c) != nullptr;
        return n;
    }
    // Counts the tick sounds requested since the last clearRequests(), so each case clears them
    // first.
    static int ticks() {
        int n = 0;
        for (const eng::AudioRequest& r : eng::Audio::getInstance().requests())
            n += r.kind == eng::AudioRequest::Kind::Effect && r.name == DesktopDialog::kVideoTickSound;
        return n;
    }
    // Balances are decimal strings, so the sum goes through the game's own string addition. It
    // starts from before, which has to be current when this is called.
    std::string plus(long long coins) const {
        return NumAddAndSub::SharedNumAddAndSub()->addNumber(before, std::to_string(coins));
    }

    DesktopPlatformService* service = nullptr;
    std::string before;
};

// Both rows share the first two seconds. After that one runs to the end and the other is stopped
// with Escape.
TEST_F(VideoCountdown, TheEndPaysOnceAndEscapePaysNothing) {
    struct Case {
        const char* name;
        bool watched;
        long long paid;
    };
    const Case cases[] = {{"watched to the end", true, SocialReward::kVideoCoins}, {"stopped", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read again for each row, because the first row has raised the balance by its prize.
        before = data().getTotalCoinNum();
        eng::Audio::getInstance().clearRequests();
        if (c.watched) {
            // The lobby's video button asks for it.
            auto* button = dynamic_cast<eng::MenuItem*>(findNamed(overlay, "video"));
            ASSERT_NE(button, nullptr);
            button->activate();
            ASSERT_TRUE(RewardedVideo::shared().isPlaying());
        } else {
            ASSERT_TRUE(RewardedVideo::shared().start());
        }
        EXPECT_TRUE(store().getBoolForKey(SocialReward::kVideoWatchingKey)) << "stored before the video plays";
        {
            test_support::LogCapture log;
            // The refused start logs one error and must leave the running video alone: there is
            // still just one dialog below.
            EXPECT_FALSE(RewardedVideo::shared().start()) << "one at a time";
            EXPECT_EQ(log.errors(), 1);
        }
        ASSERT_NE(service->currentDialog(), nullptr);
        EXPECT_EQ(service->currentDialog()->type(), DesktopDialog::Type::RewardedVideo);
        EXPECT_EQ(service->dialogCount(), 1u);
        seconds(2);
        key(eng::KeyCode::Enter);  // no way to skip to the end
        frames(1);
        ASSERT_NE(service->currentDialog(), nullptr);
        EXPECT_EQ(data().getTotalCoinNum(), before);
        if (c.watched) {
            // With the 2 seconds and the frame above this passes 5.2 seconds, just over the
            // five-second countdown.
            seconds(3.2);
        } else {
            key(eng::KeyCode::Back);
            frames(2);
        }
        EXPECT_EQ(service->currentDialog(), nullptr);
        EXPECT_EQ(store().getStringForKey("coinNum"), plus(c.paid));
        EXPECT_FALSE(store().hasKey(SocialReward::kVideoWatchingKey));
        // The first tick sounds at the start. Stopping after two seconds leaves those at 0, 1 and
        // 2, so 3; a full run has those at 0 to 4, so 5.
        EXPECT_EQ(ticks(), c.watched ? 5 : 3) << "a tick a second";
        // The reward dialog appears a little after the payment, so it gets time to show before
        // being counted.
        seconds(0.7);
        EXPECT_EQ(videoDialogs(), c.watched ? 1 : 0);
        key(eng::KeyCode::Enter);
        frames(1);
        EXPECT_EQ(videoDialogs(), 0);
        EXPECT_EQ(data().getTotalCoinNum(), plus(c.paid)) << "the dialog pays nothing more";
        EXPECT_FALSE(RewardedVideo::shared().isPlaying());
    }
}

// A forked child shares the store's file but not its memory. That lets it die in the middle of a
// video while the parent lives on to inspect what was written.
TEST_F(VideoCountdown, AKillWhileItCountsPaysNothingAndLosesNothing) {
    const std::string diamonds = std::to_string(data().getTotalDiamondNum());
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child plays two seconds of the video and dies on the spot.
        if (!RewardedVideo::shared().start()) ::_exit(3);
        seconds(2);
        ::raise(SIGKILL);
        ::_exit(4);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    // Waiting comes first, so the file is read only after the child's last write.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    {
        // What a restart finds: the flag, and the balances as they were.
        eng::KeyValueStore after((kEnv->dir / "data" / eng::KeyValueStore::kFileName).string());
        // Needs a store of its own, read afresh from the file: the parent's copy in memory never
        // sees what the child changed.
        EXPECT_TRUE(after.getBoolForKey(SocialReward::kVideoWatchingKey));
        EXPECT_EQ(after.getStringForKey("coinNum"), before);
        EXPECT_EQ(std::to_string(after.getInt64ForKey("diamondNum")), diamonds);
    }
    // The next video pays for itself alone.
    store().setBoolForKey(SocialReward::kVideoWatchingKey, true);
    // The child's flag is in the file but not in this process's memory, so it is set by hand to
    // match what a restart would load.
    store().flush();
    test_support::LogCapture log;
    ASSERT_TRUE(RewardedVideo::shared().start());
    // The old flag causes a log line and nothing else. The balance below grows by one prize, not
    // two.
    EXPECT_TRUE(log.contains("never finished"));
    seconds(5.3);
    EXPECT_EQ(store().getStringForKey("coinNum"), plus(SocialReward::kVideoCoins));
    EXPECT_FALSE(store().hasKey(SocialReward::kVideoWatchingKey));
}

}  // namespace
