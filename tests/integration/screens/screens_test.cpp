// The packaged screen layouts and sprite sheets: every layout loads cleanly
// with the game's loader names, the play screens carry what the play screen
// binds and fit their machine's reels, the lobby pages fit their pictures
// and hold enough level points, and every sheet frame has a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/SearchTree.h"
#include "base/Log.h"
#include "layout/LayerLoader.h"
#include "layout/LayoutReader.h"
#include "layout/NodeLoaderLibrary.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelBMFont.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "nodes/SpriteFrameCache.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace fs = std::filesystem;

namespace {

// Direct reads with std::filesystem start from this root; loads through the engine take bare file
// names and rely on the search trees set below.
const fs::path kAssets = TAMBORO_ASSET_DIR;

// GoogleTest runs this SetUp once, before the first test. Nothing in the fixture adds the trees
// again, so every test depends on them lasting through its director resets.
class AssetEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        eng::addSearchTree(TAMBORO_ASSET_DIR);
        eng::addSearchTree(TAMBORO_GENERATED_ASSET_DIR);
    }
};
// The pointer exists only so that the registration runs during static initialisation, before main
// can start the tests. GoogleTest takes ownership and deletes the object.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new AssetEnvironment);

// Every member a layout hands out, by name (the game's layers are plain
// layers here, so nothing else claims them).
struct MemberRecorder : eng::LayoutMemberAssigner {
    // Repeated names are appended rather than overwritten, so that one() can tell a duplicate from
    // a single member. Returning true claims the member.
    bool onAssignMember(eng::Ref*, const std::string& name, eng::Node* node) override {
        members[name].push_back(node);
        return true;
    }
    // Null means either missing or bound more than once: two nodes named menu_spin give a list of
    // size 2 and so null. One null check thus proves the name occurs exactly once.
    eng::Node* one(const std::string& name) const {
        auto it = members.find(name);
        return it == members.end() || it->second.size() != 1 ? nullptr : it->second.front();
    }
    // Plain pointers that keep nothing alive; use them only while the loaded tree exists.
    std::map<std::string, std::vector<eng::Node*>> members;
};

// Every button handler a layout names (the screens' own classes resolve
// them in the game).
struct AnySelector : eng::LayoutSelectorResolver {
    // The callback does nothing but is not empty, so a named handler always resolves here.
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref*, const std::string&) override {
        return [](eng::Ref*) {};
    }
};

// Machine file fields the play screen layouts follow.
struct Machine {
    // The theme comes from the file name, the other two from lines inside. A key absent from the
    // file leaves its field empty.
    std::string theme, matrix, ui;
};

std::vector<Machine> machines() {
    std::vector<Machine> out;
    for (const auto& e : fs::directory_iterator(kAssets / "data")) {
        std::string name = e.path().filename().string();
        if (name.rfind("Cvs_Config_", 0) != 0) continue;
        Machine m;
        // The prefix is 11 characters and the extension is taken to be 4, dot included:
        // Cvs_Config_Arab.csv has 19, so 19 - 11 - 4 = 4 characters remain, "Arab".
        m.theme = name.substr(11, name.size() - 11 - 4);
        std::ifstream in(e.path());
        std::string line;
        while (std::getline(in, line)) {
            // With Windows line endings getline leaves the carriage return, and "3x5\r" would not
            // equal "3x5" later.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // Only the first comma splits the line, so a value keeps any further commas. Lines
            // without a comma are skipped.
            size_t comma = line.find(',');
            if (comma == std::string::npos) continue;
            std::string key = line.substr(0, comma), value = line.substr(comma + 1);
            // Keys must match to the letter. If this one does not, the matrix stays empty and the
            // play screen test stops at its 3x5 or 4x5 check.
            if (key == "matarix_mode") m.matrix = value;
            if (key == "game_ui_name") m.ui = value;
        }
        out.push_back(m);
    }
    // Directory order is unspecified; sorting makes runs and their failure output repeatable.
    std::sort(out.begin(), out.end(), [](const Machine& a, const Machine& b) { return a.theme < b.theme; });
    return out;
}

