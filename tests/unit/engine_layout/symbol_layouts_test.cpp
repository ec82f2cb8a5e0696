// The packaged reel symbol layouts: every symbol of every video machine (and
// the big symbol of machines that show one) loads cleanly, is sized for its
// machine's reels, idles in a loop and wins back to its resting look; the
// anticipation effect fits any reel window and plays by itself; and the
// generator's output is what is committed.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LayoutTestSupport.h"
#include "layout/LayoutAnimationManager.h"
#include "nodes/Sprite.h"

namespace fs = std::filesystem;

namespace {

// Set by the build, so the tests find the packaged assets from any working directory.
const fs::path kAssets = TAMBORO_ASSET_DIR;
// The last part of each layout name, as in Socre_<theme>_9. Each machine must have a layout for
// each of these twelve.
const char* const kIds[] = {"9", "8", "7", "6", "5", "4", "3", "2", "1", "Scatter", "Bonus", "Wild"};

// The reel geometry per matrix: rows, symbol height, and the margin the
// reels leave above and below a symbol in its row (half the gap: the reels
// cut their window into equal rows).
struct Matrix {
    int rows;
    // cell is checked as the symbol's width as well as its height, because the pictures are
    // square.
    float cell, margin;
};
// Keyed by the matrix name found in a machine's config. A 3x5 row takes 170 + 2 * 10 = 190, so
// three rows make 570, and a 4x5 row takes 146 + 2 * 1 = 148, so four make 592.
const std::map<std::string, Matrix> kMatrix = {{"3x5", {3, 170, 10}}, {"4x5", {4, 146, 1}}};

// Slot modes whose reels show big symbols, and which symbol is big there.
const std::map<std::string, std::string> kBigSymbol = {
    {"big_wild", "Wild"}, {"big_symbol", "9"}, {"square_symbol", "9"}, {"change_to_wild", "9"}};

// What the tests need from one config file. The theme comes from the file's name and the rest from
// its lines. A key that is absent leaves its field empty.
struct Machine {
    std::string theme, matrix, slotMode, ui;
};

// Finds the machines by looking at the config files, so a new machine is tested without a change
// here.
std::vector<Machine> machines() {
    std::vector<Machine> out;
    for (const auto& e : fs::directory_iterator(kAssets / "data")) {
        const std::string name = e.path().filename().string();
        // Keeps the names that start with the prefix (rfind from position 0 matches nowhere else)
        // and end in .csv.
        if (name.rfind("Cvs_Config_", 0) != 0 || e.path().extension() != ".csv") continue;
        Machine m;
        // Cuts the 11 characters of the prefix and the 4 of ".csv". "Cvs_Config_Abc.csv" has 18
        // characters, so 18 - 11 - 4 = 3 are kept from position 11: "Abc".
        m.theme = name.substr(11, name.size() - 11 - 4);
        std::ifstream in(e.path());
        std::string line;
        while (std::getline(in, line)) {
            // getline leaves the \r of a Windows line ending in place, and it would become part of
            // the value and break each comparison with it.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const size_t comma = line.find(',');
            if (comma == std::string::npos) continue;
            // Splits at the first comma, so further commas stay in the value.
            const std::string key = line.substr(0, comma), value = line.substr(comma + 1);
            if (key == "matarix_mode") m.matrix = value;
            if (key == "slot_mode") m.slotMode = value;
            if (key == "game_ui_name") m.ui = value;
        }
        out.push_back(m);
    }
    // A directory is listed in no fixed order. Sorting makes the tests visit the machines in the
    // same order on each run.
    std::sort(out.begin(), out.end(), [](const Machine& a, const Machine& b) { return a.theme < b.theme; });
    return out;
}

// What a timeline may change on a node.
struct Look {
    // The names from the root down, joined with slashes. It is there to tell where a difference
    // was found and is not compared itself.
    std::string path;
    float x, y, sx, sy, rotation;
    int opacity;
    bool visible;
    eng::Color3B color;
};

// Adds the node first and then its children, depth first. Two looks of one unchanged tree
// therefore list the same nodes at the same places, which is what difference() builds on.
void lookOf(const eng::Node* n, const std::string& parent, std::vector<Look>& out) {
    const std::string path = parent + "/" + n->getName();
    out.push_back({path, n->getPosition().x, n->getPosition().y, n->getScaleX(), n->getScaleY(), n->getRotation(),
                   n->getOpacity(), n->isVisible(), n->getColor()});
    for (const eng::Node* c : n->getChildren()) lookOf(c, path, out);
}

// Starts the walk with an empty parent path, so paths begin with a slash and the root's name.
std::vector<Look> lookOf(const eng::Node* root) {
    std::vector<Look> out;
    lookOf(root, "", out);
    return out;
}

// The first difference between two looks, or "".
std::string difference(const std::vector<Look>& a, const std::vector<Look>& b) {
    // Nodes are compared by place in the list, so lists of different length cannot be matched up.
    if (a.size() != b.size()) return "node count";
    // Timelines calculate in floats and may end a hair off the resting value, so these get a small
    // tolerance. Opacity, visibility and colour must match exactly.
    auto near = [](float p, float q) { return std::fabs(p - q) < 1e-3f; };
    for (size_t i = 0; i < a.size(); ++i) {
        const Look &p = a[i], &q = b[i];
        if (!near(p.x, q.x) || !near(p.y, q.y)) return p.path + " position";
        if (!near(p.sx, q.sx) || !near(p.sy, q.sy)) return p.path + " scale";
        if (!near(p.rotation, q.rotation)) return p.path + " rotation";
        if (p.opacity != q.opacity) return p.path + " opacity";
        if (p.visible != q.visible) return p.path + " visible";
        if (!(p.color == q.color)) return p.path + " colour";
    }
    return "";
}

// Points the file search at the real assets and lists the machines, then offers the helpers the
// tests share: loading a layout, measuring a reel window, running time and finding a node's box.
class SymbolLayouts : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // every folder below assets/, as the game searches them
        std::vector<std::string> dirs{kAssets.string()};
        for (const auto& e : fs::recursive_directory_iterator(kAssets))
            if (e.is_directory()) dirs.push_back(e.path().string());
        // The assets folder itself stays first. The others are sorted, because the directory walk
        // has no fixed order and the search order should not vary between runs.
        std::sort(dirs.begin() + 1, dirs.end());
        eng::FileUtils::getInstance().setSearchPaths(dirs);
        all = machines();
        // With no machines the loops below would run zero times and the tests would pass without
        // checking anything.
        ASSERT_FALSE(all.empty());
    }

    // Loads a layout as the reels do; null (with the errors) on a failed load.
    eng::Node* load(const std::string& name, const eng::Size* container = nullptr) {
        // The lists collect across loads, so they are emptied to make the checks below speak of
        // this layout alone.
        errors.clear();
        warnings.clear();
        eng::LayoutReader reader;
        // Without a container the reader uses its own default size. The symbols are loaded that
        // way, the reel effect with its window.
        eng::Node* root = container ? reader.readNodeGraphFromFile(name + ".ccbi", nullptr, *container)
                                    : reader.readNodeGraphFromFile(name + ".ccbi", nullptr);
        EXPECT_NE(root, nullptr) << name << "\n" << allErrors();
        EXPECT_TRUE(errors.empty()) << name << "\n" << allErrors();
        EXPECT_TRUE(warnings.empty()) << name << ": " << (warnings.empty() ? "" : warnings.front());
        return root;
    }

    // The reel window of a machine: the size of its play screen's first reel.
    eng::Size reelWindow(const Machine& m) {
        // Swaps the last five characters of the name, the length of ".ccbi", for ".layout.json":
        // "Play.ccbi" would give "Play.layout.json".
        std::ifstream in(kAssets / "layouts" / (m.ui.substr(0, m.ui.size() - 5) + ".layout.json"));
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        std::string picture;
        // A stack of nodes still to visit. It holds pointers into doc, which is const and lives
        // until the function ends, so they stay valid.
        std::vector<const nlohmann::json*> todo{&doc["root"]};
        while (!todo.empty() && picture.empty()) {
            const nlohmann::json* n = todo.back();
            todo.pop_back();
            // A node of this name without a file leaves picture empty, and the search goes on.
            if (n->value("name", "") == "reel_unit0") picture = (*n)["properties"].value("file", "");
            if (n->contains("children"))
                for (const auto& c : (*n)["children"]) todo.push_back(&c);
        }
        eng::Sprite* s = picture.empty() ? nullptr : eng::Sprite::create(picture);
        // An empty size stands for "not found". Callers check that the height or width is above 0
        // before they use it.
        return s ? s->getContentSize() : eng::Size();
    }

    // Rounds up to whole frames and adds one, so that rounding cannot leave a timeline just short
    // of its end. With steps of 1/60 s, 0.5 s becomes 30 + 1 = 31 frames.
    void advance(float seconds) { frames(static_cast<int>(std::ceil(seconds / kStep)) + 1); }

    // The world box of a named node below root.
    static eng::Rect boxOf(eng::Node* root, const std::string& name) {
        // Walks the tree with a stack instead of getChildByName, so the node may sit at any depth.
        std::vector<eng::Node*> todo{root};
        while (!todo.empty()) {
            eng::Node* n = todo.back();
            todo.pop_back();
            if (n->getName() == name) {
                const eng::Size& s = n->getContentSize();
                // Takes scale and offset of the node and its parents into account. For a rotated
                // node this is the upright box around it.
                return n->nodeToWorldTransform().applyBounds({0, 0, s.width, s.height});
            }
            for (eng::Node* c : n->getChildren()) todo.push_back(c);
        }
        // An empty box for a missing node. Its height and width of 0 then fail the size checks of
        // the caller.
        return {};
    }

    std::vector<Machine> all;
};

