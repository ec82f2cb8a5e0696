// Seeded Europe sessions, headless: the drop's timing by its sounds, one
// bomb per exploded cell after the line sound, the balance rising by the
// steps' pays, and leaving a cascade machine for the lobby and another
// machine under the sanitizers.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class DropSession : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tamboro_drop_session_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(const std::string& args, const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        const std::string cmd = std::string(TAMBORO_BIN_DIR) + "/slot-tamboro --headless --quiet --data-dir " +
                                (dir / "data").string() + " --record " + (dir / "record.jsonl").string() +
                                " --script " + (dir / "script.txt").string() + " " + args + " >" +
                                (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
        const int status = std::system(cmd.c_str());
        lines.clear();
        std::ifstream in(dir / "record.jsonl");
        std::string line;
        while (std::getline(in, line)) lines.push_back(json::parse(line));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string err() const {
        std::ifstream in(dir / "err.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::vector<json> events(const std::string& name) const {
        std::vector<json> out;
        for (const json& l : lines)
            if (l.value("type", "") == "event" && l.value("event", "") == name) out.push_back(l);
        return out;
    }
    std::vector<double> sounds(const std::string& name, double from, double to) const {
        std::vector<double> out;
        for (const json& l : lines)
            if (l.value("type", "") == "effect" && l.value("name", "") == name && l["t"] >= from && l["t"] < to)
                out.push_back(l["t"]);
        return out;
    }

    fs::path dir;
    std::vector<json> lines;
};

long long coins(const json& amount) { return std::stoll(amount.get<std::string>()); }

// The drop's symbols in a scene dump, by column (left to right), each with
// its column's window.
struct DroppedSymbol {
    double x, y;
};
struct DropColumn {
    double left, bottom, width, height;
    std::vector<DroppedSymbol> symbols;
    // A symbol whose cell (a row's height, centred on it) reaches into the window.
    bool showsAny(double rows) const {
        const double half = height / rows / 2;
        for (const DroppedSymbol& s : symbols)
            if (s.y - half < bottom + height && s.y + half > bottom) return true;
        return false;
    }
};
void collectColumns(const json& node, std::vector<DropColumn>& out) {
    if (node.value("class", "") == "DDSlotReelNode") {
        const auto& b = node["bounds"];
        DropColumn c{b[0], b[1], b[2], b[3], {}};
        for (const json& child : node["children"])
            if (child.value("class", "") == "SymbolSpriteUnit")
                c.symbols.push_back({child["position"][0], child["position"][1]});
        out.push_back(c);
        return;
    }
    if (node.contains("children"))
        for (const json& child : node["children"]) collectColumns(child, out);
}

// Seed 2 opens with a drop that awards free spins and then pays in a second step.
TEST_F(DropSession, ACascadeDropsOnTimeExplodesEachCellOnceAndPaysEveryStep) {
    // The spin starts a frame after the key (3.02); dumps and screenshots
    // either side of the moment the last old symbol has gone (1.24 s) and
    // the new window rests (2.92 s).
    const double key = 3;
    const double start = key + 0.02;
    const std::vector<std::pair<double, std::string>> shots = {
        {1.10, "going"}, {1.26, "gone"}, {2.80, "landing"}, {2.94, "resting"}};
    std::ostringstream script;
    script << "at " << key << " key space\nat 4 key space\n";
    for (const auto& [at, name] : shots) {
        script << "at " << start + at << " dump " << (dir / (name + ".json")).string() << "\n";
        script << "at " << start + at << " screenshot " << (dir / (name + ".png")).string() << "\n";
    }
    script << "at 13 quit\n";
    ASSERT_EQ(run("--machine Europe --seed 2 --window 160x90 --step 0.02", script.str()), 0) << err();
    EXPECT_EQ(err().find("runtime error"), std::string::npos) << err();
    const std::vector<json> starts = events("spin_start");
    ASSERT_EQ(starts.size(), 1u) << "a tap during the drop starts nothing";
    const double t0 = starts[0]["t"];
    ASSERT_NEAR(t0, start, 0.005);

    std::map<std::string, std::vector<DropColumn>> seen;
    for (const auto& [at, name] : shots) {
        SCOPED_TRACE(name);
        std::ifstream in(dir / (name + ".json"));
        ASSERT_TRUE(in) << "no dump";
        collectColumns(json::parse(in), seen[name]);
        ASSERT_EQ(seen[name].size(), 5u);
        for (const DropColumn& c : seen[name]) ASSERT_EQ(c.symbols.size(), 3u);
        EXPECT_GT(fs::file_size(dir / (name + ".png")), 0u) << "no screenshot";
    }
    // Column 4's top symbol is still leaving at 1.10 s; at 1.26 s every
    // window is empty (the new window waits above).
    EXPECT_TRUE(seen["going"][4].showsAny(3));
    for (const DropColumn& c : seen["gone"]) EXPECT_FALSE(c.showsAny(3));
    // At 2.94 s every symbol rests at its row's centre; at 2.80 s column
    // 4's top symbol was still bouncing.
    auto rests = [](const DropColumn& c, size_t row) {
        const double cell = c.height / 3;
        const DroppedSymbol& s = c.symbols[row];
        return std::abs(s.x - (c.left + c.width / 2)) < 0.5 &&
               std::abs(s.y - (c.bottom + cell * static_cast<double>(row) + cell / 2)) < 0.5;
    };
    for (const DropColumn& c : seen["resting"])
        for (size_t row = 0; row < 3; ++row) EXPECT_TRUE(rests(c, row)) << "row " << row;
    EXPECT_FALSE(rests(seen["landing"][4], 2));
    // Column 0's top symbol starts to fall (and sounds) only once column 4's
    // last old symbol has left (1.24 s) and it has waited 0.4 s; column 4's
    // 0.8 s later; that one rests after 0.08 s of fall and two bounces.
    const std::vector<double> landings = sounds("reel_stop.mp3", t0, t0 + 3);
    ASSERT_EQ(landings.size(), 5u);
    EXPECT_NEAR(landings.front() - t0, 1.64, 0.05);
    EXPECT_NEAR(landings.back() - t0, 2.44, 0.05);
    const std::vector<json> settled = events("spin_settled");
    ASSERT_GE(settled.size(), 2u);
    EXPECT_NEAR(static_cast<double>(settled[0]["t"]) - t0, 2.92, 0.05);

    // Every explosion: the line sound, then its bombs from 1.1 s on, 0.1 s
    // apart per row of a column; each step's win is on the balance.
    long long balance = coins(starts[0]["balance_after"]);
    for (size_t i = 0; i < settled.size(); ++i) {
        balance += coins(settled[i]["win"]);
        EXPECT_EQ(coins(settled[i]["balance"]), balance) << "step " << i + 1;
    }
    const std::vector<double> lineSounds = sounds("slot_line.mp3", t0, 1e9);
    const std::vector<json> explosions = events("drop_explosion");
    ASSERT_FALSE(lineSounds.empty());
    ASSERT_EQ(explosions.size(), lineSounds.size());
    for (size_t k = 0; k < lineSounds.size(); ++k) {
        const double next = k + 1 < lineSounds.size() ? lineSounds[k + 1] : 1e9;
        const std::vector<double> bombs = sounds("sound_slots_bomb.mp3", lineSounds[k], next);
        // One bomb per distinct cell: the lists of rows hold each cell once.
        int cells = 0;
        for (const json& rows : explosions[k]["rows"]) {
            std::vector<int> r = rows.get<std::vector<int>>();
            EXPECT_TRUE(std::is_sorted(r.begin(), r.end()) && std::adjacent_find(r.begin(), r.end()) == r.end());
            cells += static_cast<int>(r.size());
        }
        EXPECT_EQ(cells, explosions[k]["cells"].get<int>());
        ASSERT_GE(cells, 3) << "explosion " << k + 1;
        EXPECT_EQ(bombs.size(), static_cast<size_t>(cells)) << "explosion " << k + 1;
        EXPECT_NEAR(static_cast<double>(explosions[k]["t"]), lineSounds[k], 1e-6);
        EXPECT_NEAR(bombs.front() - lineSounds[k], 1.1, 0.05);
        EXPECT_LE(bombs.back() - lineSounds[k], 1.1 + 0.1 * 2 + 0.05);
    }
    EXPECT_GT(coins(settled.back()["balance"]), coins(starts[0]["balance_after"])) << "the cascade paid";
}

TEST_F(DropSession, LeavingACascadeMachineForTheLobbyAndAnotherMachineRunsClean) {
    // Europe, a drop (seed 5: a level-up, collected by Return), Escape to
    // the lobby (the daily reward and the free roll's cue first), Return
    // opens a new player's own machine and spins.
    const std::string script =
        "at 3 key space\nat 11.5 key return\nat 14 key escape\nat 17.5 key escape\nat 18 key escape\n"
        "at 19 key return\nat 23 key space\nat 30.5 key return\nat 32 quit\n";
    ASSERT_EQ(run("--machine Europe --seed 5 --window 160x90 --step 0.1", script), 0) << err();
    EXPECT_EQ(err().find("AddressSanitizer"), std::string::npos) << err();
    EXPECT_EQ(err().find("runtime error"), std::string::npos) << err();
    std::vector<std::string> scenes;
    for (const json& e : events("scene")) scenes.push_back(e["name"]);
    ASSERT_GE(scenes.size(), 5u);
    EXPECT_EQ(scenes.back(), "GameScene");
    EXPECT_GE(events("spin_start").size(), 2u);
}

}  // namespace
