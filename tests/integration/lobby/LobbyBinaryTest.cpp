// Seeded, scripted sessions of the built game on the lobby map, read back
// from --record, scene dumps and screenshots: each page shows play or lock
// as the player's level says; a tap or Return on a playable machine goes
// through the transition screen to its play screen; opening Cat early for
// 100 diamonds stores level 20, no experience and no diamonds, while 99
// diamonds open the store's diamond page; a drag, the wheel and the keys
// move the map and it settles at its edges.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Where a node of that name is in a scene dump (depth first), or null.
const json* findNode(const json& n, const std::string& name) {
    if (n.value("name", "") == name) return &n;
    if (n.contains("children"))
        for (const auto& c : n["children"])
            if (const json* f = findNode(c, name)) return f;
    for (const char* s : {"incoming", "outgoing"})
        if (n.contains(s))
            if (const json* f = findNode(n[s], name)) return f;
    return nullptr;
}

class LobbySession : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tamboro_lobby_run_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "assets");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
    // A new player at `level` with `diamonds`, through a settings file in an --assets folder.
    void player(int level, int diamonds) {
        std::string xml = readFile(fs::path(TAMBORO_ASSET_DIR) / "data" / "gameInfoConfig.xml");
        auto set = [&](const std::string& tag, int v) {
            const size_t a = xml.find("<" + tag + ">"), b = xml.find("</" + tag + ">");
            ASSERT_NE(a, std::string::npos);
            xml.replace(a + tag.size() + 2, b - a - tag.size() - 2, std::to_string(v));
        };
        set("currLevelNum", level);
        set("diamondNum", diamonds);
        std::ofstream(dir / "assets" / "gameInfoConfig.xml") << xml;
    }
    // Runs the script; true when the game ended with status 0.
    bool run(const std::string& script) {
        // A new player's first lobby opens the daily reward a second in;
        // Escape collects it, and once it has gone the free roll's cue comes:
        // a second Escape puts that away. The map has its keys from 1.4 s.
        std::ofstream(dir / "script.txt") << "at 1.05 key escape\nat 1.4 key escape\n" << script;
        // Half the reference size: the same design units, a quarter of the drawing.
        const std::string cmd =
            std::string(TAMBORO_BIN_DIR) + "/slot-tamboro --headless --window 685x384 --seed 11 --time 1800000000" +
            " --data-dir " + (dir / "data").string() + " --assets " + (dir / "assets").string() + " --record " +
            (dir / "record.jsonl").string() + " --script " + (dir / "script.txt").string() + " >" +
            (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
        const int status = std::system(cmd.c_str());
        err = readFile(dir / "err.txt");
        records.clear();
        std::istringstream lines(readFile(dir / "record.jsonl"));
        std::string line;
        while (std::getline(lines, line))
            if (!line.empty()) records.push_back(json::parse(line));
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    std::vector<json> events(const std::string& name) const {
        std::vector<json> out;
        for (const json& r : records)
            if (r.value("type", "") == "event" && r.value("event", "") == name) out.push_back(r);
        return out;
    }
    std::vector<std::string> scenes() const {
        std::vector<std::string> out;
        for (const json& e : events("scene")) out.push_back(e["name"]);
        return out;
    }
    // The last value stored under `key`, "" if none.
    std::string lastStored(const std::string& key) const {
        std::string v;
        for (const json& r : records)
            if (r.value("type", "") == "store" && r.value("key", "") == key) v = r["value"];
        return v;
    }
    json dump(const std::string& file) const { return json::parse(readFile(dir / file)); }
    std::string path(const std::string& file) const { return (dir / file).string(); }

    fs::path dir;
    std::string err;
    std::vector<json> records;
};

// Keys that walk the focus to a page's next arrow and press it.
std::string nextPage(double at) {
    std::string s;
    for (int i = 0; i < 6; ++i) s += "at " + std::to_string(at + 0.05 * i) + " key right\n";
    return s + "at " + std::to_string(at + 0.4) + " key enter\n";
}

TEST_F(LobbySession, EachPageShowsPlayOrLockAsTheLevelSays) {
    struct Case {
        int level;
        std::vector<std::string> pages;  // per page: P play, L lock, one letter a machine
    };
    const Case cases[] = {
        {20, {"PPPL", "LLLL", "LL", "LLLL"}},
        {160, {"PPPP", "PPPP", "PP", "PPLL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        player(c.level, 10);
        fs::remove_all(dir / "data");
        std::string script;
        for (int page = 0; page < 4; ++page) {
            const double t = 1.25 + page * 2.6;
            script += "at " + std::to_string(t) + " screenshot " + path("page" + std::to_string(page) + ".png") + "\n";
            if (page < 3) script += nextPage(t + 0.2);
        }
        script += "at 9.3 quit\n";
        ASSERT_TRUE(run(script)) << err;
        const std::vector<json> pages = events("lobby_page");
        ASSERT_EQ(pages.size(), 4u) << err;
        for (int page = 0; page < 4; ++page) {
            SCOPED_TRACE(page);
            const json& e = pages[static_cast<size_t>(page)];
            EXPECT_EQ(e["page"], page);
            EXPECT_EQ(e["level"], c.level);
            std::string shown;
            for (const auto& b : e["buttons"]) shown += b == "play" ? 'P' : b == "lock" ? 'L' : '?';
            EXPECT_EQ(shown, c.pages[static_cast<size_t>(page)]);
            EXPECT_GT(fs::file_size(dir / ("page" + std::to_string(page) + ".png")), 10000u);
        }
    }
}

TEST_F(LobbySession, ATapOrReturnOnAPlayableMachineOpensItsPlayScreen) {
    // Wolf stands second on the first page; the map starts at its left edge.
    const json page =
        json::parse(readFile(fs::path(TAMBORO_ASSET_DIR) / "layouts" / "MainMenuSceneScrollLayer1.layout.json"));
    const json* wolf = findNode(page["root"], "big_level2");
    ASSERT_NE(wolf, nullptr);
    const double x = (*wolf)["properties"]["position"][0];
    const double y = (*wolf)["properties"]["position"][1].get<double>() + 150;
    for (const std::string& press : {"tap " + std::to_string(x) + " " + std::to_string(y), std::string("key enter")}) {
        SCOPED_TRACE(press);
        player(12, 10);
        fs::remove_all(dir / "data");
        ASSERT_TRUE(run("at 2 " + press + "\nat 4.5 dump " + path("game.json") + "\nat 4.6 quit\n")) << err;
        EXPECT_EQ(scenes(),
                  (std::vector<std::string>{"LoadingLayer", "MainMenuScene", "TransitionLayer", "GameScene"}));
        EXPECT_NE(err.find("opening Wolf (level tag 2)"), std::string::npos) << err;
        const json game = dump("game.json");
        EXPECT_EQ(game.value("class", ""), "GameScene");
        EXPECT_NE(findNode(game, "game_screen"), nullptr);
    }
}

TEST_F(LobbySession, OpeningCatEarlyCostsItsDiamondsOrOpensTheDiamondStore) {
    // From Tamboro (level 5's machine) two steps right is Cat; Return asks,
    // Return again pays.
    const std::string script = "at 2 key right\nat 2.2 key right\nat 2.4 key enter\nat 3 key enter\nat 6 quit\n";
    player(5, 100);
    ASSERT_TRUE(run(script)) << err;
    ASSERT_EQ(events("lobby_dialog").size(), 1u);
    EXPECT_EQ(events("lobby_dialog")[0]["name"], "UnlockLayer");
    EXPECT_EQ(lastStored("currLevelNum"), "20");
    EXPECT_EQ(lastStored("experValue"), "0");
    EXPECT_EQ(lastStored("diamondNum"), "0");
    // The lobby comes back with Cat open.
    const std::vector<json> pages = events("lobby_page");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1]["buttons"], (json::array({"play", "play", "play", "lock"})));
    EXPECT_EQ(pages[1]["focus"], "3");

    player(5, 99);
    fs::remove_all(dir / "data");
    ASSERT_TRUE(run(script)) << err;
    const std::vector<json> stores = events("store_opened");
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(stores[0]["page"], 1);
    EXPECT_NE(lastStored("currLevelNum"), "20");
    EXPECT_EQ(lastStored("diamondNum"), "99");
    EXPECT_EQ(events("lobby_page").size(), 1u) << "still the same lobby";
}

TEST_F(LobbySession, ADragTheWheelAndTheKeysMoveTheMapAndItSettlesAtItsEdges) {
    player(1, 10);
    std::string script =
        // a drag to the left and one far past the left edge
        "at 1.5 drag 1000 400 600 400 0.3\nat 3 dump " + path("drag.json") +
        "\nat 3.2 drag 300 400 1300 400 0.2\nat 5 dump " + path("left_edge.json") + "\n";
    for (int i = 0; i < 15; ++i) script += "at " + std::to_string(5.2 + 0.05 * i) + " wheel 700 400 -1\n";
    script += "at 8 dump " + path("right_edge.json") + "\n";
    for (int i = 0; i < 6; ++i) script += "at " + std::to_string(8.2 + 0.1 * i) + " key left\n";
    script += "at 11 dump " + path("keys.json") + "\nat 11.1 quit\n";
    ASSERT_TRUE(run(script)) << err;
    auto xOf = [&](const std::string& file, const char* node) {
        const json scene = dump(file);
        const json* n = findNode(scene, node);
        return n ? (*n)["position"][0].get<double>() : 1e9;
    };
    auto mapX = [&](const std::string& file) { return xOf(file, "page_map"); };
    auto backgroundX = [&](const std::string& file) { return xOf(file, "page_background"); };
    const double limit = 2400 - 1370;
    EXPECT_LT(mapX("drag.json"), -300);
    EXPECT_GT(mapX("drag.json"), -limit);
    EXPECT_LT(backgroundX("drag.json"), 0) << "the background moves along";
    EXPECT_EQ(mapX("left_edge.json"), 0);
    EXPECT_EQ(mapX("right_edge.json"), -limit);
    EXPECT_EQ(mapX("keys.json"), 0) << "Left walks the focus back to the first machine";
}

}  // namespace