// Each test gets a fresh director and an empty error list, which the log sink fills while layouts
// and sheets load. Tests that load several files clear the list between them.
class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        eng::Director::getInstance()->setDesignResolutionSize(1370, 768, eng::ResolutionPolicy::FixedHeight);
        // The sink captures the fixture, so it must be removed before the fixture is destroyed.
        // Messages of other levels are dropped.
        eng::log::setSink([this](eng::LogLevel level, const std::string& msg) {
            if (level == eng::LogLevel::Error) errors.push_back(msg);
        });
    }
    void TearDown() override {
        // The order matters: the director is reset first, then the pool is drained, and the sink
        // goes last, so an error logged during either step still lands in a living list.
        eng::Director::reset();
        eng::AutoreleasePool::instance().drain();
        eng::log::setSink({});
    }

    // The loaders the game registers for its screens, as plain layers.
    eng::Node* load(const std::string& file, MemberRecorder* members = nullptr) {
        // Builds a new library for each call, adds the names the default one is not relied on to
        // have, then reads the file with the stub resolver and, if given, the recorder.
        eng::NodeLoaderLibrary* lib = eng::NodeLoaderLibrary::createDefault();
        for (const char* name : {"game_screen", "main_menu_scene_bg", "main_menu_scene_scroll_layer",
                                 "main_menu_scene_fix_layer", "unlock_layer", "new_world_unlocked_layer",
                                 "coming_soon_layer", "coin_diamond_store_layer",
                                 "PayTableLayer", "DownloadLayer", "game_screen_common"})
            lib->registerNodeLoader(name, eng::LayerLoader::create());
        // The Submarine climb's fish, one loader a row.
        for (const char* name : {"fish_one", "fish_two", "fish_three", "fish_fou"})
            lib->registerNodeLoader(name, eng::NodeLoader::create());
        eng::LayoutReader reader(lib);
        reader.setSelectorResolver(&selectors);
        if (members) reader.setMemberAssigner(members);
        reader.setSelectorResolver(&selectors);
        eng::Node* root = reader.readNodeGraphFromFile(file, nullptr);
        // The reader is local and ends with this call, so the fixture holds a reference to the
        // manager. The next load replaces it; look at it before loading another file.
        manager = reader.getAnimationManager();
        return root;
    }

    std::string allErrors() const {
        std::string s;
        for (const auto& e : errors) s += e + "\n";
        return s;
    }

    std::vector<std::string> errors;
    eng::RefPtr<eng::LayoutAnimationManager> manager;
    // The reader gets this object's address, so it must outlive the read; as a fixture member it
    // does.
    AnySelector selectors;
};

// Maps the node's own (0, 0) corner through its parents, which shows where it is really drawn,
// unlike getPosition.
eng::Vec2 worldOf(eng::Node* n) { return n->convertToWorldSpace({0, 0}); }

TEST_F(ScreensTest, EveryLayoutLoadsWithoutErrors) {
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(kAssets / "layouts")) {
        std::string name = e.path().filename().string();
        const std::string ext = ".layout.json";
        // Loading.layout.json becomes Loading.ccbi, the name the game asks for. The size test
        // above keeps the subtraction from wrapping and rejects a file with no stem.
        if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
            files.push_back(name.substr(0, name.size() - ext.size()) + ".ccbi");
    }
    std::sort(files.begin(), files.end());
    // The names the frame asks for are all there.
    std::set<std::string> expected{"Loading.ccbi", "MainMenuSceneFixLayer.ccbi"};
    for (int page = 1; page <= 6; ++page) {
        expected.insert("MainMenuSceneBg" + std::to_string(page) + ".ccbi");
        expected.insert("MainMenuSceneScrollLayer" + std::to_string(page) + ".ccbi");
    }
    // The ui value is compared as it stands, so the machine file must already name a .ccbi.
    // Machines sharing a layout collapse into one entry of the set.
    for (const Machine& m : machines()) expected.insert(m.ui);
    for (const std::string& name : expected)
        EXPECT_NE(std::find(files.begin(), files.end(), name), files.end()) << name << " is missing";

    // Clearing the errors ties each failure to its own file. Logged errors let the loop go on, but
    // a null root ends the test.
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        errors.clear();
        eng::Node* root = load(file);
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(errors.empty()) << allErrors();
    }
}

