// The desktop platform headless: its dialogs answer Return and Escape (and
// their buttons) through the answer queue, follow the game to the next
// scene, come one at a time, and every call is written to the record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "backend/SearchTree.h"
#include "bridge/DesktopPlatformService.h"
#include "bridge/PlatformEvents.h"
#include "nodes/MenuItem.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using Kind = PlatformEvents::Kind;

// Adds the asset folders once for the whole program, before the first test, since the dialogs need
// their layouts.
class AssetEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        eng::addSearchTree(TAMBORO_ASSET_DIR);
        eng::addSearchTree(TAMBORO_GENERATED_ASSET_DIR);
    }
};
// The constant is there to make the registration run during static initialisation, ahead of main.
// Googletest takes over the object and deletes it.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new AssetEnvironment);

// Searches depth first, a node before its children, and returns the first match. A null root gives
// null, so a missing dialog ends in a failed check instead of a crash.
eng::Node* findByName(eng::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (eng::Node* c : root->getChildren())
        if (eng::Node* n = findByName(c, name)) return n;
    return nullptr;
}

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        // The event queue is shared by the whole program, so answers left by an earlier test are
        // dropped before this one listens.
        events.clear();
        events.setPurchaseHandler([this](int s) { answers.push_back("purchase " + std::to_string(s)); });
        events.installFrameHook();
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        frame();
    }
    void TearDown() override {
        // The service goes while the director and the scene holding its dialog still exist.
        service.reset();
        eng::Director::reset();
        events.clear();
        // The handler captured this fixture; left in place, it would write to a destroyed object
        // when the next answer comes.
        events.setPurchaseHandler({});
    }
    void frame(int n = 1) {
        // 60 frames make one second, which the interstitial tests count on.
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop(1.0f / 60);
    }
    void key(eng::KeyCode k) { eng::Director::getInstance()->getKeyboardDispatcher()->dispatchKey(k); }
    eng::Scene* scene() { return eng::Director::getInstance()->getRunningScene(); }

    PlatformEvents& events = PlatformEvents::shared();
    std::vector<std::string> answers;
    // Held by pointer so that TearDown can destroy it ahead of the director reset instead of
    // waiting for the fixture's own end.
    std::unique_ptr<DesktopPlatformService> service = std::make_unique<DesktopPlatformService>();
};

TEST_F(DesktopTest, ReturnBuysAndEscapeCancelsATestPurchase) {
    struct Case {
        eng::KeyCode key;
        const char* answer;
    };
    for (const Case& c : {Case{eng::KeyCode::Enter, "purchase 1"}, Case{eng::KeyCode::Back, "purchase 0"}}) {
        SCOPED_TRACE(c.answer);
        answers.clear();
        test_support::LogCapture log;
        // True means that the request was taken, not that anything was bought; the result comes
        // later through the handler.
        ASSERT_TRUE(service->purchase("slot_tamboro_coin_b"));
        DesktopDialog* d = service->currentDialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->getParent(), scene());
        EXPECT_EQ(d->type(), DesktopDialog::Type::Purchase);
        EXPECT_EQ(d->text(), "1,200,000 coins");
        EXPECT_EQ(log.errors(), 0) << log.errorText();
        frame(3);
        EXPECT_TRUE(answers.empty()) << "nothing answers before the player does";
        key(c.key);
        // The first press has already closed the dialog, so the queue must hold one answer, not
        // two.
        key(c.key);  // a second press finds no dialog to answer
        EXPECT_TRUE(answers.empty()) << "the answer waits for the next frame";
        EXPECT_EQ(events.pending(), 1u);
        // The frame hook hands the queued answer to the purchase handler here.
        frame();
        EXPECT_EQ(answers, (std::vector<std::string>{c.answer}));
        EXPECT_EQ(service->dialogCount(), 0u);
        EXPECT_EQ(findByName(scene(), "platform_purchase"), nullptr);
    }
}

TEST_F(DesktopTest, TheDialogsButtonsAnswerToo) {
    struct Case {
        const char* button;
        const char* answer;
    };
    for (const Case& c : {Case{"accept", "purchase 1"}, Case{"cancel", "purchase 0"}}) {
        answers.clear();
        service->purchase("slot_tamboro_diamond_a");
        auto* item = dynamic_cast<eng::MenuItem*>(findByName(service->currentDialog(), c.button));
        ASSERT_NE(item, nullptr) << c.button;
        // Goes through the menu item itself, so it covers the wiring from the button to the answer
        // that the key presses pass by.
        item->activate();
        frame();
        EXPECT_EQ(answers, (std::vector<std::string>{c.answer}));
    }
}

TEST_F(DesktopTest, AnOpenDialogFollowsTheGameToTheNextScene) {
    service->purchase("slot_tamboro_coin_a");
    eng::Scene* next = eng::Scene::create();
    eng::Director::getInstance()->replaceScene(next);
    // Time for the director to swap the scenes and for the dialog to be moved into the new one.
    frame(2);
    ASSERT_EQ(scene(), next);
    EXPECT_EQ(service->currentDialog()->getParent(), next);
    key(eng::KeyCode::Enter);
    frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"purchase 1"}));
}

