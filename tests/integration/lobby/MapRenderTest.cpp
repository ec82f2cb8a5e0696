// Frames of the lobby map drawn headless: a locked machine is dimmer than a
// playable one and a queued one carries its badge; each dialog draws its
// panel over a shaded map. The pictures stay in the temp directory
// (tamboro_lobby_*.png) for a look.
#include <filesystem>

#include "LobbyTestSupport.h"
#include "lobby/ComingSoonLayer.h"
#include "lobby/LobbyRoutes.h"
#include "lobby/NewWorldUnlockedLayer.h"
#include "lobby/UnlockLayer.h"
#include "unit/engine_nodes/NodesTestSupport.h"

using namespace lobby_test;

namespace {

// Scale from design units to pixels. The 1370 x 768 design area becomes 685 x 384 pixels, and a
// count of pixels shrinks by kScale squared, to a quarter.
constexpr float kScale = 0.5f;

class MapRenderTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // Made after the base set-up and released after the base tear-down, so the target outlives
        // the lobby it draws.
        target = std::make_unique<nodestest::SoftwareTarget>(static_cast<int>(1370 * kScale),
                                                             static_cast<int>(768 * kScale), kScale);
    }
    void TearDown() override {
        LobbyTest::TearDown();
        target.reset();
    }
    void draw(const std::string& name) {
        target->draw(running());
        EXPECT_TRUE(
            target->savePng((std::filesystem::temp_directory_path() / ("tamboro_lobby_" + name + ".png")).string()));
    }
    // Mean of r + g + b over a node's box on screen.
    double brightness(eng::Node* n) {
        // The box is the middle two thirds of the node each way, which keeps its edges and
        // surroundings out of the mean. A node 150 wide centred at x = 300 is read from 250 to
        // 350. It reads the last drawn frame, so draw must come first.
        const eng::Vec2 c = centreOf(n);
        const eng::Size s = n->getContentSize();
        const eng::Rect box(c.x - s.width / 3, c.y - s.height / 3, s.width * 2 / 3, s.height * 2 / 3);
        long sum = 0, count = 0;
        target->count(box, [&](eng::Color4B p) {
            sum += p.r + p.g + p.b;
            ++count;
            return true;
        });
        // A box that covers no pixel gives 0, not a division by zero.
        return count ? static_cast<double>(sum) / count : 0;
    }
    std::unique_ptr<nodestest::SoftwareTarget> target;
};

TEST_F(MapRenderTest, ALockedMachineIsDimmerThanAPlayableOne) {
    // Tag 3 is index 2. At level 12 the page then holds a playable machine, a queued one and a
    // locked one side by side.
    data->setDownloadStatusForTag(DOWNLOAD_STATUS_WAIT, 3, false);
    openLobby(0, 12);
    seconds(0.5);
    draw("page0");
    const double play = brightness(map()->getShownButton(1));
    const double queued = brightness(map()->getShownButton(2));
    const double locked = brightness(map()->getShownButton(3));
    EXPECT_EQ(map()->getShownButton(2), map()->getDownloadButton(2));
    // With play at 400 of a possible 765, for example, locked must stay below 320. The queued
    // machine only has to be darker than the playable one.
    EXPECT_LT(locked, play * 0.8) << play << " " << queued << " " << locked;
    EXPECT_LT(queued, play);
    data->setDownloadStatusForTag(DOWNLOAD_STATUS_READY, 3, false);
}

// The same corner is counted before and after the dialog opens, so the shading is measured against
// the map itself and not a fixed brightness.
TEST_F(MapRenderTest, EveryDialogDrawsItsPanelOverAShadedMap) {
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"unlock", [] { LobbyRoutes::showUnlockDialog(); }},
        {"coming_soon", [] { LobbyRoutes::showComingSoon(); }},
        {"new_world", [this] { lobby->addChild(NewWorldUnlockedLayer::create(nullptr), 100); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Director::reset();
        openLobby(0, 35);
        // No machine was tapped here, so the touched tag is set by hand before a dialog opens.
        data->setCurrTouchLevelIdxTag(5, false);
        seconds(0.5);
        target->draw(running());
        // Lies to the right of the panel area checked below, which ends at x = 885, so only the
        // shading can darken it.
        const eng::Rect corner(1200, 500, 150, 150);
        const double before = target->count(corner, [](eng::Color4B p) { return p.r + p.g + p.b > 300; });
        c.open();
        seconds(0.5);
        draw(c.name);
        // The + 1 lets a corner with no bright pixels pass, as 0 is below 1. With 1000 bright
        // pixels before, at most 500 may remain.
        EXPECT_LT(target->count(corner, [](eng::Color4B p) { return p.r + p.g + p.b > 300; }), before / 2 + 1)
            << "the map beneath is shaded";
        // 400 x 250 units are 25,000 pixels at half scale, and more than 20,000 of them must be
        // lit.
        EXPECT_GT(target->countLit({485, 250, 400, 250}), 400 * 250 * kScale * kScale * 0.8) << "the panel";
    }
}

}  // namespace