TEST_F(ScreensTest, PlayScreensCarryWhatThePlayScreenBindsAndFitTheirReels) {
    const std::vector<Machine> list = machines();
    // The exact count also keeps an empty or misread data directory from passing with no machine
    // checked. A new machine file needs this number raised.
    ASSERT_EQ(list.size(), 14u);
    eng::Size win = eng::Director::getInstance()->getWinSize();
    for (const Machine& m : list) {
        SCOPED_TRACE(m.theme + " " + m.ui);
        // A new recorder for each machine, or the same names from the previous layout would count
        // as duplicates.
        MemberRecorder rec;
        eng::Node* root = load(m.ui, &rec);
        ASSERT_NE(root, nullptr);
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(root);

        std::vector<std::string> sprites{"background", "game_spr_left_bg", "game_spr_middle_bg", "game_spr_right_bg",
                                         "game_spr_coin", "game_spr_top_slot", "game_spr_top_left",
                                         "game_spr_top_right", "game_spr_level", "spr_gamble"};
        for (int i = 0; i < 5; ++i) sprites.push_back("reel_unit" + std::to_string(i));
        // A dynamic_cast of null is null, so this one check covers a missing name, a duplicate and
        // a wrong node type.
        for (const std::string& name : sprites)
            EXPECT_NE(dynamic_cast<eng::Sprite*>(rec.one(name)), nullptr) << name;
        for (const char* name : {"font_last_win_value", "font_level_value", "font_total_bet_value",
                                 "font_total_coin_value"})
            EXPECT_NE(dynamic_cast<eng::LabelBMFont*>(rec.one(name)), nullptr) << name;
        for (const char* name : {"menu_spin", "menu_turntable_game"})
            EXPECT_NE(dynamic_cast<eng::Menu*>(rec.one(name)), nullptr) << name;
        EXPECT_NE(rec.one("power_bar"), nullptr);

        // Buttons are told apart by tag: each of the layout's tags once.
        std::multiset<int> tags;
        std::vector<eng::Node*> stack{root};
        while (!stack.empty()) {
            eng::Node* n = stack.back();
            stack.pop_back();
            if (dynamic_cast<eng::MenuItem*>(n)) tags.insert(n->getTag());
            for (eng::Node* c : n->getChildren()) stack.push_back(c);
        }
        // A multiset keeps repeats, so a second button with tag 1 fails just as a missing or extra
        // tag does.
        EXPECT_EQ(tags, (std::multiset<int>{1, 2, 3, 4, 6, 8}));

        // The reel window: the cell gap the screen derives from reel 0's
        // height is the same non-negative number for the matrix, the reels
        // run left to right inside the window, and the origins the screen
        // computes (window centre + frame position) are where they are drawn.
        const bool four = m.matrix == "4x5";
        ASSERT_TRUE(four || m.matrix == "3x5");
        const int rows = four ? 4 : 3;
        const float cell = four ? 146.f : 170.f, margin = four ? 4.f : 22.f;
        auto* reel0 = dynamic_cast<eng::Sprite*>(rec.one("reel_unit0"));
        ASSERT_NE(reel0, nullptr);
        eng::Size size = reel0->getContentSize();
        // Takes both margins and all cells from the height and shares the rest among the spaces
        // between rows. For 3x5 a height of 574 gives (574 - 44 - 510) / 2 = 10; below 554 the gap
        // turns negative, for 4x5 below 592.
        float gap = (size.height - 2 * margin - rows * cell) / (rows - 1);
        EXPECT_GE(gap, 0.f);
        EXPECT_GE(size.width, cell);
        // Starting at -1 lets reel 0 begin at x = 0. Each later reel must start strictly right of
        // the previous one's right edge.
        float lastRight = -1;
        for (int i = 0; i < 5; ++i) {
            eng::Node* reel = rec.one("reel_unit" + std::to_string(i));
            ASSERT_NE(reel, nullptr);
            EXPECT_EQ(reel->getContentSize().width, size.width);
            EXPECT_EQ(reel->getContentSize().height, size.height);
            eng::Vec2 origin = worldOf(reel);
            // This sum ignores the parents, so it agrees with the drawn origin only while they put
            // their own origin at the window centre, unscaled.
            eng::Vec2 computed{win.width / 2 + reel->getPosition().x, win.height / 2 + reel->getPosition().y};
            EXPECT_NEAR(origin.x, computed.x, 0.01f);
            EXPECT_NEAR(origin.y, computed.y, 0.01f);
            EXPECT_GT(origin.x, lastRight);
            lastRight = origin.x + size.width;
            EXPECT_GE(origin.y, 0.f);
            EXPECT_LE(origin.y + size.height, win.height);
        }
        EXPECT_LE(lastRight, win.width);

        // The layout's own timeline that the screen runs after a paid spin.
        ASSERT_NE(manager, nullptr);
        EXPECT_GE(manager->find("xing"), 0);
    }
}