TEST_F(SymbolLayouts, EverySymbolIsSizedForItsMachine) {
    for (const Machine& m : all) {
        // Checked before at(), which would throw on an unknown matrix and hide which machine has
        // it.
        ASSERT_TRUE(kMatrix.count(m.matrix)) << m.theme << " has matrix " << m.matrix;
        const Matrix& g = kMatrix.at(m.matrix);
        for (const char* id : kIds) {
            const std::string name = "Socre_" + m.theme + "_" + id;
            eng::Node* root = load(name);
            // load() has already noted the failure, so the remaining symbols still get their turn.
            if (!root) continue;
            // centred on the cell and as tall as it
            const eng::Rect b = boxOf(root, "picture");
            EXPECT_NEAR(b.size.height, g.cell, 1.0) << name;
            EXPECT_NEAR(b.size.width, g.cell, 1.0) << name;
            EXPECT_NEAR(b.getMidX(), 0, 0.5) << name;
            EXPECT_NEAR(b.getMidY(), 0, 0.5) << name;
        }
        auto big = kBigSymbol.find(m.slotMode);
        // Machines whose slot mode shows no big symbol are done at this point.
        if (big == kBigSymbol.end()) continue;
        // the big symbol stands on the reel window's bottom and covers its rows
        const std::string name = "Socre_" + m.theme + "_" + big->second + "_big";
        const eng::Size window = reelWindow(m);
        ASSERT_GT(window.height, 0) << m.theme;
        eng::Node* root = load(name);
        if (!root) continue;
        const eng::Rect b = boxOf(root, "picture");
        // The root stands at the bottom of the window, so the picture runs from one margin to the
        // window's height less the other. In a 3x5 window 570 high that is 10 to 560.
        EXPECT_NEAR(b.getMinY(), g.margin, 1.0) << name;
        EXPECT_NEAR(b.getMaxY(), window.height - g.margin, 1.0) << name;
        // The big symbol grows in height alone. It stays one cell wide.
        EXPECT_NEAR(b.size.width, g.cell, 1.0) << name;
        EXPECT_NEAR(b.getMidX(), 0, 0.5) << name;
        EXPECT_LE(b.size.width, window.width) << name;
    }
}

