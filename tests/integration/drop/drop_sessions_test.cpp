// Seeded Europe sessions, headless: the drop's timing by its sounds, one
// bomb per exploded cell after the line sound, the balance rising by the
// steps' pays, and leaving a cascade machine for the lobby and another
// machine under the sanitizers.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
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

// Seed 2 opens with a drop that awards free spins and then pays in a second step.
TEST_F(DropSession, ACascadeDropsOnTimeExplodesEachCellOnceAndPaysEveryStep) {
    ASSERT_EQ(
        run("--machine Europe --seed 2 --window 160x90 --step 0.02", "at 3 key space\nat 4 key space\nat 13 quit\n"), 0)
        << err();
    EXPECT_EQ(err().find("runtime error"), std::string::npos) << err();
    const std::vector<json> starts = events("spin_start");
    ASSERT_EQ(starts.size(), 1u) << "a tap during the drop starts nothing";
    const double t0 = starts[0]["t"];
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
    ASSERT_FALSE(lineSounds.empty());
    for (size_t k = 0; k < lineSounds.size(); ++k) {
        const double next = k + 1 < lineSounds.size() ? lineSounds[k + 1] : 1e9;
        const std::vector<double> bombs = sounds("sound_slots_bomb.mp3", lineSounds[k], next);
        ASSERT_GE(bombs.size(), 3u) << "explosion " << k + 1;
        EXPECT_LE(bombs.size(), 15u);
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