TEST_F(ScreensTest, LobbyPagesFitTheirPicturesAndHoldTheirLevelPoints) {
    // Level points a page must have: the levels it spans (the last page in
    // use caps at the levels that exist).
    const int points[6] = {50, 60, 30, 60, 0, 0};
    for (int page = 1; page <= 6; ++page) {
        SCOPED_TRACE(page);
        eng::Node* bg = load("MainMenuSceneBg" + std::to_string(page) + ".ccbi");
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->getContentSize().width, 2400.f);
        EXPECT_EQ(bg->getContentSize().height, 768.f);
        // The first child must be the picture. The empty check turns a page without children into
        // a failed assertion instead of a read past the end.
        auto* picture = dynamic_cast<eng::Sprite*>(bg->getChildren().empty() ? nullptr : bg->getChildren()[0]);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getContentSize().width, 2400.f);

        MemberRecorder rec;
        eng::Node* map = load("MainMenuSceneScrollLayer" + std::to_string(page) + ".ccbi", &rec);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getContentSize().width, bg->getContentSize().width);
        eng::Node* levelPoints = rec.one("level_point");
        ASSERT_NE(levelPoints, nullptr);
        // A minimum, not an exact count. Pages 5 and 6 need no points, yet the level_point node
        // itself must still exist.
        EXPECT_GE(static_cast<int>(levelPoints->getChildren().size()), points[page - 1]);
        for (eng::Node* p : levelPoints->getChildren()) {
            // Child positions are in the coordinates of levelPoints, so it does the converting.
            // The map has no parent here, so the result can be held against the page size.
            eng::Vec2 at = levelPoints->convertToWorldSpace(p->getPosition());
            EXPECT_TRUE(at.x >= 0 && at.x <= 2400 && at.y >= 0 && at.y <= 768) << at.x << "," << at.y;
        }
    }
}

TEST_F(ScreensTest, LobbyBarCarriesItsMembers) {
    MemberRecorder rec;
    ASSERT_NE(load("MainMenuSceneFixLayer.ccbi", &rec), nullptr);
    EXPECT_NE(dynamic_cast<eng::Sprite*>(rec.one("slot_spr_middle")), nullptr);
    EXPECT_NE(dynamic_cast<eng::Sprite*>(rec.one("spr_level")), nullptr);
    EXPECT_NE(rec.one("current"), nullptr);
}