TEST_F(SymbolLayouts, IdleLoopsAndEveryWinEndsOnTheRestingLook) {
    for (const Machine& m : all) {
        std::vector<std::string> names;
        for (const char* id : kIds) names.push_back("Socre_" + m.theme + "_" + id);
        auto big = kBigSymbol.find(m.slotMode);
        if (big != kBigSymbol.end()) names.push_back("Socre_" + m.theme + "_" + big->second + "_big");
        for (const std::string& name : names) {
            // Each symbol is put on stage in turn, so the stage is reset before the next one is
            // loaded.
            eng::Director::reset();
            eng::Node* root = load(name);
            if (!root) continue;
            eng::LayoutAnimationManager* anim = eng::LayoutAnimationManager::forNode(root);
            ASSERT_NE(anim, nullptr) << name;
            ASSERT_TRUE(anim->hasSequenceNamed("idleframe")) << name;
            ASSERT_TRUE(anim->hasSequenceNamed("actionframe")) << name;
            // Taken straight after loading, before anything is staged or started, as the measure
            // for the checks below.
            const std::vector<Look> rest = lookOf(root);
            stage(root);

            // the idle motion shows, and starts over by itself
            const float idle = anim->getSequenceDuration("idleframe");
            EXPECT_GT(idle, 0.5f) << name;
            anim->runAnimationsForSequenceNamed("idleframe");
            // No frame has passed yet, so this compares the values the idle timeline sets at its
            // very start.
            EXPECT_EQ(difference(lookOf(root), rest), "") << name << ": idle does not start at rest";
            advance(idle / 2);
            // Looks at the middle of the idle motion, so an idle timeline has to be away from rest
            // halfway through.
            EXPECT_NE(difference(lookOf(root), rest), "") << name << ": idle does not move";
            // Together with the half before, this is one and a half passes. The timeline can still
            // be running just because it started over.
            advance(idle);
            EXPECT_EQ(anim->getRunningSequenceName(), "idleframe") << name;

            // each win runs once and leaves the symbol as it rests
            for (const char* win : {"actionframe", "actionframe1"}) {
                // "actionframe1" is optional. "actionframe" has been asserted above and is not
                // skipped here.
                if (!anim->hasSequenceNamed(win)) continue;
                const float d = anim->getSequenceDuration(win);
                if (std::string(win) == "actionframe") {
                    EXPECT_GE(d, 1.0f) << name;
                    EXPECT_LE(d, 1.5f) << name;
                }
                // The first win starts while the idle motion is partway through, so it also has to
                // bring back what the idle timeline had moved.
                anim->runAnimationsForSequenceNamed(win);
                advance(d);
                // An empty name means nothing followed the win. A timeline chained to it would be
                // running by now.
                EXPECT_EQ(anim->getRunningSequenceName(), "") << name << " " << win << " chains";
                EXPECT_EQ(anim->getLastCompletedSequenceName(), win) << name;
                // The reels can stop showing the win at this point without a visible jump, as the
                // symbol looks as it did when loaded.
                EXPECT_EQ(difference(lookOf(root), rest), "") << name << " " << win << " ends off the resting look";
            }
        }
    }
}

