// A player's evening: a 4-row machine, back to the lobby with Escape, a
// 3-row machine, three spins on each, through the screens the game routes
// through (transition picture, fades); and what Escape does on the way.
#include "PlayScreenTestSupport.h"
#include "classic/PayTableLayer.h"
#include "frame/LaunchMachine.h"
#include "frame/MainMenuScene.h"
#include "frame/TransitionLayer.h"
#include "scene/Transition.h"

using namespace play_test;

namespace {
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new PlayEnvironment);

class LobbyRoundTrip : public PlayScreenTest {
protected:
    // The class of the screen on show (a fade counts as the one coming in).
    static std::string screen() {
        eng::Scene* s = running();
        if (auto* fade = dynamic_cast<eng::TransitionFade*>(s)) s = fade->getInScene();
        if (!s) return "none";
        const std::string cls = s->getClassName();
        if (cls == "Scene" && !s->getChildren().empty()) return s->getChildren().front()->getClassName();
        return cls;
    }
    // Opens a machine as --machine does and waits for its play screen.
    void launch(const std::string& machine) {
        LaunchMachine::request(machine);
        ASSERT_TRUE(LaunchMachine::open());
        for (int i = 0; i < 150 && !dynamic_cast<GameScene*>(running()); ++i) frames(1);
        auto* scene = dynamic_cast<GameScene*>(running());
        ASSERT_NE(scene, nullptr) << screen();
        play = dynamic_cast<GameMainLayer*>(scene->getGameLayer());
        ASSERT_NE(play, nullptr);
    }
};

TEST_F(LobbyRoundTrip, AFourRowMachineThenTheLobbyThenAThreeRowMachine) {
    test_support::LogCapture log;
    eng::Director::getInstance()->runWithScene(MainMenuScene::create());
    frames(2);

    launch("Sparta");
    ASSERT_EQ(services().config().getReelRowNum(), 4);
    for (int i = 0; i < 3; ++i) spin();
    // Escape during a spin is not the back button.
    press(eng::KeyCode::Space);
    ASSERT_TRUE(play->hasShield());
    press(eng::KeyCode::Back);
    EXPECT_EQ(screen(), "GameScene");
    ASSERT_TRUE(untilIdle());
    // Between spins it is: the player's data saved, the level left behind.
    press(eng::KeyCode::Back);
    play = nullptr;
    EXPECT_EQ(screen(), "TransitionLayer");
    EXPECT_EQ(services().store().getStringForKey("coinNum"), data().getTotalCoinNum());
    EXPECT_EQ(data().getLastWin(), "0");
    EXPECT_TRUE(services().csv().levelInfo().sLevelName.empty());
    seconds(2.5);
    EXPECT_EQ(screen(), "MainMenuScene");

    launch("Wolf");
    ASSERT_EQ(services().config().getReelRowNum(), 3);
    for (int i = 0; i < 3; ++i) spin();

    // Seven spins, each charged and paid on the balance it started from.
    const std::vector<nlohmann::json> starts = events("spin_start");
    const std::vector<nlohmann::json> settled = events("spin_settled");
    ASSERT_EQ(starts.size(), 7u);
    ASSERT_EQ(settled.size(), 7u);
    for (size_t i = 0; i < starts.size(); ++i) {
        EXPECT_EQ(coins(starts[i]["balance_after"]),
                  coins(starts[i]["balance_before"]) - coins(starts[i]["total_bet"]));
        EXPECT_EQ(coins(settled[i]["balance"]), coins(starts[i]["balance_after"]) + coins(settled[i]["win"]));
    }
    EXPECT_EQ(starts[3]["lines"], 50);
    EXPECT_EQ(starts[4]["lines"], 25);
    EXPECT_EQ(log.errors(), 0) << log.first(eng::LogLevel::Error);
}

TEST_F(LobbyRoundTrip, EscapeClosesADialogFirstAndTheBackButtonLeavesToo) {
    open("Wolf");
    tapAt(worldCentre(find(running(), "pay_table")));
    ASSERT_NE(findKind<PayTableLayer>(running()), nullptr);
    press(eng::KeyCode::Back);
    EXPECT_EQ(findKind<PayTableLayer>(running()), nullptr);
    EXPECT_EQ(screen(), "GameScene");
    // The back button, at the top left.
    eng::Node* back = nullptr;
    std::vector<eng::Node*> stack{play};
    while (!stack.empty() && !back) {
        eng::Node* n = stack.back();
        stack.pop_back();
        if (dynamic_cast<eng::MenuItem*>(n) && n->getTag() == GameMainLayer::kBtnBack) back = n;
        for (eng::Node* c : n->getChildren()) stack.push_back(c);
    }
    ASSERT_NE(back, nullptr);
    tapAt(worldCentre(back));
    play = nullptr;
    EXPECT_EQ(screen(), "TransitionLayer");
    EXPECT_EQ(services().config().getCurrGoScreen(), TAG_SCREEN_MAP);
}

}  // namespace