TEST_F(ScreensTest, LoadingBarFillsOverASecond) {
    eng::Node* root = load("Loading.ccbi");
    ASSERT_NE(root, nullptr);
    eng::Node* fill = nullptr;
    std::vector<eng::Node*> stack{root};
    while (!stack.empty() && !fill) {
        eng::Node* n = stack.back();
        stack.pop_back();
        if (n->getName() == "bar_fill") fill = n;
        for (eng::Node* c : n->getChildren()) stack.push_back(c);
    }
    ASSERT_NE(fill, nullptr);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(root);
    // The test starts no timeline itself: the bar has to move on its own once the scene runs.
    eng::Director::getInstance()->runWithScene(scene);
    const float width = fill->getContentSize().width;
    float start = fill->getPosition().x;
    // The fill begins one full width to the left and slides to x = 0.
    EXPECT_NEAR(start, -width, 1.f);
    for (int i = 0; i < 30; ++i) eng::Director::getInstance()->mainLoop(1.f / 60);
    float half = fill->getPosition().x;
    // After 30 frames, half a second, the fill must be in the middle half of its way: with a width
    // of 400, between about -300 and -100.
    EXPECT_GT(half, start + width * 0.25f);
    EXPECT_LT(half, -width * 0.25f);
    // 62 frames in all make about 1.03 s, a little over the second, so the slide has ended despite
    // rounding.
    for (int i = 0; i < 32; ++i) eng::Director::getInstance()->mainLoop(1.f / 60);
    EXPECT_NEAR(fill->getPosition().x, 0.f, 1.f);
}

TEST_F(ScreensTest, SheetsLoadAndEveryFrameHasAPicture) {
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::getInstance();
    std::set<std::string> names;
    for (const char* sheet : {"DailyReward", "FixLayer", "Treasure", "StoreLayer"}) {
        SCOPED_TRACE(sheet);
        errors.clear();
        EXPECT_TRUE(cache.addSpriteFramesWithFile(std::string(sheet) + ".plist"));
        std::ifstream in(kAssets / "sheets" / (std::string(sheet) + ".sheet.json"));
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions off, a missing or malformed file yields a discarded value, which the
        // next assertion rejects.
        nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
        ASSERT_TRUE(doc.is_object() && doc.contains("frames"));
        for (auto it = doc["frames"].begin(); it != doc["frames"].end(); ++it) {
            // The frame names come from the JSON itself, not the cache, so a frame the cache
            // failed to take over shows up here.
            eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(it.key());
            ASSERT_NE(s, nullptr) << it.key();
            EXPECT_TRUE(s->hasPicture()) << it.key();
            EXPECT_GT(s->getContentSize().width, 0.f) << it.key();
            EXPECT_GT(s->getContentSize().height, 0.f) << it.key();
            // Names gather over all four sheets; the final check does not mind which sheet
            // supplies a picture.
            names.insert(it.key());
        }
        EXPECT_TRUE(errors.empty()) << allErrors();
    }
    // The pictures the reward, roll, treasure and social code asks the cache for.
    std::vector<std::string> asked{"daily_coin_bg2.png", "daily_day_bg3.png", "daily_coin.png", "daily_dimond.png",
                                   "table_progress.png", "connect_fix.png", "invite_fix.png", "share_fix.png",
                                   "treasure_reach.png", "treasure_cannot_reach.png"};
    for (int d = 1; d <= 7; ++d) asked.push_back("daily_day" + std::to_string(d) + ".png");
    for (int d = 0; d <= 9; ++d) asked.push_back("roll_num" + std::to_string(d) + ".png");
    for (const std::string& name : asked) EXPECT_TRUE(names.count(name)) << name;
}

}  // namespace