TEST_F(SymbolLayouts, ReelEffectFitsEveryReelWindowAndPlaysByItself) {
    std::map<std::string, eng::Size> windows;
    // One window for each matrix. Where several machines share a matrix, the last one in theme
    // order supplies the size.
    for (const Machine& m : all) windows[m.matrix] = reelWindow(m);
    for (const auto& [matrix, window] : windows) {
        ASSERT_GT(window.width, 0) << matrix;
        eng::Director::reset();
        // The window is passed as the container, so the effect has to take its size from it, as
        // the next two checks confirm.
        eng::Node* root = load("ReelEffect", &window);
        if (!root) continue;
        EXPECT_NEAR(root->getContentSize().width, window.width, 1e-3) << matrix;
        EXPECT_NEAR(root->getContentSize().height, window.height, 1e-3) << matrix;
        // its glows stay on the window, however tall or wide it is
        std::vector<eng::Node*> todo{root};
        while (!todo.empty()) {
            eng::Node* n = todo.back();
            todo.pop_back();
            // Children are added before the filter below, so a glow inside some other node is
            // reached as well.
            for (eng::Node* c : n->getChildren()) todo.push_back(c);
            // rfind from position 0 tests for the prefix, so this passes over the nodes that are
            // not glows.
            if (n == root || n->getName().rfind("glow_", 0) != 0) continue;
            const eng::Rect b = n->nodeToWorldTransform().applyBounds(
                {0, 0, n->getContentSize().width, n->getContentSize().height});
            // Half a unit of slack on each side allows for rounding in the transforms.
            EXPECT_GE(b.getMinX(), -0.5f) << matrix << " " << n->getName();
            EXPECT_GE(b.getMinY(), -0.5f) << matrix << " " << n->getName();
            EXPECT_LE(b.getMaxX(), window.width + 0.5f) << matrix << " " << n->getName();
            EXPECT_LE(b.getMaxY(), window.height + 0.5f) << matrix << " " << n->getName();
            // A glow of no size would pass the four checks above without showing anything.
            EXPECT_GT(b.size.width * b.size.height, 0) << matrix << " " << n->getName();
        }
        eng::LayoutAnimationManager* anim = eng::LayoutAnimationManager::forNode(root);
        ASSERT_NE(anim, nullptr);
        stage(root);
        // Nothing has been started by hand, so a running timeline here must come from the layout's
        // own autoplay.
        EXPECT_NE(anim->getRunningSequenceName(), "") << matrix << ": nothing plays on load";
        // Five seconds on, something must still be running, whether by looping or by chaining.
        advance(5);
        EXPECT_NE(anim->getRunningSequenceName(), "") << matrix << ": the effect stops";
    }
}

TEST_F(SymbolLayouts, CommittedLayoutsMatchTheGenerator) {
    // Tries to start python3 with its output thrown away. A machine without it skips the test
    // instead of failing.
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const std::string cmd = "python3 '" + (kAssets / ".." / "tools" / "layoutgen" / "layoutgen.py").string() +
                            "' --check --only symbols";
    // The script's exit status decides: 0 passes, and anything else is reported as stale layouts
    // with the command that rebuilds them.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "stale symbol layouts: run python3 tools/layoutgen/layoutgen.py";
}

}  // namespace