TEST_F(DesktopTest, SignInAnswersTheStatusCallbacks) {
    EXPECT_FALSE(service->getFbLoginStatus());
    service->fbLoginOrInvite();
    ASSERT_NE(service->currentDialog(), nullptr);
    EXPECT_EQ(service->currentDialog()->type(), DesktopDialog::Type::SignIn);
    key(eng::KeyCode::Enter);
    // The sign-in state changes with the key press, before any frame has run; only the notice of
    // it waits in the queue.
    EXPECT_TRUE(service->getFbLoginStatus());
    service->googleLoginOrShare();
    key(eng::KeyCode::Back);
    // Declining leaves the state at false but still queues an answer, which the count at the end
    // includes.
    EXPECT_FALSE(service->getGoogleConnectState());
    // Signed in, the social button sends invitations: no dialog.
    service->fbLoginOrInvite();
    EXPECT_EQ(service->currentDialog(), nullptr);
    // No frame has run since the start of the test, so all three are still waiting: the accepted
    // sign-in, the declined one and the invitation.
    EXPECT_EQ(events.pending(), 3u);
}

TEST_F(DesktopTest, TheInterstitialCountsDownKeepsTheKeysAndAnswersNothing) {
    service->displayInterstitial(3);
    DesktopDialog* d = service->currentDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->type(), DesktopDialog::Type::Interstitial);
    key(eng::KeyCode::Enter);
    key(eng::KeyCode::Back);
    frame(60);
    EXPECT_EQ(service->currentDialog(), d) << "the keys do not close it";
    EXPECT_NEAR(d->secondsLeft(), DesktopDialog::kInterstitialSeconds - 1, 0.05);
    // Together with the 60 frames above this makes 181, just over three seconds, by which time the
    // dialog must have closed itself.
    frame(121);
    EXPECT_EQ(service->currentDialog(), nullptr);
    EXPECT_EQ(events.pending(), 0u);
    EXPECT_TRUE(answers.empty());
}

TEST_F(DesktopTest, DialogsComeOneAtATime) {
    service->displayInterstitial(3);
    service->purchase("slot_tamboro_coin_a");
    // The count covers the open dialog and the one waiting behind it.
    EXPECT_EQ(service->dialogCount(), 2u);
    EXPECT_EQ(service->currentDialog()->type(), DesktopDialog::Type::Interstitial);
    // The press must not reach the waiting purchase either, or it would be answered before the
    // player had seen it.
    key(eng::KeyCode::Enter);  // the interstitial keeps it
    // 200 frames are about 3.3 seconds, enough for the interstitial to end and the purchase to
    // take its place.
    frame(200);
    ASSERT_NE(service->currentDialog(), nullptr);
    EXPECT_EQ(service->currentDialog()->type(), DesktopDialog::Type::Purchase);
    EXPECT_EQ(service->currentDialog()->getParent(), scene());
    key(eng::KeyCode::Enter);
    frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"purchase 1"}));
}

TEST_F(DesktopTest, WithoutItsLayoutADialogIsPlainButStillAnswers) {
    eng::FileUtils& fu = eng::FileUtils::getInstance();
    const std::vector<std::string> paths = fu.getSearchPaths();
    // With no search paths the layout can't be found. They are put back right after the dialog is
    // made, since FileUtils is shared with the tests that follow.
    fu.setSearchPaths({});
    test_support::LogCapture log;
    service->purchase("slot_tamboro_coin_a");
    fu.setSearchPaths(paths);
    EXPECT_GE(log.errors(), 1);
    EXPECT_TRUE(log.contains("showing a plain one"));
    key(eng::KeyCode::Back);
    frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"purchase 0"}));
}

TEST_F(DesktopTest, EveryCallIsRecorded) {
    test_support::TempDir dir("tamboro-desktop");
    {
        // Lives in its own block so that the file is closed and complete before it is read back.
        eng::Recorder recorder;
        ASSERT_TRUE(recorder.open(dir / "record.jsonl"));
        service->purchase("slot_tamboro_coin_a");
        key(eng::KeyCode::Enter);
        // Runs while the recorder is still open, so the purchase's answer lands in the record
        // right after its call.
        frame();
        service->rateUs();
        service->sendEmail();
        service->openPrivacyPage();
        service->promAction("tamboro://promotion/zeus");
        service->sendAnalyticsEvent("c", "5", "l", 1);
        service->sendGameExitFlag(6200);
        service->fbShare("/p.jpg", "hi");
        EXPECT_EQ(service->getCurrentMarket(), "");
    }
    std::ifstream in(dir / "record.jsonl");
    std::vector<std::string> calls;
    std::string line;
    while (std::getline(in, line)) {
        // The record holds one JSON object per line.
        nlohmann::json j = nlohmann::json::parse(line);
        // Other parts of the engine may write to the same record; the default keeps a line without
        // an "event" from throwing.
        if (j.value("event", "") != "platform") continue;
        // A platform line holds either a call or an answer. Answers get a prefix, so that
        // "purchase" and its answer stay apart in the list.
        calls.push_back(j.contains("call") ? j["call"].get<std::string>() : "answer " + j["answer"].get<std::string>());
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"purchase", "answer purchase", "rate_us", "send_email", "privacy_page",
                                               "prom_action", "analytics", "exit_flag", "fb_share", "current_market"}));
}

}  // namespace
