// Every playable machine on the window shapes we meet: the bars follow the
// width and stay whole, the reels fit between them clear of the spin
// button, the spin button covers neither the lines panel nor the reel
// frame, and the reels' cells and the cell positions the lines are drawn
// through agree.
#include "PlayScreenTestSupport.h"
#include "nodes/ControlSlider.h"
#include "play/ProgressBar.h"
#include "play/SlotReelLayer.h"
#include "play/SpinBtnNode.h"

using namespace play_test;

namespace {
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new PlayEnvironment);

eng::Rect worldBox(const eng::Node* n) {
    const eng::Size s = n->getContentSize();
    return n->nodeToWorldTransform().applyBounds(eng::Rect(0, 0, s.width, s.height));
}

// Overlap of two boxes beyond a rounding's width.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
    const float e = 0.5f;
    return a.getMinX() + e < b.getMaxX() && b.getMinX() + e < a.getMaxX() && a.getMinY() + e < b.getMaxY() &&
           b.getMinY() + e < a.getMaxY();
}

bool inside(const eng::Rect& in, const eng::Rect& out) {
    const float e = 0.5f;
    return in.getMinX() >= out.getMinX() - e && in.getMaxX() <= out.getMaxX() + e &&
           in.getMinY() >= out.getMinY() - e && in.getMaxY() <= out.getMaxY() + e;
}

std::string show(const eng::Rect& r) {
    char b[96];
    std::snprintf(b, sizeof b, "(%.1f, %.1f) - (%.1f, %.1f)", r.getMinX(), r.getMinY(), r.getMaxX(), r.getMaxY());
    return b;
}

eng::Node* itemTagged(eng::Node* from, int tag) {
    if (!from) return nullptr;
    if (dynamic_cast<eng::MenuItem*>(from) && from->getTag() == tag) return from;
    for (eng::Node* c : from->getChildren())
        if (eng::Node* n = itemTagged(c, tag)) return n;
    return nullptr;
}

class WindowLayout : public PlayScreenTest {};

TEST_F(WindowLayout, BarsStayWholeAndTheReelsFitBetweenThemOnEveryWindowShape) {
    struct Window {
        float w, h;
    };
    const Window windows[] = {{1370, 768}, {1366, 768}, {1024, 768}, {1792, 768}, {1280, 1024}};
    std::vector<std::string> machines = MachineOpener::machineNames(data());
    // Europe plays in drop mode, which has no reels on this screen yet.
    machines.erase(std::remove(machines.begin(), machines.end(), "Europe"), machines.end());
    ASSERT_EQ(machines.size(), 13u);
    for (const Window& win : windows) {
        for (const std::string& machine : machines) {
            SCOPED_TRACE(machine + " at " + std::to_string(static_cast<int>(win.w)) + "x" +
                         std::to_string(static_cast<int>(win.h)));
            setWindow(win.w, win.h);
            open(machine);
            const eng::Size size = eng::Director::getInstance()->getWinSize();
            const eng::Rect window(0, 0, size.width, size.height);
            eng::Node* root = running();

            // Whole and inside the window.
            std::vector<std::pair<std::string, eng::Rect>> parts;
            for (const char* name :
                 {"game_spr_top_left", "game_spr_top_right", "game_spr_top_slot", "coin_box", "game_spr_level",
                  "game_spr_left_bg", "game_spr_middle_bg", "game_spr_right_bg", "lines_box", "bet_box", "win_box",
                  "bet_up", "bet_down", "pay_table", "store_gems", "store_coins", "reel_frame"}) {
                eng::Node* n = find(root, name);
                ASSERT_NE(n, nullptr) << name;
                parts.emplace_back(name, worldBox(n));
            }
            parts.emplace_back("back", worldBox(itemTagged(play, GameMainLayer::kBtnBack)));
            parts.emplace_back("options", worldBox(itemTagged(play, GameMainLayer::kBtnOptions)));
            parts.emplace_back("spin", worldBox(play->getSpinBtnNode()->getItem()));
            parts.emplace_back("experience", worldBox(play->getProgressBar()->getInnerBar()));
            for (const auto& [name, box] : parts) {
                // The bottom plates hang off the bottom edge by design: their
                // top four fifths show.
                const bool plate = name.find("_bg") != std::string::npos;
                const eng::Rect within =
                    plate ? eng::Rect(0, -box.size.height, window.size.width, window.size.height + box.size.height)
                          : window;
                EXPECT_TRUE(inside(box, within)) << name << " " << show(box);
            }
            auto box = [&](const std::string& name) {
                for (const auto& p : parts)
                    if (p.first == name) return p.second;
                return eng::Rect();
            };

            // The reels between the bars, clear of the spin button.
            const eng::Rect reels = box("reel_frame");
            for (const char* bar : {"game_spr_top_left", "game_spr_top_right", "game_spr_top_slot", "game_spr_left_bg",
                                    "game_spr_middle_bg", "game_spr_right_bg", "spin"})
                EXPECT_FALSE(overlap(reels, box(bar))) << bar << " " << show(box(bar)) << " reels " << show(reels);
            // Nothing of the bars on top of each other.
            const char* const apart[][2] = {
                {"spin", "lines_box"},
                {"back", "coin_box"},
                {"coin_box", "store_coins"},
                {"store_coins", "game_spr_top_slot"},
                {"game_spr_level", "game_spr_top_slot"},
                {"experience", "options"},
                {"game_spr_left_bg", "game_spr_middle_bg"},
                {"game_spr_middle_bg", "game_spr_right_bg"},
                {"bet_down", "bet_box"},
                {"bet_box", "bet_up"},
            };
            for (const auto& pair : apart)
                EXPECT_FALSE(overlap(box(pair[0]), box(pair[1])))
                    << pair[0] << " " << show(box(pair[0])) << " and " << pair[1] << " " << show(box(pair[1]));

            // Each reel in its frame, the cells the lines pass through at the
            // centres of the symbols the reels show.
            const Config& c = services().config();
            SlotGameModeOne* reelsCtl = play->getReelController();
            ASSERT_NE(reelsCtl, nullptr);
            for (int i = 0; i < kReelCols; ++i) {
                SlotReelLayer* reel = reelsCtl->getReel(i);
                EXPECT_TRUE(inside(worldBox(reel), reels)) << "reel " << i;
                for (int row = 0; row < c.getReelRowNum(); ++row) {
                    const eng::Vec2 sprite = reel->getRestingSprite(row)->convertToWorldSpace(eng::Vec2());
                    const eng::Vec2 cell = play->convertToWorldSpace(c.getCellPos(row, i));
                    EXPECT_NEAR(sprite.x, cell.x, 0.5f) << "reel " << i << " row " << row;
                    EXPECT_NEAR(sprite.y, cell.y, 0.5f) << "reel " << i << " row " << row;
                }
            }
            closeScreens();
        }
    }
}

}  // namespace
